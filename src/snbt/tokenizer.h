// The SNBT tokenizer: the prepared text becomes one flat list of tokens before any tree is
// built. Token values are views into text that the token list owns.
#pragma once

#include "snbt/cursor.h"

#include <QString>
#include <QStringView>

#include <cstddef>
#include <deque>
#include <vector>

namespace qm::snbt::formatter {

// Token kinds with their fixed numbers. EMPTY, BOOL and INTEGER are never produced.
enum class Token : int {
    EMPTY = -1,
    BEGIN_DICT = 0,
    COLON = 2,
    END_DICT = 4,
    BEGIN_LIST = 5,
    END_LIST = 6,
    ENTER = 7, // a comma or a newline: the two separate entries alike
    STRING = 8, // a bare word
    NUMBER = 9,
    BOOL = 10,
    INTEGER = 11,
    STRING_IN_QUOTE = 999,
};

struct TokenElement
{
    Token type = Token::EMPTY;
    // The bracket or colon itself; a newline for ENTER; the word of a STRING; the text
    // between the quotes of a STRING_IN_QUOTE (escapes as written); the characters of a
    // NUMBER without the "$number$" marker, which the tree builder puts in front.
    QStringView value;
};

// The tokens of one text together with the text they point into. Movable, not copyable.
struct TokenList
{
    TokenList() = default;
    TokenList(const TokenList &) = delete;
    TokenList &operator=(const TokenList &) = delete;
    TokenList(TokenList &&) = default;
    TokenList &operator=(TokenList &&) = default;

    QString text;                  // the prepared text: the input without carriage returns
    std::deque<QString> rewritten; // texts that had to be rewritten (single-quoted ones)
    std::vector<TokenElement> tokens;
};

class TokenIterator
{
public:
    explicit TokenIterator(const TokenList &list) : m_tokens(list.tokens) {}

    // The token at the index, moving on; nullptr after the last token.
    const TokenElement *next()
    {
        return m_index < m_tokens.size() ? &m_tokens[m_index++] : nullptr;
    }

private:
    const std::vector<TokenElement> &m_tokens;
    std::size_t m_index = 0;
};

// Reads the number that starts at the cursor's current character; gives its characters.
QStringView NumberBuilder(SnbtReader &cursor);

struct StringToken
{
    Token type; // STRING_IN_QUOTE or STRING
    QStringView value;
};

// Reads the quoted text (the current character is its opening quote) or the bare word that
// starts at the current character. A text in single quotes is rewritten into `rewritten` as
// the double-quoted text of the same meaning. Throws qm::Error when a backslash ends the text.
StringToken StringBuilder(SnbtReader &cursor, std::deque<QString> &rewritten);

// The tokens of a whole text (carriage returns are removed first).
// Throws qm::Error when the text ends with a backslash inside a quoted text.
TokenList snbt_to_token_list(QStringView text);

} // namespace qm::snbt::formatter
