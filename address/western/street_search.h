// Searches around a street keyword in the token list, the Roman-numeral test,
// and the three extractors that the western driver hands each segment to.
#pragma once

#include <cstdint>

#include "western/word_info.h"

namespace addr {

// ---- Keyword searches ----------------------------------------------------------

// Re-types token `index`: short abbreviations of street keywords become 3, and
// tail_match tells whether a street keyword is the ending of a compound word.
// `type` comes in as the token's type; tail_match comes in as 0.
void OtherStreetWord(const char16_t* street, Word_Info* words, int index, int word_count,
                     int country, std::uint8_t& type, int& tail_match);

// Counters: walk forward (head) or backward (tail) from the anchor and count the
// words of the street name.
void SearchHeadStreet(const char16_t* street, Word_Info* words, int kw_index, int word_count,
                      int country, Adr_Type_Info* findings, int& name_words, int& separator_index);
void SearchTailStreet(const char16_t* street, Word_Info* words, int kw_index, int word_count,
                      int country, Adr_Type_Info* findings, int& name_words, int& separator_index,
                      Word_Info& result);

// Number searches: find the house number beyond the name and write the slice
// into the result record.
void SearchHeadStrTailNum(const char16_t* street, Word_Info* words, int kw_index, int word_count,
                          int country, Adr_Type_Info* findings, int name_words, int separator_index,
                          Word_Info& result);
void SearchHeadStrHeadNum(const char16_t* street, Word_Info* words, int kw_index, int word_count,
                          int country, Adr_Type_Info* findings, int name_words, int separator_index,
                          Word_Info& result);
void SearchTailStrTailNum(const char16_t* street, Word_Info* words, int kw_index, int word_count,
                          int country, Adr_Type_Info* findings, int name_words, int separator_index,
                          Word_Info& result);
void SearchTailStrHeadNum(const char16_t* street, Word_Info* words, int kw_index, int word_count,
                          int country, Adr_Type_Info* findings, int name_words, int separator_index,
                          Word_Info& result);

// ---- Roman numerals --------------------------------------------------------------

// True when token `index` is written as one of the upper-case numerals 1..30.
bool IsNumberEng(const char16_t* street, const Word_Info* words, int index);

// ---- Extractors, one call per segment ---------------------------------------------
// `first_word` is the first token of the new segment (read only); the result
// record and the findings carry over from segment to segment.  The driver
// passes the street's length (code units before its terminator), measured
// once per street; the forms without it measure the street themselves.

void GetEupStreet(const char16_t* street, int street_length, Word_Info* words, int& first_word,
                  int word_count, Adr_Type_Info* findings, int country, Word_Info& result);
void GetRealEngStreet(const char16_t* street, int street_length, Word_Info* words,
                      int& first_word, int word_count, Adr_Type_Info* findings, int country,
                      Word_Info& result);
// Sets stop_scan to true when the driver shall hand over no further segment.
void CutFrontENGStreet(const char16_t* street, int street_length, Word_Info* words,
                       int& first_word, int word_count, Adr_Type_Info* findings, int country,
                       Word_Info& result, bool& stop_scan);

void GetEupStreet(const char16_t* street, Word_Info* words, int& first_word, int word_count,
                  Adr_Type_Info* findings, int country, Word_Info& result);
void GetRealEngStreet(const char16_t* street, Word_Info* words, int& first_word, int word_count,
                      Adr_Type_Info* findings, int country, Word_Info& result);
void CutFrontENGStreet(const char16_t* street, Word_Info* words, int& first_word, int word_count,
                       Adr_Type_Info* findings, int country, Word_Info& result, bool& stop_scan);

}  // namespace addr
