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

QStringView NumberBuilder(SnbtReader &cursor)
{
    const qsizetype start = cursor.index() - 1;
    for (int c = cursor.snext(); c != SnbtReader::END; c = cursor.snext()) {
        if (endsNumber(static_cast<char16_t>(c))) {
            cursor.last();
            break;
        }
    }
    return cursor.text().mid(start, cursor.index() - start);
}

StringToken StringBuilder(SnbtReader &cursor, std::deque<QString> &rewritten)
{
    const QStringView text = cursor.text();
    const char16_t first = cursor.get_point();

    if (first == u'"') {
        // Escapes stay as written: a backslash only keeps the character after it from ending
        // the text.
        const qsizetype start = cursor.index();
        for (int c = cursor.snext(); c != SnbtReader::END; c = cursor.snext()) {
            if (c == u'\\') {
                if (cursor.snext() == SnbtReader::END)
                    failTrailingBackslash();
            } else if (c == u'"') {
                return {Token::STRING_IN_QUOTE, text.mid(start, cursor.index() - 1 - start)};
            }
        }
        return {Token::STRING_IN_QUOTE, text.mid(start)}; // left open: closed by the end
    }

    if (first == u'\'') {
        // Held as the double-quoted text of the same meaning, so that the writer's double
        // quotes stay valid: a bare " gets its backslash, \' loses it.
        QString held;
        for (int c = cursor.snext(); c != SnbtReader::END; c = cursor.snext()) {
            if (c == u'\\') {
                const int escaped = cursor.snext();
                if (escaped == SnbtReader::END)
                    failTrailingBackslash();
                if (escaped != u'\'')
                    held.append(u'\\');
                held.append(QChar(static_cast<char16_t>(escaped)));
            } else if (c == u'\'') {
                break;
            } else if (c == u'"') {
                held.append(QStringView(u"\\\""));
            } else {
                held.append(QChar(static_cast<char16_t>(c)));
            }
        }
        rewritten.push_back(std::move(held));
        return {Token::STRING_IN_QUOTE, QStringView(rewritten.back())};
    }

    cursor.last();
    const qsizetype start = cursor.index();
    for (int c = cursor.snext(); c != SnbtReader::END; c = cursor.snext()) {
        if (endsWord(static_cast<char16_t>(c))) {
            cursor.last();
            break;
        }
    }
    return {Token::STRING, text.mid(start, cursor.index() - start)};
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
