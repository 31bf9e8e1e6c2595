#include "common/util/skipped.h"

#include "common/text/atomic_write.h"

#include <QStringList>

#include <algorithm>

namespace qm::util {

namespace {

QString more_text(qsizetype more)
{
    return QStringLiteral("等另外 %1 个文件").arg(more);
}

} // namespace

QString skipped_line(const Skipped &s)
{
    return s.reason.contains(s.path) ? s.reason : s.path + QStringLiteral("：") + s.reason;
}

QString skipped_text(const SkippedList &skipped, int shown)
{
    shown = std::max(shown, 0);
    QStringList lines;
    for (std::size_t i = 0; i < skipped.size() && i < std::size_t(shown); ++i)
        lines.append(skipped_line(skipped[i]));
    if (skipped.size() > std::size_t(shown))
        lines.append(more_text(qsizetype(skipped.size()) - shown));
    return lines.join(QLatin1Char('\n'));
}

QString names_text(const std::vector<QString> &names, int shown)
{
    shown = std::max(shown, 0);
    QStringList lines;
    for (std::size_t i = 0; i < names.size() && i < std::size_t(shown); ++i)
        lines.append(names[i]);
    if (names.size() > std::size_t(shown))
        lines.append(more_text(qsizetype(names.size()) - shown));
    return lines.join(QLatin1Char('\n'));
}

void write_skipped_report(const QString &path, const SkippedList &skipped)
{
    QString text;
    for (const Skipped &s : skipped)
        text += skipped_line(s) + QLatin1Char('\n');
    qm::text::write_text_file_atomic(path, text, qm::text::Folders::Create);
}

} // namespace qm::util
