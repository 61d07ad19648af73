// Generic parameter lists of today's dialect (TList<TFoo>, TDict<K, V>):
// their angle brackets are no comparison operators and get no spaces.
#pragma once

#include "engine/run_state.h"

namespace lorven {

// Marks the brackets of each generic list on CurLine as protected, so the
// spacing pass leaves them alone; a ">=" or ">>" whose ">" closes a list
// is thereby split before its second character. Worth calling only for a
// line with a "<" in program text.
void ProtectGenericLists(FormatRun& run);

}  // namespace lorven
