// Lower-casing as Python's str.lower() does it: the full Unicode default mapping (one
// character may become several) and the final-sigma rule, so that lengths and matches agree
// with texts prepared by the reference scripts.
#pragma once

#include <QString>

namespace qm::text {

// The lower-case form of text. A text without capitals comes back shared, not copied.
QString py_lower(const QString &text);

} // namespace qm::text
