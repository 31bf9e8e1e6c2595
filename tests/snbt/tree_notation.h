// A one-line notation of SNBT trees that keeps every distinction of the value model, so
// that test tables can state a whole expected tree:
//   {key=value, ...}   [element, ...]   "quoted text"   bare_word   #number_chars
// and "none" for no value.
#pragma once

#include "snbt/value.h"

#include <optional>
#include <string>

namespace qm::snbt::test {

std::string describe(const Value &value);
std::string describe(const std::optional<Value> &value);

} // namespace qm::snbt::test
