/*
 * Turns a job's exceptions into a message text for its worker thread and gives file names the key
 * under which they are compared.
 */
#include "common/modpack/observer.h"

#include "common/error.h"

#include <QStringList>

#include <exception>

namespace qm::modpack {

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
    // "Mods" and "mods" share one key here.
    return name.toCaseFolded();
#else
    return name;
#endif
}

} // namespace qm::modpack
