#include "snbt/tokenizer.h"

#include "common/error.h"

namespace qm::snbt::formatter {

namespace {

constexpr QStringView kNewline = u"\n";

bool endsNumber(char16_t c)
{
    // White space includes the newline.
    return c == u'}' || c == u']' || c == u',' || c == u':' || isWhiteSpace(c);
}

bool endsWord(char16_t c)
{
    return endsNumber(c) || c == u'[';
}

[[noreturn]] void failTrailingBackslash()
{
    throw Error(QStringLiteral("SNBT 文本在引号内以反斜杠结束"));
}

QString withoutCarriageReturns(QStringView input)
{
    QString text;
    text.reserve(static_cast<int>(input.size()));
    qsizetype from = 0;
    for (qsizetype at = input.indexOf(u'\r'); at >= 0; at = input.indexOf(u'\r', from)) {
        text.append(input.mid(from, at - from));
        from = at + 1;
    }
    text.append(input.mid(from));
    return text;
}

} // namespace

// The readers below work on a copy of the cursor, handed back when they are done, so that the
// position stays in a register through the character loops.

QStringView NumberBuilder(SnbtReader &cursor)
{
    SnbtReader c = cursor;
    const qsizetype start = c.index() - 1;
    for (int ch = c.snext(); ch != SnbtReader::END; ch = c.snext()) {
        if (endsNumber(static_cast<char16_t>(ch))) {
            c.last();
            break;
        }
    }
    cursor = c;
    return c.text().mid(start, c.index() - start);
}

namespace {

// A double-quoted text, the cursor on its opening quote. Escapes stay as written: a backslash
// only keeps the character after it from ending the text.
QStringView quotedText(SnbtReader &c)
{
    const qsizetype start = c.index();
    for (int ch = c.snext(); ch != SnbtReader::END; ch = c.snext()) {
        if (ch == u'\\') {
            if (c.snext() == SnbtReader::END)
                failTrailingBackslash();
        } else if (ch == u'"') {
            return c.text().mid(start, c.index() - 1 - start);
        }
    }
    return c.text().mid(start); // left open: closed by the end of the text
}

// A single-quoted text, held as the double-quoted text of the same meaning so that the
// writer's double quotes stay valid: a bare " gets its backslash, \' loses it.
QString singleQuotedText(SnbtReader &c)
{
    QString held;
    for (int ch = c.snext(); ch != SnbtReader::END; ch = c.snext()) {
        if (ch == u'\\') {
            const int escaped = c.snext();
            if (escaped == SnbtReader::END)
                failTrailingBackslash();
            if (escaped != u'\'')
                held.append(u'\\');
            held.append(QChar(static_cast<char16_t>(escaped)));
        } else if (ch == u'\'') {
            break;
        } else if (ch == u'"') {
            held.append(QStringView(u"\\\""));
        } else {
            held.append(QChar(static_cast<char16_t>(ch)));
        }
    }
    return held;
}

// A bare word starting at the current character.
QStringView bareWord(SnbtReader &c)
{
    c.last();
    const qsizetype start = c.index();
    for (int ch = c.snext(); ch != SnbtReader::END; ch = c.snext()) {
        if (endsWord(static_cast<char16_t>(ch))) {
            c.last();
            break;
        }
    }
    return c.text().mid(start, c.index() - start);
}

} // namespace

StringToken StringBuilder(SnbtReader &cursor, std::deque<QString> &rewritten)
{
    SnbtReader c = cursor;
    StringToken token{Token::STRING_IN_QUOTE, {}};
    switch (c.get_point()) {
    case u'"': token.value = quotedText(c); break;
    case u'\'':
        rewritten.push_back(singleQuotedText(c));
        token.value = rewritten.back();
        break;
    default: token = {Token::STRING, bareWord(c)}; break;
    }
    cursor = c;
    return token;
}

QStringView prepare(QStringView input, QString &owned)
{
    if (!input.contains(u'\r'))
        return input;
    owned = withoutCarriageReturns(input);
    return owned;
}

bool Tokenizer::next(TokenElement &token)
{
    const int c = m_cursor.next();
    if (c == SnbtReader::END)
        return false;
    const QStringView text = m_cursor.text();
    const char16_t u = static_cast<char16_t>(c);
    const QStringView self = text.mid(m_cursor.index() - 1, 1);
    switch (u) {
    case u'{': token = {Token::BEGIN_DICT, self}; break;
    case u'[': token = {Token::BEGIN_LIST, self}; break;
    case u':': token = {Token::COLON, self}; break;
    case u']': token = {Token::END_LIST, self}; break;
    case u'}': token = {Token::END_DICT, self}; break;
    case u',':
    case u'\n': token = {Token::ENTER, kNewline}; break;
    default:
        if (u == u'-' || (u >= u'0' && u <= u'9')) {
            token = {Token::NUMBER, NumberBuilder(m_cursor)};
            break;
        }
        if (m_listJustOpened && (u == u'B' || u == u'I' || u == u'L')) {
            // [I;1,2] and [L;4000000L]: the header is an element of its own.
            const int after = m_cursor.snext();
            if (after == u';') {
                token = {Token::STRING, text.mid(m_cursor.index() - 2, 2)};
                break;
            }
            if (after != SnbtReader::END)
                m_cursor.last();
        }
        const StringToken string = StringBuilder(m_cursor, m_rewritten);
        token = {string.type, string.value};
        break;
    }
    if (token.type == Token::BEGIN_LIST)
        m_listJustOpened = true;
    else if (token.type != Token::ENTER)
        m_listJustOpened = false;
    return true;
}

TokenList snbt_to_token_list(QStringView input)
{
    TokenList list;
    list.text = prepare(input, list.owned);
    Tokenizer tokenizer(list.text);
    TokenElement token;
    while (tokenizer.next(token))
        list.tokens.push_back(token);
    list.rewritten = std::move(tokenizer.rewritten());
    return list;
}

const TokenElement *TokenIterator::next()
{
    if (m_list)
        return m_index < m_list->size() ? &(*m_list)[m_index++] : nullptr;
    return m_tokenizer->next(m_current) ? &m_current : nullptr;
}

void TokenIterator::drain()
{
    if (m_list) {
        m_index = m_list->size();
        return;
    }
    while (m_tokenizer->next(m_current)) {
    }
}

} // namespace qm::snbt::formatter
