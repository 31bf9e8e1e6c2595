#include "common/modpack/observer.h"

#include <QStringList>

namespace qm::modpack {

QString skipped_text(const SkippedList &skipped)
{
    QStringList lines;
    for (const Skipped &s : skipped)
        lines.append(s.reason.contains(s.path) ? s.reason : s.path + QStringLiteral("：") + s.reason);
    return lines.join(QLatin1Char('\n'));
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
