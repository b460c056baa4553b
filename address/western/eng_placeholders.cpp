// Temporary: the English and Latin-script Asian extractors find nothing until
// they land, so those countries keep the whole street.
#include "western/street_search.h"

namespace addr {

void GetRealEngStreet(const char16_t*, Word_Info*, int&, int, Adr_Type_Info*, int, Word_Info&) {}

void CutFrontENGStreet(const char16_t*, Word_Info*, int&, int, Adr_Type_Info*, int, Word_Info&,
                       bool&) {}

}  // namespace addr
