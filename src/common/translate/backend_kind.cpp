/*
 * Translates between the stored setting text and the back-end kind by exact comparison, so a kind
 * that was parsed gives back the same text.
 */
#include "common/translate/backend_kind.h"

namespace qm::translate {

std::optional<BackendKind> parse_backend_kind(const QString &stored)
{
    if (stored == QLatin1String("0"))
        return BackendKind::Baidu;
    if (stored == QLatin1String("1"))
        return BackendKind::LocalModel;
    if (stored == QLatin1String("2"))
        return BackendKind::Chat;
    return std::nullopt;
}

QString backend_code(BackendKind kind)
{
    switch (kind) {
    case BackendKind::Baidu:
        return QStringLiteral("0");
    case BackendKind::LocalModel:
        return QStringLiteral("1");
    case BackendKind::Chat:
        // Leaves the switch for the final return, so every path returns a value.
        break;
    }
    return QStringLiteral("2");
}

} // namespace qm::translate
