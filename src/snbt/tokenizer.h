// The SNBT tokenizer: turns the prepared text (carriage returns removed) into a flat sequence
// of tokens, either all at once (`snbt_to_token_list`) or one at a time (`Tokenizer`). The tree
// builders see the same tokens either way. Token values are views into the text.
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

class TokenElement
{
public:
    TokenElement() = default;
    TokenElement(Token type, QStringView value)
        : type(type), m_size(static_cast<int>(value.size())), m_data(value.data())
    {
    }

    // The bracket or colon itself; a newline for ENTER; the word of a STRING; the text
    // between the quotes of a STRING_IN_QUOTE (escapes as written); the characters of a
    // NUMBER without the "$number$" marker, which the tree builder puts in front.
    QStringView value() const { return QStringView(m_data, m_size); }

    Token type = Token::EMPTY;

private:
    // Held as pointer and length, not as a view, to keep the token at 16 bytes: a quest file
    // makes millions of them.
    int m_size = 0;
    const QChar *m_data = nullptr;
};

// The text that the cursor is made on: `input` itself when it holds no carriage return,
// else a copy without them, kept in `owned`.
QStringView prepare(QStringView input, QString &owned);

// Makes the tokens of a prepared text one at a time. Token values point into the text and
// into the tokenizer's own store of rewritten texts.
class Tokenizer
{
public:
    explicit Tokenizer(QStringView prepared) : m_cursor(prepared) {}

    // The following token; false at the end of the text. Throws qm::Error when the text
    // ends with a backslash inside a quoted text.
    bool next(TokenElement &token);

    // Texts that had to be rewritten (single-quoted ones); stable addresses.
    std::deque<QString> &rewritten() { return m_rewritten; }

private:
    SnbtReader m_cursor;
    std::deque<QString> m_rewritten;
    // True while nothing but separators stands between the last "[" and the cursor: a bare
    // word here may start with a typed-array header.
    bool m_listJustOpened = false;
};

// The tokens of one whole text together with the text they point into. Movable, not copyable.
struct TokenList
{
    TokenList() = default;
    TokenList(const TokenList &) = delete;
    TokenList &operator=(const TokenList &) = delete;
    TokenList(TokenList &&) = default;
    TokenList &operator=(TokenList &&) = default;

    QStringView text; // the prepared text: the input, or `owned`
    QString owned;
    std::deque<QString> rewritten;
    std::vector<TokenElement> tokens;
};

// Hands out tokens one after the other, from a finished token list or straight from a
// tokenizer (then a text of any size needs no token list in memory: `loads` reads this way).
class TokenIterator
{
public:
    explicit TokenIterator(const TokenList &list) : m_list(&list.tokens) {}
    explicit TokenIterator(Tokenizer &tokenizer) : m_tokenizer(&tokenizer) {}

    // The token at the index, moving on; nullptr after the last token. A token taken from a
    // tokenizer stays valid only until the following call.
    const TokenElement *next();

    // Moves past every token left. From a tokenizer the rest of the text is still read, so
    // that it fails exactly as tokenizing the whole text first would.
    void drain();

private:
    const std::vector<TokenElement> *m_list = nullptr;
    std::size_t m_index = 0;
    Tokenizer *m_tokenizer = nullptr;
    TokenElement m_current;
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

// The tokens of a whole text (carriage returns are removed first). The tokens may point into
// `input`, which must outlive the list.
// Throws qm::Error when the text ends with a backslash inside a quoted text.
TokenList snbt_to_token_list(QStringView text);

} // namespace qm::snbt::formatter
