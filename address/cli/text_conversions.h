// Text conversions of the addrtool front-end: decoding the hexadecimal
// arguments, and the small UTF-8 / wide-text helpers kept with it.
#pragma once

#include <cstddef>
#include <cstdio>

// Hexadecimal text to number, read from the last character to the first:
// '0'-'9', 'A'-'F', 'a'-'f' are digits; every other character ('x' included)
// is skipped without advancing the weight, so "0x41", "41" and "4G1" all give
// 0x41.  Arithmetic wraps modulo 2^32 (only the last eight digits count).
// A null text gives 0.
unsigned htoi(const char* text);

// Decodes an argument written as four hex digits per UTF-16 code unit; a
// shorter last group is read as it stands, and a group of value 0 adds
// nothing.  Returns a newly allocated, NUL-terminated string the caller
// releases with std::free (null only when memory runs out).
char16_t* hextowchar(const char* text);

// UTF-8 to UTF-16 (surrogate pairs above U+FFFF).  A byte that cannot start
// a sequence (0x80-0xBF, 0xF8-0xFF), a sequence cut short by a byte that is
// no continuation byte or by the terminator, and a value above U+10FFFF each
// give U+FFFD; decoding goes on at the next byte not yet used.  Returns a
// newly allocated string (release with std::free); null for a null input.
char16_t* utf8_to_utf16(const char* utf8);

// Cuts the string at its first carriage return or line feed.
void deline(char16_t* text);

// Reads one UTF-8 character from `file` into `buffer` (zeroed first): the
// lead byte and the continuation bytes its form announces.  Returns the
// number of bytes stored, 0 at end of file or for a lead byte 0xFF.  A file
// that ends inside a character gives the bytes read so far.
int u_getc(std::FILE* file, char buffer[5]);

// Converts a narrow string in the current locale to a newly allocated wide
// string (release with std::free).  Bytes the locale cannot decode become
// U+FFFD one by one.  Null for a null input.
wchar_t* GetWC(const char* text);

// Appends `count` UTF-16 units to an open file, preceded by the byte-order
// mark U+FEFF when the file position is 0.  Returns true when all were written.
bool writetxt(std::FILE* file, const char16_t* text, std::size_t count);
