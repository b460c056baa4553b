// In-place word normalisers applied before a word meets a keyword table:
// lower-casing and accent folding.
#include "address/core.h"
#include "core/unit_classes.h"


extern "C" {

void LowerWord(char16_t* word) {
  if (word == nullptr) return;
  for (; *word != 0; ++word) *word = addr::LowerUnit(*word);
}

void EupToEngWord(char16_t* word) {
  if (word == nullptr) return;
  for (; *word != 0; ++word) *word = addr::FoldAccentUnit(*word);
}

}  // extern "C"
