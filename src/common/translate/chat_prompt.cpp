/*
 * Builds the prompt from the inside out: a hit's renderings are quoted as a Python-style list, the
 * list follows the hit's key on one line, and the joined lines go into a JSON object beside the
 * fixed instruction and the source text. Each function works only from its arguments and the
 * constant instruction, so no order of calls matters.
 */
#include "common/translate/chat_prompt.h"

#include "common/json/json.h"

namespace qm::translate {

namespace {

const QString kTasks = QStringLiteral(
    "Translate the text below about minecraft into Chinese\n"
    "You can choose whether to refer to the following terms based on the context yourself:\n"
    "Do not return any other content besides the translated text\n");

bool printable(char32_t c)
{
    // The plain space must pass before the switch, because its own category, Separator_Space, is
    // refused there. A no-break space (U+00A0) is refused and comes out as \xa0.
    if (c == U' ')
        return true;
    switch (QChar::category(uint(c))) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Separator_Space:
        return false;
    default:
        return true;
    }
}

// Zero-padded, since these escapes have a fixed width: 7 with two digits gives 07.
QString hex(char32_t c, int digits) { return QStringLiteral("%1").arg(uint(c), digits, 16, QLatin1Char('0')); }

QString repr(const QString &item)
{
    // Double quotes are chosen only when the item holds a single quote and no double quote. An
    // item with both kinds is wrapped in single quotes, and its single quotes are escaped.
    const QChar quote = item.contains(QLatin1Char('\'')) && !item.contains(QLatin1Char('"')) ? QLatin1Char('"')
                                                                                             : QLatin1Char('\'');
    QString out(quote);
    // Going by code points keeps a surrogate pair whole, so an unprintable character above U+FFFF
    // becomes one eight-digit escape.
    for (const char32_t c : item.toUcs4()) {
        if (c == U'\\')
            out += QLatin1String("\\\\");
        else if (c == quote.unicode())
            out += QLatin1Char('\\') + quote;
        else if (c == U'\t')
            out += QLatin1String("\\t");
        else if (c == U'\n')
            out += QLatin1String("\\n");
        else if (c == U'\r')
            out += QLatin1String("\\r");
        else if (!printable(c))
            out += c < 0x100 ? QLatin1String("\\x") + hex(c, 2)
                 : c < 0x10000 ? QLatin1String("\\u") + hex(c, 4)
                               : QLatin1String("\\U") + hex(c, 8);
        else
            out += QString::fromUcs4(&c, 1);
    }
    out += quote;
    return out;
}

} // namespace

QString python_list_repr(const QStringList &items)
{
    QStringList parts;
    parts.reserve(items.size());
    for (const QString &item : items)
        parts.append(repr(item));
    return QLatin1Char('[') + parts.join(QLatin1String(", ")) + QLatin1Char(']');
}

QString terms_lines(const std::vector<qm::glossary::Hit> &hits)
{
    QStringList lines;
    for (const auto &hit : hits)
        lines.append(hit.key + QLatin1Char(':') + python_list_repr(hit.renderings));
    return lines.join(QLatin1Char('\n'));
}

QString build_prompt(const QString &text, const std::vector<qm::glossary::Hit> &hits)
{
    boost::json::object prompt;
    prompt["tasks"] = qm::json::to_json_value(kTasks);
    // Without hits this is an empty string, but the member is still written.
    prompt["terms"] = qm::json::to_json_value(terms_lines(hits));
    prompt["text"] = qm::json::to_json_value(text);
    return QString::fromStdString(qm::json::dumps(prompt, 2));
}

} // namespace qm::translate
