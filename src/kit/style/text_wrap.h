// Breaks text into lines of at most `width` columns, where wide characters (CJK ideographs,
// kana, hangul, full-width forms) take two columns and others one. Latin words break at spaces
// where they can. With `once`, only the first break is made and the rest stays on the second line.
// Returns the text with line feeds inserted and whether any break was made.
#pragma once

#include <QString>

#include <utility>

namespace qm::kit::TextWrap {

int charWidth(char32_t c);
int textWidth(const QString &text);
std::pair<QString, bool> wrap(const QString &text, int width, bool once = true);

} // namespace qm::kit::TextWrap
