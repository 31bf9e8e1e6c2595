#include "common/translate/shielding.h"

#include <QRegularExpression>

namespace qm::translate {

namespace {

constexpr auto kUnicode = QRegularExpression::UseUnicodePropertiesOption;

// Compiled once per thread: the shielding runs on whichever thread carries a translation call.
const QRegularExpression &colour_code()
{
    static thread_local const QRegularExpression re(QStringLiteral("&(?:[a-z0-9]|#[0-9A-F]{6})"), kUnicode);
    return re;
}

const QRegularExpression &wrapped_colour_code()
{
    static thread_local const QRegularExpression re(QStringLiteral("\\[&&(?:[a-z0-9]|#[0-9A-F]{6})\\]"), kUnicode);
    return re;
}

const QRegularExpression &item_reference()
{
    static thread_local const QRegularExpression re(QStringLiteral("#\\w+:\\w+\\b"), kUnicode);
    return re;
}

const QRegularExpression &web_address()
{
    static thread_local const QRegularExpression re(
        QStringLiteral("(http|https)://(?:[-\\w.]|(?:%[\\da-fA-F]{2}))+"), kUnicode);
    return re;
}

const QString kEscapedAmpersand = QStringLiteral("\\\\&"); // two backslashes and "&"
const QString kAmpersandMask = QStringLiteral("PPP");

// Replaces every match of re in text by what make gives for it; returns the number replaced.
template <typename Make>
int replace_each(QString &text, const QRegularExpression &re, Make make)
{
    QString out;
    int last = 0;
    int count = 0;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        out += make(m);
        last = m.capturedEnd();
        ++count;
    }
    if (count) {
        out += QStringView(text).mid(last);
        text = out;
    }
    return count;
}

} // namespace

QString bracket(const QRegularExpressionMatch &match)
{
    return QStringLiteral("[&") + match.captured(0) + QStringLiteral("]");
}

QString debracket(const QRegularExpressionMatch &match)
{
    const QString whole = match.captured(0);
    return whole.mid(2, whole.size() - 3);
}

namespace {

bool key_character(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'.' || u == u'_'
           || u == u'-' || u == u':' || u == u'/' || u == u'@';
}

bool hex_digit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

bool format_character(QChar c)
{
    const char16_t u = c.unicode() | 0x20; // ASCII letters in lower case
    return (c.unicode() >= u'0' && c.unicode() <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'k' && u <= u'o')
           || u == u'r';
}

// The length of the colour or format code at `at` ("§a", "&l", "&#FF8800"), 0 when none is there.
qsizetype code_length(const QString &text, qsizetype at)
{
    const QChar c = text.at(at);
    if ((c != u'§' && c != u'&') || at + 1 >= text.size())
        return 0;
    if (format_character(text.at(at + 1)))
        return 2;
    if (text.at(at + 1) == u'#' && at + 8 <= text.size()) {
        for (qsizetype i = at + 2; i < at + 8; ++i)
            if (!hex_digit(text.at(i)))
                return 0;
        return 8;
    }
    return 0;
}

} // namespace

bool only_references(const QString &text)
{
    bool any = false;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (const qsizetype code = code_length(text, i)) {
            i += code;
        } else if (c == u'{') {
            qsizetype end = i + 1;
            while (end < text.size() && key_character(text.at(end)))
                ++end;
            if (end == i + 1 || end >= text.size() || text.at(end) != u'}')
                return false;
            any = true;
            i = end + 1;
        } else {
            return false;
        }
    }
    return any;
}

void Shielding::emit_notice(const QString &notice) const
{
    if (notify)
        notify(notice);
}

std::optional<QString> Shielding::pre_process(const QString &line) const
{
    if (line.contains(QLatin1String(".jpg")) || line.contains(QLatin1String(".png"))) {
        emit_notice(kNoticeImage);
        return std::nullopt;
    }
    // An escaped JSON opening: an embedded text component, which must reach the game intact.
    if (line.contains(QLatin1String("{\\\"")))
        return std::nullopt;

    QString text = line;
    text.replace(kEscapedAmpersand, kAmpersandMask);
    if (colour_steps() && replace_each(text, colour_code(), bracket) > 0)
        emit_notice(kNoticeColour);
    text.replace(QLatin1String("\\\""), QLatin1String("\""));
    replace_each(text, item_reference(), [](const QRegularExpressionMatch &) { return MAGIC_WORD; });
    if (text.contains(web_address())) {
        emit_notice(kNoticeAddress);
        return std::nullopt;
    }
    return text;
}

QString Shielding::post_process(const QString &source, const QString &translated) const
{
    QString out = translated;
    QString original = source;
    if (colour_steps()) {
        replace_each(out, wrapped_colour_code(), debracket);
        replace_each(original, wrapped_colour_code(), debracket);
    }
    // Asked of the source after unwrapping: two backslashes followed by a wrapped code unwrap
    // into an escaped ampersand.
    if (original.contains(kEscapedAmpersand))
        out.replace(kAmpersandMask, kEscapedAmpersand);

    QStringList references;
    auto it = item_reference().globalMatch(original);
    while (it.hasNext())
        references.append(it.next().captured(0));
    if (!references.isEmpty()) {
        emit_notice(kNoticeItemReference);
        for (const QString &reference : references) {
            const int at = out.indexOf(MAGIC_WORD);
            if (at < 0)
                break;
            out.replace(at, MAGIC_WORD.size(), reference);
        }
    }
    // The source goes into the suffix as it stands: the writers of every target format escape
    // their own text.
    if (keep_original)
        out += QStringLiteral("[--") + original + QStringLiteral("--]");
    return out;
}

} // namespace qm::translate
