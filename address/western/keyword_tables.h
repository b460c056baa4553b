// The keyword lists of the western street extractor, one per country and role
// (_ST_ street, _NB_ house number, _FL_ floor, _BD_ building, _AR_ area, _LN_
// lane).  Each list is stored length-prefixed: a length unit, the word's code
// units, and one 0 unit after the last entry.  Words are already lower-cased
// and accent-folded the way EupToEngWord folds them ("strabe" is the folded
// sharp-s spelling, "vag" the folded Swedish one), and every list runs longest
// first so that a whole-word lookup may stop at the first shorter entry.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>

namespace addr::western {

// Packs the western keyword lists into flat arrays while compiling, checks the layout of each, and
// gathers them in one numbered array. MakeKeywordTable writes the words, IsWellFormedKeywordTable
// is asserted on each table right after its definition, and KeywordTableId turns a table back into
// its place in kKeywordTables by comparing entries. A new list therefore needs a table, an assert
// and a slot in that array. The limit here is the longest word the check accepts; the longest word
// present, "neighborhood", has 12 units.
inline constexpr std::size_t kMaxKeywordUnits = 15;

// Builds a length-prefixed table from string literals at compile time.
template <std::size_t... N>
constexpr auto MakeKeywordTable(const char16_t (&... words)[N]) {
  // Each N counts the literal's closing 0, so it equals the word's length plus one, which is
  // exactly the room for prefix and word. The extra 1 is for the end unit. For "number", "lot",
  // "no" that is 7 + 4 + 3 + 1 = 15 units: 6 number 3 lot 2 no 0.
  std::array<char16_t, (N + ... + 0) + 1> table{};
  std::size_t at = 0;
  // The write position is captured by reference, so each call goes on where the previous word
  // ended. The fold below keeps the argument order, and nothing here sorts: the caller must list
  // the words longest first.
  auto append = [&](const char16_t* word, std::size_t length) {
    table[at++] = static_cast<char16_t>(length);
    // Copies only the given length, N - 1, so the literal's own closing 0 never lands between two
    // entries, where it would read as the end of the list.
    for (std::size_t i = 0; i < length; ++i) table[at++] = word[i];
  };
  (append(words, N - 1), ...);
  // By now the position is the last index of the array, because the words filled exactly the sum
  // of all N.
  table[at] = 0;
  return table;
}

// The invariants the lookups rely on: entries of 1..15 units, longest first,
// no terminator inside a word, one 0 unit at the end.
template <std::size_t N>
constexpr bool IsWellFormedKeywordTable(const std::array<char16_t, N>& table) {
  std::size_t at = 0;
  // Starting from the limit lets one comparison do two jobs: the first entry is held to 15 units,
  // and every later one to the length before it.
  std::size_t previous = kMaxKeywordUnits;
  // The bound is tested before the read, so a table without an end unit stops the loop instead of
  // indexing past the array.
  while (at < N && table[at] != 0) {
    const std::size_t length = table[at];
    // Equal lengths may follow each other in any order; only a longer entry after a shorter one
    // fails. The second test demands that the place after the word still lies in the array. In the
    // 15-unit table above, "no" starts at 11 and 11 + 1 + 2 = 14 is just inside.
    if (length > previous || at + 1 + length >= N) return false;
    for (std::size_t i = 1; i <= length; ++i) {
      // The index stays in range because the length was checked against N first.
      if (table[at + i] == 0) return false;
    }
    previous = length;
    at += 1 + length;
  }
  // The 0 that ended the loop must be the last unit. This also rejects an empty word: "no"
  // followed by "" gives 2 n o 0 0, where the loop stops at 3 but the last index is 4.
  return at == N - 1;
}

// To add a word, put it among those of its own length. A lookup for a four-letter word may give up
// at "ave", so a four-letter entry placed after it would be missed.
inline constexpr auto ENG_ST_KEYWORD =
    MakeKeywordTable(u"boulevard", u"avenue", u"street", u"blvd", u"road", u"path", u"ave", u"way",
                     u"rd", u"st", u"av");
// A list out of order stops the build here, rather than making lookups fail silently at run time.
static_assert(IsWellFormedKeywordTable(ENG_ST_KEYWORD));
inline constexpr auto ENG_NB_KEYWORD = MakeKeywordTable(u"number", u"lot", u"no");
static_assert(IsWellFormedKeywordTable(ENG_NB_KEYWORD));
// "alley", "lane" and "ln" also stand in TW_LN_KEYWORD. Tables may overlap: the role comes from
// the table consulted, not from the word alone.
inline constexpr auto ENG_ST_KEYWORD2 =
    MakeKeywordTable(u"crescent", u"circle", u"drive", u"place", u"court", u"alley", u"lane",
                     u"walk", u"link", u"cir", u"ln", u"dr", u"pl", u"ct");
static_assert(IsWellFormedKeywordTable(ENG_ST_KEYWORD2));
inline constexpr auto ENG_FL_KEYWORD = MakeKeywordTable(u"office", u"suites", u"floor", u"suite",
                                                        u"level", u"room", u"unit", u"rm", u"fl");
static_assert(IsWellFormedKeywordTable(ENG_FL_KEYWORD));
inline constexpr auto ENG_BD_KEYWORD = MakeKeywordTable(u"building", u"tower", u"bldg", u"gate");
static_assert(IsWellFormedKeywordTable(ENG_BD_KEYWORD));
inline constexpr auto TW_LN_KEYWORD =
    MakeKeywordTable(u"neighborhood", u"section", u"alley", u"lane", u"aly", u"sec", u"ln");
static_assert(IsWellFormedKeywordTable(TW_LN_KEYWORD));
inline constexpr auto TW_AR_KEYWORD = MakeKeywordTable(u"village", u"vil");
static_assert(IsWellFormedKeywordTable(TW_AR_KEYWORD));
inline constexpr auto US_ST_KEYWORD = MakeKeywordTable(u"freeway");
static_assert(IsWellFormedKeywordTable(US_ST_KEYWORD));
inline constexpr auto SG_ST_KEYWORD = MakeKeywordTable(u"sector");
static_assert(IsWellFormedKeywordTable(SG_ST_KEYWORD));
inline constexpr auto SG_NB_KEYWORD = MakeKeywordTable(u"block", u"blk");
static_assert(IsWellFormedKeywordTable(SG_NB_KEYWORD));
inline constexpr auto GB_ST_KEYWORD = MakeKeywordTable(u"terrace", u"hill");
static_assert(IsWellFormedKeywordTable(GB_ST_KEYWORD));
inline constexpr auto CA_ST_KEYWORD = MakeKeywordTable(u"hwy", u"rue");
static_assert(IsWellFormedKeywordTable(CA_ST_KEYWORD));
// In the Asian extractor a Japanese area keyword starts WalkFromKeyword, while a Japanese street
// keyword starts WalkFromBlockKeyword. Moving a word between this list and the next changes which
// walk reads it.
inline constexpr auto JP_AR_KEYWORD = MakeKeywordTable(u"machi", u"mura", u"son", u"cho", u"ku");
static_assert(IsWellFormedKeywordTable(JP_AR_KEYWORD));
inline constexpr auto JP_ST_KEYWORD = MakeKeywordTable(u"chome");
static_assert(IsWellFormedKeywordTable(JP_ST_KEYWORD));
inline constexpr auto KR_ST_KEYWORD =
    MakeKeywordTable(u"myeon", u"dong", u"eup", u"ro", u"ga", u"ri");
static_assert(IsWellFormedKeywordTable(KR_ST_KEYWORD));
inline constexpr auto MY_ST_KEYWORD = MakeKeywordTable(u"persiaran", u"lorong", u"jalan", u"jl");
static_assert(IsWellFormedKeywordTable(MY_ST_KEYWORD));
// "lot" is in ENG_NB_KEYWORD too, so the tables holding that word are numbers 1 and 16.
inline constexpr auto MY_NB_KEYWORD = MakeKeywordTable(u"lot", u"lt", u"pt");
static_assert(IsWellFormedKeywordTable(MY_NB_KEYWORD));
inline constexpr auto IN_ST_KEYWORD = MakeKeywordTable(u"highway", u"estate", u"area");
static_assert(IsWellFormedKeywordTable(IN_ST_KEYWORD));
inline constexpr auto ID_ST_KEYWORD = MakeKeywordTable(u"jalan", u"gang", u"jl");
static_assert(IsWellFormedKeywordTable(ID_ST_KEYWORD));
inline constexpr auto ID_FL_KEYWORD = MakeKeywordTable(u"blok");
static_assert(IsWellFormedKeywordTable(ID_FL_KEYWORD));
inline constexpr auto ID_NB_KEYWORD = MakeKeywordTable(u"kav");
static_assert(IsWellFormedKeywordTable(ID_NB_KEYWORD));
inline constexpr auto FR_ST_KEYWORD =
    MakeKeywordTable(u"chaussee", u"passage", u"allees", u"chemin", u"allee", u"route", u"cours",
                     u"clos", u"rond", u"quai", u"rue", u"rte");
static_assert(IsWellFormedKeywordTable(FR_ST_KEYWORD));
inline constexpr auto FR_FL_KEYWORD = MakeKeywordTable(u"etage", u"bte", u"bp");
static_assert(IsWellFormedKeywordTable(FR_FL_KEYWORD));
// Both spellings are needed, since a whole-word match on "strasse" (7 units) cannot find "strabe"
// (6).
inline constexpr auto DE_ST_KEYWORD = MakeKeywordTable(
    u"strasse", u"strabe", u"allee", u"platz", u"gasse", u"damm", u"feld", u"ring", u"str", u"weg");
static_assert(IsWellFormedKeywordTable(DE_ST_KEYWORD));
inline constexpr auto DE_FL_KEYWORD = MakeKeywordTable(u"etage", u"haus", u"raum", u"hof");
static_assert(IsWellFormedKeywordTable(DE_FL_KEYWORD));
inline constexpr auto IT_ST_KEYWORD =
    MakeKeywordTable(u"fondamenta", u"cascina", u"piazza", u"vicolo", u"strada", u"viale", u"corso",
                     u"corte", u"ramo", u"ruga", u"via", u"rio");
static_assert(IsWellFormedKeywordTable(IT_ST_KEYWORD));
inline constexpr auto IT_NB_KEYWORD = MakeKeywordTable(u"km");
static_assert(IsWellFormedKeywordTable(IT_NB_KEYWORD));
inline constexpr auto IT_FL_KEYWORD = MakeKeywordTable(u"piano", u"posto");
static_assert(IsWellFormedKeywordTable(IT_FL_KEYWORD));
inline constexpr auto IT_BD_KEYWORD = MakeKeywordTable(u"edificio", u"edilizia");
static_assert(IsWellFormedKeywordTable(IT_BD_KEYWORD));
inline constexpr auto ES_ST_KEYWORD =
    MakeKeywordTable(u"carretera", u"avenida", u"autovia", u"bulevar", u"passeig", u"camino",
                     u"carrer", u"calle", u"plaza", u"placa", u"paseo", u"senda", u"avda", u"ctra",
                     u"cami", u"carr", u"via", u"pza", u"rio");
static_assert(IsWellFormedKeywordTable(ES_ST_KEYWORD));
// Has the same entries as IT_NB_KEYWORD, so KeywordTableId gives both tables one number.
inline constexpr auto ES_NB_KEYWORD = MakeKeywordTable(u"km");
static_assert(IsWellFormedKeywordTable(ES_NB_KEYWORD));
inline constexpr auto ES_FL_KEYWORD =
    MakeKeywordTable(u"apartamento", u"planta", u"aptdo", u"piso", u"apt", u"loc", u"plt", u"pta");
static_assert(IsWellFormedKeywordTable(ES_FL_KEYWORD));
inline constexpr auto PT_ST_KEYWORD =
    MakeKeywordTable(u"travessa", u"estrada", u"avenida", u"praceta", u"caminho", u"rodovia",
                     u"calle", u"praca", u"estr", u"via", u"rua", u"pca");
static_assert(IsWellFormedKeywordTable(PT_ST_KEYWORD));
inline constexpr auto PT_NB_KEYWORD = MakeKeywordTable(u"nr");
static_assert(IsWellFormedKeywordTable(PT_NB_KEYWORD));
inline constexpr auto PT_FL_KEYWORD = MakeKeywordTable(
    u"apartado", u"andar", u"aptdo", u"loja", u"piso", u"sala", u"aptd", u"apt", u"esq", u"sl");
static_assert(IsWellFormedKeywordTable(PT_FL_KEYWORD));
inline constexpr auto NL_ST_KEYWORD =
    MakeKeywordTable(u"boulevard", u"straat", u"singel", u"plaats", u"gracht", u"buren", u"steeg",
                     u"plein", u"route", u"dreef", u"baan", u"laan", u"kade", u"weg", u"pad");
static_assert(IsWellFormedKeywordTable(NL_ST_KEYWORD));
inline constexpr auto NL_FL_KEYWORD =
    MakeKeywordTable(u"gebouwnr", u"gebouw", u"etage", u"vloer", u"bus");
static_assert(IsWellFormedKeywordTable(NL_FL_KEYWORD));
// Inflected forms such as "gatan" and "vagen" are listed beside "gata" and "vag", because a
// whole-word match does not strip endings.
inline constexpr auto SE_ST_KEYWORD = MakeKeywordTable(u"backen", u"aveny", u"gatan", u"vagen",
                                                       u"vinge", u"alle", u"gata", u"gard", u"vag");
static_assert(IsWellFormedKeywordTable(SE_ST_KEYWORD));
inline constexpr auto FI_ST_KEYWORD =
    MakeKeywordTable(u"bulevardi", u"vayla", u"silta", u"polku", u"katu", u"kuja", u"tie");
static_assert(IsWellFormedKeywordTable(FI_ST_KEYWORD));
inline constexpr auto FI_NB_KEYWORD = MakeKeywordTable(u"pl");
static_assert(IsWellFormedKeywordTable(FI_NB_KEYWORD));
inline constexpr auto NO_ST_KEYWORD =
    MakeKeywordTable(u"veien", u"vegen", u"gata", u"gate", u"ring", u"vei");
static_assert(IsWellFormedKeywordTable(NO_ST_KEYWORD));
inline constexpr auto DK_ST_KEYWORD = MakeKeywordTable(u"stien", u"gade", u"alle", u"vej");
static_assert(IsWellFormedKeywordTable(DK_ST_KEYWORD));
// Lengths count UTF-16 units, not bytes. Each of these Cyrillic letters is one unit, so "улица" is
// stored with prefix 5.
inline constexpr auto RU_ST_KEYWORD = MakeKeywordTable(
    u"набережная", u"переулок", u"проспект", u"бульвар", u"дорога", u"проезд", u"авеню", u"аллея",
    u"улица", u"шоссе", u"путь", u"база", u"наб", u"пер", u"пл", u"пр", u"ул");
static_assert(IsWellFormedKeywordTable(RU_ST_KEYWORD));
inline constexpr auto RU_NB_KEYWORD = MakeKeywordTable(u"дом");
static_assert(IsWellFormedKeywordTable(RU_NB_KEYWORD));
// Floor, room and office words share this list with the building words, as there is no separate
// floor table for RU.
inline constexpr auto RU_BD_KEYWORD =
    MakeKeywordTable(u"строение", u"комната", u"подъезд", u"здание", u"корп", u"комн", u"этаж",
                     u"офис", u"кор", u"стр", u"оф");
static_assert(IsWellFormedKeywordTable(RU_BD_KEYWORD));
inline constexpr auto TR_ST_KEYWORD =
    MakeKeywordTable(u"caddesi", u"bulvar", u"patika", u"serit", u"sokak", u"cadde", u"yolu",
                     u"yol", u"bul", u"cad", u"sok", u"blv");
static_assert(IsWellFormedKeywordTable(TR_ST_KEYWORD));
inline constexpr auto TR_FL_KEYWORD = MakeKeywordTable(u"kat");
static_assert(IsWellFormedKeywordTable(TR_FL_KEYWORD));
inline constexpr auto HU_ST_KEYWORD =
    MakeKeywordTable(u"sugarut", u"setany", u"korut", u"park", u"stny", u"utca", u"utja", u"krt",
                     u"koz", u"ser", u"ter", u"ut");
static_assert(IsWellFormedKeywordTable(HU_ST_KEYWORD));
inline constexpr auto HU_FL_KEYWORD = MakeKeywordTable(u"emelet");
static_assert(IsWellFormedKeywordTable(HU_FL_KEYWORD));
inline constexpr auto HU_BD_KEYWORD = MakeKeywordTable(u"epulet");
static_assert(IsWellFormedKeywordTable(HU_BD_KEYWORD));
inline constexpr auto PL_ST_KEYWORD =
    MakeKeywordTable(u"bulwar", u"aleja", u"droga", u"ulica", u"trakt", u"tor", u"al", u"ul");
static_assert(IsWellFormedKeywordTable(PL_ST_KEYWORD));
inline constexpr auto PL_FL_KEYWORD = MakeKeywordTable(u"pietro", u"pi");
static_assert(IsWellFormedKeywordTable(PL_FL_KEYWORD));
inline constexpr auto PL_BD_KEYWORD = MakeKeywordTable(u"budynek", u"budowa");
static_assert(IsWellFormedKeywordTable(PL_BD_KEYWORD));

// Every keyword table, numbered by its place here: one lookup of a word tells
// which of them hold it (see word_typing.cpp), instead of a walk per table.
inline constexpr const char16_t* kKeywordTables[] = {
    ENG_ST_KEYWORD.data(),
    ENG_NB_KEYWORD.data(),
    ENG_ST_KEYWORD2.data(),
    ENG_FL_KEYWORD.data(),
    ENG_BD_KEYWORD.data(),
    TW_LN_KEYWORD.data(),
    TW_AR_KEYWORD.data(),
    US_ST_KEYWORD.data(),
    SG_ST_KEYWORD.data(),
    SG_NB_KEYWORD.data(),
    GB_ST_KEYWORD.data(),
    CA_ST_KEYWORD.data(),
    JP_AR_KEYWORD.data(),
    JP_ST_KEYWORD.data(),
    KR_ST_KEYWORD.data(),
    MY_ST_KEYWORD.data(),
    MY_NB_KEYWORD.data(),
    IN_ST_KEYWORD.data(),
    ID_ST_KEYWORD.data(),
    ID_FL_KEYWORD.data(),
    ID_NB_KEYWORD.data(),
    FR_ST_KEYWORD.data(),
    FR_FL_KEYWORD.data(),
    DE_ST_KEYWORD.data(),
    DE_FL_KEYWORD.data(),
    IT_ST_KEYWORD.data(),
    IT_NB_KEYWORD.data(),
    IT_FL_KEYWORD.data(),
    IT_BD_KEYWORD.data(),
    ES_ST_KEYWORD.data(),
    ES_NB_KEYWORD.data(),
    ES_FL_KEYWORD.data(),
    PT_ST_KEYWORD.data(),
    PT_NB_KEYWORD.data(),
    PT_FL_KEYWORD.data(),
    NL_ST_KEYWORD.data(),
    NL_FL_KEYWORD.data(),
    SE_ST_KEYWORD.data(),
    FI_ST_KEYWORD.data(),
    FI_NB_KEYWORD.data(),
    NO_ST_KEYWORD.data(),
    DK_ST_KEYWORD.data(),
    RU_ST_KEYWORD.data(),
    RU_NB_KEYWORD.data(),
    RU_BD_KEYWORD.data(),
    TR_ST_KEYWORD.data(),
    TR_FL_KEYWORD.data(),
    HU_ST_KEYWORD.data(),
    HU_FL_KEYWORD.data(),
    HU_BD_KEYWORD.data(),
    PL_ST_KEYWORD.data(),
    PL_FL_KEYWORD.data(),
    PL_BD_KEYWORD.data(),
};
// Counted from the array, so an added slot is included by itself. Inserting or reordering slots
// renumbers the tables after them.
inline constexpr int kKeywordTableCount = static_cast<int>(std::size(kKeywordTables));
// The 53 tables take bits 0 to 52; a 65th table would have no bit.
static_assert(kKeywordTableCount <= 64, "a word's tables are one 64-bit mask");

// Whether two tables hold the same entries in the same order.
constexpr bool SameKeywordTable(const char16_t* a, const char16_t* b) {
  // At the top of each round both pointers stand on a length prefix. The step between rounds moves
  // them from a word's last unit to the next prefix. No sizes are passed, so both tables must end
  // in a 0 unit.
  for (;; ++a, ++b) {
    // Also covers one list ending before the other: 0 differs from a length, so neither pointer
    // runs past its table.
    if (*a != *b) return false;
    if (*a == 0) return true;
    // The length is copied first because the pointer moves on through the word.
    for (int n = *a; n > 0; --n) {
      ++a;
      ++b;
      if (*a != *b) return false;
    }
  }
}

// The number of a table in kKeywordTables (of the first table with the same
// entries, which answers every lookup alike); -1 for a table that is not
// there.  Tables are told apart by their entries, not their addresses, which
// not every build may compare while compiling.
constexpr int KeywordTableId(const char16_t* table) {
  for (int i = 0; i < kKeywordTableCount; ++i) {
    // The first match wins: asking for ES_NB_KEYWORD, which sits in slot 30, returns 26, the slot
    // of IT_NB_KEYWORD.
    if (SameKeywordTable(kKeywordTables[i], table)) return i;
  }
  // Test for this before using the result as a bit number, since shifting by a negative count is
  // undefined.
  return -1;
}

}  // namespace addr::western
