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
    text.reserve(input.size());
    qsizetype from = 0;
    for (qsizetype i = 0; i < input.size(); ++i) {
        if (input[i] == u'\r') {
            text.append(input.mid(from, i - from));
            from = i + 1;
        }
    }
    text.append(input.mid(from));
    return text;
}

} // namespace

QStringView NumberBuilder(SnbtReader &cursor)
{
    const qsizetype start = cursor.index() - 1;
    while (const auto c = cursor.snext()) {
        if (endsNumber(c->unicode())) {
            cursor.last();
            break;
        }
    }
    return cursor.text().mid(start, cursor.index() - start);
}

StringToken StringBuilder(SnbtReader &cursor, std::deque<QString> &rewritten)
{
    const QStringView text = cursor.text();
    const QChar first = cursor.get_point();

    if (first == u'"') {
        // Escapes stay as written: a backslash only keeps the character after it from ending
        // the text.
        const qsizetype start = cursor.index();
        while (const auto c = cursor.snext()) {
            if (*c == u'\\') {
                if (!cursor.snext())
                    failTrailingBackslash();
            } else if (*c == u'"') {
                return {Token::STRING_IN_QUOTE, text.mid(start, cursor.index() - 1 - start)};
            }
        }
        return {Token::STRING_IN_QUOTE, text.mid(start)}; // left open: closed by the end
    }

    if (first == u'\'') {
        // Held as the double-quoted text of the same meaning, so that the writer's double
        // quotes stay valid: a bare " gets its backslash, \' loses it.
        QString held;
        while (const auto c = cursor.snext()) {
            if (*c == u'\\') {
                const auto escaped = cursor.snext();
                if (!escaped)
                    failTrailingBackslash();
                if (*escaped != u'\'')
                    held.append(u'\\');
                held.append(*escaped);
            } else if (*c == u'\'') {
                break;
            } else if (*c == u'"') {
                held.append(QStringView(u"\\\""));
            } else {
                held.append(*c);
            }
        }
        rewritten.push_back(std::move(held));
        return {Token::STRING_IN_QUOTE, QStringView(rewritten.back())};
    }

    cursor.last();
    const qsizetype start = cursor.index();
    while (const auto c = cursor.snext()) {
        if (endsWord(c->unicode())) {
            cursor.last();
            break;
        }
    }
    return {Token::STRING, text.mid(start, cursor.index() - start)};
}

TokenList snbt_to_token_list(QStringView input)
{
    TokenList list;
    list.text = withoutCarriageReturns(input);
    list.tokens.reserve(static_cast<std::size_t>(list.text.size() / 6 + 16));

    SnbtReader cursor(list.text);
    const QStringView text = cursor.text();
    // True while nothing but separators stands between the last "[" and the cursor: a bare
    // word here may start with a typed-array header.
    bool listJustOpened = false;

    while (const auto c = cursor.next()) {
        const char16_t u = c->unicode();
        const QStringView self = text.mid(cursor.index() - 1, 1);
        TokenElement token;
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
                token = {Token::NUMBER, NumberBuilder(cursor)};
                break;
            }
            if (listJustOpened && (u == u'B' || u == u'I' || u == u'L')) {
                // [I;1,2] and [L;4000000L]: the header is an element of its own.
                const auto after = cursor.snext();
                if (after && *after == u';') {
                    token = {Token::STRING, text.mid(cursor.index() - 2, 2)};
                    break;
                }
                if (after)
                    cursor.last();
            }
            const StringToken string = StringBuilder(cursor, list.rewritten);
            token = {string.type, string.value};
            break;
        }
        if (token.type == Token::BEGIN_LIST)
            listJustOpened = true;
        else if (token.type != Token::ENTER)
            listJustOpened = false;
        list.tokens.push_back(token);
    }
    return list;
}

} // namespace qm::snbt::formatter
