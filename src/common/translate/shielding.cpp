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
