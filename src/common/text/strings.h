// String helpers with the semantics our file formats are defined by (white space as Unicode
// defines it, universal line breaks, lengths in code points) rather than Qt's defaults.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string_view>

namespace qm::text {

// True for every character that Unicode-aware str.strip() removes: \t \n \v \f \r, U+001C..U+001F,
// space, U+0085, U+00A0, U+1680, U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000.
bool is_unicode_space(char16_t c);

// White space (as above) removed at both ends. QString::trimmed() misses U+001C..U+001F.
QString py_strip(const QString &s);

// py_strip on valid UTF-8 bytes, without decoding them.
std::string_view py_strip_utf8(std::string_view s);

// Splits at LF, CR LF and lone CR. A final line break ends the last line and adds no empty
// line after it; an empty text has no lines.
QStringList split_lines(const QString &s);

// Number of Unicode code points (a surrogate pair counts once).
qsizetype code_point_length(const QString &s);

// The platform's line end applied to a text that uses "\n": CR LF on Windows, unchanged elsewhere.
QString to_platform_line_ends(const QString &s);
// The same for UTF-8 bytes (the JSON writer's output, say).
QByteArray to_platform_line_ends(QByteArray bytes);

} // namespace qm::text
