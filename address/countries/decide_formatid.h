// The format decision once the country is known as an index (kNoCountry
// for none), for callers that hold no written country name.
#pragma once

namespace addr::countries {

// DecideFormatID from the country index on: the country's format, else the
// language's country's, else the second language's, else the default.
int DecideFormatFor(int country_index, int language, int second_language, bool english);

}  // namespace addr::countries
