// Names of external routines: a routine that is linked by its own name
// (a heading with "external" and no "name" clause) must keep that name's
// spelling, which no case rule or dictionary may change.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "engine/line_look_ahead.h"

namespace lorven {

// For a routine heading whose routine word (procedure, function,
// constructor, destructor, operator) ends just before After on Line: the
// index in Line where the routine's own identifier starts (the last part
// of a qualified name) when the heading is external with no name clause;
// nothing when it is not, or when that identifier is not on Line. Reads the
// heading's further lines from Ahead, up to the ';' that ends it. Line's
// storage is padded (see ReservePadding in platform/byte_search.h).
std::optional<size_t> KeptExternalName(std::string_view line, size_t after, LineLookAhead& ahead);

}  // namespace lorven
