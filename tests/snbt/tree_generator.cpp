/*
 * Builds random SNBT trees by recursion and writes a finished tree in a second layout. The root is
 * a dictionary or a list, which fills itself through value, and value gives only texts once the
 * depth is used up. Random choices draw from one engine through pick, so adding, removing or
 * reordering a draw changes what the later draws of a seed produce. commaLayout works on a
 * finished tree and draws nothing.
 */
#include "tree_generator.h"

#include <iterator>
#include <optional>

namespace qm::snbt::test {

namespace {

// Keys draw from the first six entries alone, while bare words draw from the whole table. A word
// put among the first six therefore becomes a key as well.
const char16_t *const kWords[] = {u"true", u"false", u"minecraft", u"item", u"x_y", u"Zz", u"a.b",
                                   u"don't", u"ab\"c", u"w{x", u"end\\", u"\u5165\u95E8"};
// Units of a quoted text: plain characters and escape pairs as written.
const char16_t *const kTextUnits[] = {u"a", u" ", u"Chop", u"\\\"", u"\\\\", u"\\n", u"'", u"\n",
                                       u"{", u"}", u"[", u"]", u":", u",", u"\t", u"\u6728\u5934",
                                       u"\U0001F600", u"&6", u"\\'"};
const char16_t *const kNumberSuffixes[] = {u"", u"b", u"s", u"L", u"f", u"d", u".5", u".0e3f"};
const char16_t *const kHeaders[] = {u"I;", u"B;", u"L;"};
// Runs parallel to kHeaders: one index picks both, so I; goes with no suffix, B; with b and L;
// with L.
const char16_t *const kHeaderSuffixes[] = {u"", u"b", u"L"};

} // namespace

Value TreeGenerator::document(int depth)
{
    return pick(4) == 0 ? Value(list(depth)) : Value(dict(depth));
}

Value TreeGenerator::value(int depth)
{
    // Ends the recursion. From document(5) the containers get depths 5, 4, 3, 2 and 1, and a
    // container at depth 1 holds only texts, so at most five levels nest.
    if (depth <= 1)
        return text();
    switch (pick(6)) {
    case 0: return Value(dict(depth - 1));
    case 1: return Value(list(depth - 1));
    default: return text();
    }
}

Dict TreeGenerator::dict(int depth)
{
    Dict d;
    const int n = pick(6);
    // The count is an upper limit: a key drawn twice replaces its earlier value, and the
    // dictionary ends up smaller.
    for (int i = 0; i < n; ++i)
        d.set(key(), value(depth));
    return d;
}

List TreeGenerator::list(int depth)
{
    List l;
    // One list in five is a typed array: the header is an ordinary bare word in first place,
    // followed by zero to three numbers from -1000 to 999. Zero gives the empty typed array.
    if (pick(5) == 0) {
        const int type = pick(3);
        l.push_back(Value::bareWord(QString::fromUtf16(kHeaders[type])));
        const int n = pick(4);
        for (int i = 0; i < n; ++i)
            l.push_back(Value::number(QString::number(pick(2000) - 1000)
                                      + QString::fromUtf16(kHeaderSuffixes[type])));
        return l;
    }
    const int n = pick(5);
    for (int i = 0; i < n; ++i)
        l.push_back(value(depth));
    return l;
}

QString TreeGenerator::key()
{
    switch (pick(5)) {
    // The quote marks and escapes belong to the key string itself, because the key is later
    // written out exactly as held.
    case 0: return u'"' + quoted() + u'"';
    case 1: return QString::number(pick(100));
    default: return QString::fromUtf16(kWords[pick(6)]) + QString::number(pick(30));
    }
}

Value TreeGenerator::text()
{
    switch (pick(3)) {
    case 0: return Value::bareWord(bareWord());
    case 1: return Value::number(number());
    default: return Value::quoted(quoted());
    }
}

QString TreeGenerator::quoted()
{
    QString s;
    const int n = pick(8);
    // Whole units are joined, so a backslash stays with the character it escapes. The text cannot
    // end in a lone backslash that would swallow the closing quote, and a double quote appears
    // only in escaped form.
    for (int i = 0; i < n; ++i)
        s += QString::fromUtf16(kTextUnits[pick(std::size(kTextUnits))]);
    return s;
}

QString TreeGenerator::bareWord()
{
    return QString::fromUtf16(kWords[pick(std::size(kWords))]);
}

QString TreeGenerator::number()
{
    return (pick(3) == 0 ? QStringLiteral("-") : QString()) + QString::number(pick(100000))
        + QString::fromUtf16(kNumberSuffixes[pick(std::size(kNumberSuffixes))]);
}

namespace {

// A held quoted text in single quotes with the same meaning, or nothing when it holds \' ,
// which single quotes cannot say apart from a plain quote.
std::optional<QString> singleQuoted(const QString &held)
{
    QString out = QStringLiteral("'");
    for (int i = 0; i < held.size(); ++i) {
        const QChar c = held[i];
        if (c == u'\\' && i + 1 < held.size()) {
            const QChar escaped = held[++i];
            if (escaped == u'\'')
                return std::nullopt;
            if (escaped == u'"') {
                out += u'"';
            } else {
                out += u'\\';
                out += escaped;
            }
        } else if (c == u'\'') {
            out += QStringLiteral("\\'");
        } else {
            out += c;
        }
    }
    return out + u'\'';
}

void appendComma(QString &out, const Value &value)
{
    if (const Dict *dict = value.asDict()) {
        out += u'{';
        bool first = true;
        for (const DictEntry &entry : *dict) {
            out += first ? QStringLiteral("\n") : QStringLiteral(",\n");
            first = false;
            out += entry.key() + QStringLiteral(": ");
            appendComma(out, entry.value);
        }
        out += QStringLiteral("\n}");
    } else if (const List *list = value.asList()) {
        out += u'[';
        for (std::size_t i = 0; i < list->size(); ++i) {
            const Value &element = (*list)[i];
            if (i > 0) {
                const Text *previous = (*list)[i - 1].asText();
                // A header is followed by a space, not a comma, as in [I; 1, 2]. The bare flag
                // matters: a quoted "I;" in first place is a plain text and keeps its comma.
                out += i == 1 && previous && previous->bare && previous->value.endsWith(u';')
                    ? QStringLiteral(" ")
                    : QStringLiteral(", ");
            }
            appendComma(out, element);
        }
        out += u']';
    } else {
        const Text &text = value.text();
        // Numbers are tested first because their held value starts with a marker; writing
        // text.value would put that marker into the output.
        if (text.isNumber()) {
            out += text.numberChars();
        } else if (text.bare) {
            out += text.value;
        } else {
            const auto single = singleQuoted(text.value);
            // Single quotes are used only when they save escaping a double quote and can express
            // the text. Otherwise the held text goes between double quotes unchanged, as its
            // escapes were made for those.
            out += single && text.value.contains(u'"') ? *single : u'"' + text.value + u'"';
        }
    }
}

} // namespace

QString commaLayout(const Value &value)
{
    QString out;
    appendComma(out, value);
    return out;
}

} // namespace qm::snbt::test
