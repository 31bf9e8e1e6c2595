#include "common/modpack/observer.h"

#include "common/error.h"

#include <QStringList>

#include <exception>

namespace qm::modpack {

QString skipped_text(const SkippedList &skipped)
{
    QStringList lines;
    for (const Skipped &s : skipped)
        lines.append(s.reason.contains(s.path) ? s.reason : s.path + QStringLiteral("：") + s.reason);
    return lines.join(QLatin1Char('\n'));
}

std::optional<QString> failure_of(const std::function<void()> &job)
{
    try {
        job();
    } catch (const Error &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    }
    return std::nullopt;
}

QString file_name_key(const QString &name)
{
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return name.toCaseFolded();
#else
    return name;
#endif
}

} // namespace qm::modpack
