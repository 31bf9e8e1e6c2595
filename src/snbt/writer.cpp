#include "snbt/writer.h"

#include "snbt/cursor.h"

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

class Writer
{
public:
    QString out;

    void tabs(int level)
    {
        for (int i = 0; i < level; ++i)
            out.append(u'\t');
    }

    void value(const Value &v, int level)
    {
        if (const Dict *dict = v.asDict())
            this->dict(*dict, level);
        else if (const List *list = v.asList())
            this->list(*list, level);
        else
            text(v.text());
        out.append(u'\n');
    }

    void text(const Text &t)
    {
        if (t.isNumber() && readsBackAsNumber(t.numberChars())) {
            out.append(t.numberChars());
        } else if (t.bare && readsBackBare(t.value)) {
            out.append(t.value);
        } else {
            out.append(u'"');
            out.append(t.value);
            out.append(u'"');
        }
    }

    // The layouts below leave the closing bracket's newline to value().
    void dict(const Dict &d, int level)
    {
        if (d.empty()) {
            out.append(QStringView(u"{ }"));
            return;
        }
        out.append(QStringView(u"{\n"));
        for (const DictEntry &entry : d) {
            tabs(level + 1);
            out.append(entry.key());
            out.append(QStringView(u": "));
            value(entry.value, level + 1);
        }
        tabs(level);
        out.append(u'}');
    }

    void list(const List &l, int level)
    {
        if (l.empty()) {
            out.append(QStringView(u"[ ]"));
            return;
        }
        const bool typed = isArrayHeader(l.front());
        if (l.size() == 1 && typed) {
            // An empty typed array keeps its type.
            out.append(u'[');
            out.append(l.front().text().value);
            out.append(QStringView(u" ]"));
            return;
        }
        if (l.size() == 1 && l.front().isText()) {
            out.append(u'[');
            text(l.front().text());
            out.append(u']');
            return;
        }
        out.append(u'[');
        auto element = l.begin();
        if (typed) {
            out.append(element->text().value);
            ++element;
        }
        out.append(u'\n');
        for (; element != l.end(); ++element) {
            tabs(level + 1);
            value(*element, level + 1);
        }
        tabs(level);
        out.append(u']');
    }
};

} // namespace

QString dumps(const Value &value, int indent)
{
    return type_return(value, indent);
}

QString type_return(const Value &value, int indent)
{
    Writer writer;
    writer.value(value, indent);
    return writer.out;
}

} // namespace qm::snbt::formatter
