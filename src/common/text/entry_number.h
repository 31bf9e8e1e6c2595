// The entry number a translator types into a jump box, read as a position in a list.
#pragma once

#include <QString>

#include <optional>

namespace qm::text {

// The 0-based position of entry number `text` in a list of `count` entries, wrapped round
// (entry count + 1 is the first), or nothing. The text must be one or more decimal digits of
// any script (Unicode category Nd, each by its digit value; no sign, blank, point or other
// numeral such as "²") of any length, its number at least 1, and the list not empty.
std::optional<qsizetype> entry_position(const QString &text, qsizetype count);

} // namespace qm::text
