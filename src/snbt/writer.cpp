#include "snbt/writer.h"

#include "common/error.h"
#include "snbt/cursor.h"

#include <algorithm>

namespace qm::snbt::formatter {

namespace {

// A bare text is written bare only when the reader would read it back as the same bare word;
// anything else that a caller marked bare is written quoted.
bool readsBackBare(QStringView word)
{
    if (word.isEmpty())
        return false;
    const char16_t first = word.front().unicode();
    if (first == u'{' || first == u'"' || first == u'\'' || first == u'-'
        || (first >= u'0' && first <= u'9'))
        return false;
    for (const QChar c : word) {
        const char16_t u = c.unicode();
        if (u == u'}' || u == u']' || u == u'[' || u == u',' || u == u':' || isWhiteSpace(u))
            return false;
    }
    return true;
}

// Keys go out as the reader holds them (a quoted key with its quotes), except the ones it
// could not take back so: an empty key, or one holding the colon that ends a key, which a
// malformed file can give. These are quoted, their quotes and backslashes escaped.
bool keyNeedsQuotes(const QString &k)
{
    return k.isEmpty() || (!is_quoted_key(k) && k.contains(u':'));
}

// Only number characters that the reader takes back as one number are written bare; a text
// such as "$number$" alone would otherwise come out as nothing and lose its entry.
bool readsBackAsNumber(QStringView chars)
{
    if (chars.isEmpty())
        return false;
    const char16_t first = chars.front().unicode();
    if (first != u'-' && (first < u'0' || first > u'9'))
        return false;
    for (const QChar c : chars) {
        const char16_t u = c.unicode();
        if (u == u'}' || u == u']' || u == u',' || u == u':' || isWhiteSpace(u))
            return false;
    }
    return true;
}

// The header of a typed array: a bare "B;", "I;" or "L;" as the first element of a list.
bool isArrayHeader(const Value &value)
{
    const Text *text = value.asText();
    return text && text->bare
        && (text->value == u"I;" || text->value == u"B;" || text->value == u"L;");
}

// A bare word that the reader would split into a typed-array header and a word when it stands
// first in a list ("I;x" reads back as "I;" and "x").
bool splitsAsHeader(const Text &text)
{
    if (!text.bare || text.value.size() <= 2 || text.value[1] != u';')
        return false;
    const QChar first = text.value[0];
    return first == u'I' || first == u'B' || first == u'L';
}

// The layout, written into a sink: first into one that only counts, then into the text,
// made at its exact size, so that a large document is never copied while it grows.
template<typename Sink>
class Writer
{
public:
    explicit Writer(Sink &out) : out(out) {}

    void value(const Value &v, int level, bool firstInList = false)
    {
        if (const Dict *dict = v.asDict())
            this->dict(*dict, level);
        else if (const List *list = v.asList())
            this->list(*list, level);
        else
            text(v.text(), firstInList);
        out.put(u'\n');
    }

private:
    void text(const Text &t, bool firstInList = false)
    {
        if (t.isNumber() && readsBackAsNumber(t.numberChars())) {
            out.put(t.numberChars());
        } else if (t.bare && readsBackBare(t.value) && !(firstInList && splitsAsHeader(t))) {
            out.put(t.value);
        } else if (t.bare) {
            // A word holds its quotes and backslashes as they are; in quotes they are escaped.
            out.put(quoted(t.value));
        } else {
            out.put(u'"');
            out.put(t.value);
            out.put(u'"');
        }
    }

    void key(const QString &k)
    {
        if (keyNeedsQuotes(k))
            out.put(quoted(k));
        else
            out.put(k);
    }

    // The layouts below leave the closing bracket's newline to value().
    void dict(const Dict &d, int level)
    {
        if (d.empty()) {
            out.put(u"{ }");
            return;
        }
        out.put(u"{\n");
        for (const DictEntry &entry : d) {
            out.tabs(level + 1);
            key(entry.key());
            out.put(u": ");
            value(entry.value, level + 1);
        }
        out.tabs(level);
        out.put(u'}');
    }

    void list(const List &l, int level)
    {
        if (l.empty()) {
            out.put(u"[ ]");
            return;
        }
        const bool typed = isArrayHeader(l.front());
        if (l.size() == 1 && typed) {
            // An empty typed array keeps its type.
            out.put(u'[');
            out.put(l.front().text().value);
            out.put(u" ]");
            return;
        }
        if (l.size() == 1 && l.front().isText()) {
            out.put(u'[');
            text(l.front().text(), true);
            out.put(u']');
            return;
        }
        out.put(u'[');
        auto element = l.begin();
        if (typed) {
            out.put(element->text().value);
            ++element;
        }
        out.put(u'\n');
        for (const auto first = element; element != l.end(); ++element) {
            out.tabs(level + 1);
            value(*element, level + 1, !typed && element == first);
        }
        out.tabs(level);
        out.put(u']');
    }

    Sink &out;
};

struct CountingSink
{
    qsizetype size = 0;

    void put(char16_t) { ++size; }
    void put(QStringView chars) { size += chars.size(); }
    void tabs(int level) { size += level > 0 ? level : 0; }
};

struct TextSink
{
    QChar *at;

    void put(char16_t c) { *at++ = QChar(c); }
    void put(QStringView chars)
    {
        std::copy(chars.begin(), chars.end(), at);
        at += chars.size();
    }
    void tabs(int level)
    {
        for (int i = 0; i < level; ++i)
            *at++ = QChar(u'\t');
    }
};

} // namespace

QString dumps(const Value &value, int indent)
{
    return type_return(value, indent);
}

QString type_return(const Value &value, int indent)
{
    CountingSink counter;
    Writer<CountingSink>(counter).value(value, indent);
    if (counter.size > MAX_WRITTEN_SIZE)
        throw Error(QStringLiteral("SNBT 文本将超过 %1 个字符（嵌套过深或内容过多），无法写出")
                        .arg(MAX_WRITTEN_SIZE));
    QString text(static_cast<int>(counter.size), Qt::Uninitialized);
    TextSink sink{text.data()};
    Writer<TextSink>(sink).value(value, indent);
    return text;
}

QString written_key(const QString &key)
{
    return keyNeedsQuotes(key) ? quoted(key) : key;
}

QString quoted(const QString &text)
{
    QString out(QLatin1Char('"'));
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\')
            out += QLatin1Char('\\');
        out += c;
    }
    return out + QLatin1Char('"');
}

bool is_quoted_key(const QString &key)
{
    return key.size() >= 2 && key.front() == u'"' && key.back() == u'"';
}

} // namespace qm::snbt::formatter
