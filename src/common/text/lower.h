// Lower-casing as Python's str.lower() does it: the full Unicode default mapping (one
// character may become several) and the final-sigma rule, so that lengths and matches agree
// with texts prepared by the reference scripts.
#pragma once

#include <QString>

namespace qm::text {

// The lower-case form of text. A text without capitals comes back shared, not copied.
QString py_lower(const QString &text);

// The lower-case form of the single code point cp when it needs no context and is one code
// point of the same UTF-16 width (as py_lower would give it inside any text); 0 when only
// py_lower over the whole text can tell (a capital sigma, a capital that grows).
char32_t py_lower_char_beyond_ascii(char32_t cp);
inline char32_t py_lower_char(char32_t cp)
{
    if (cp < 0x80)
        return (cp >= 'A' && cp <= 'Z') ? cp + 32 : cp;
    return py_lower_char_beyond_ascii(cp);
}

} // namespace qm::text
