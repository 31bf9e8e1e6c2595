#include "common/util/skipped.h"

#include "common/error.h"
#include "common/text/atomic_write.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace qm::util {

namespace {

// The first `shown` of `count` lines, then how many more there are.
template <class Line>
QString first_lines(std::size_t count, int shown, Line line)
{
    const std::size_t named = std::min(count, std::size_t(std::max(shown, 0)));
    QStringList lines;
    for (std::size_t i = 0; i < named; ++i)
        lines.append(line(i));
    if (count > named)
        lines.append(QStringLiteral("等另外 %1 个文件").arg(count - named));
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QString skipped_line(const Skipped &s)
{
    return s.reason.contains(s.path) ? s.reason : s.path + QStringLiteral("：") + s.reason;
}

QString skipped_text(const SkippedList &skipped, int shown)
{
    return first_lines(skipped.size(), shown, [&](std::size_t i) { return skipped_line(skipped[i]); });
}

QString names_text(const std::vector<QString> &names, int shown)
{
    return first_lines(names.size(), shown, [&](std::size_t i) { return names[i]; });
}

void write_skipped_report(const QString &path, const SkippedList &skipped)
{
    QString text;
    for (const Skipped &s : skipped)
        text += skipped_line(s) + QLatin1Char('\n');
    qm::text::write_text_file_atomic(path, text, qm::text::Folders::Create);
}

QString skipped_notice(const QString &heading, const SkippedList &skipped, const QString &report_path)
{
    QString text = heading + QLatin1Char('\n') + skipped_text(skipped) + QLatin1Char('\n');
    const QString report = QDir::toNativeSeparators(QFileInfo(report_path).absoluteFilePath());
    try {
        write_skipped_report(report_path, skipped);
        text += QStringLiteral("完整列表已写入 %1").arg(report);
    } catch (const qm::Error &e) {
        text += QStringLiteral("完整列表未能写入 %1：%2").arg(report, e.message());
    }
    return text;
}

} // namespace qm::util
