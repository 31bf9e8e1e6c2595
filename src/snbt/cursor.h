// The reader's cursor over the prepared SNBT text (carriage returns already removed).
// `index` is one past the current character, 0 before the first move. It only moves forward,
// save for the single steps back (`last`) of the number and text readers.
#pragma once

#include <QStringView>

namespace qm::snbt::formatter {

// White space as Unicode counts it (the newline included; callers treat it apart).
constexpr bool isWhiteSpace(char16_t c)
{
    if (c < 0x80)
        return (c >= 0x09 && c <= 0x0D) || (c >= 0x1C && c <= 0x20);
    return c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028
        || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Characters are UTF-16 code units: every character the syntax gives a meaning to lies in the
// Basic Multilingual Plane, and the halves of a surrogate pair are never white space.
class SnbtReader
{
public:
    // What the moves give at the end of the text.
    static constexpr int END = -1;

    explicit SnbtReader(QStringView text) : m_text(text) {}

    // Moves to the following character and on past any white space but the newline; gives
    // that character, or END.
    int next()
    {
        while (m_index < m_text.size()) {
            const char16_t c = m_text[m_index++].unicode();
            if (c == u'\n' || !isWhiteSpace(c))
                return c;
        }
        return END;
    }

    // Moves to the following character, white space included; gives it, or END.
    int snext()
    {
        return m_index < m_text.size() ? m_text[m_index++].unicode() : END;
    }

    char16_t get_point() const { return m_text[m_index - 1].unicode(); }

    // Steps back one character, so that the following move reads the current one again.
    void last()
    {
        if (m_index > 0)
            --m_index;
    }

    qsizetype index() const { return m_index; }
    QStringView text() const { return m_text; }

private:
    QStringView m_text;
    qsizetype m_index = 0;
};

} // namespace qm::snbt::formatter
