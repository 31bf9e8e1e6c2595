/*
 * Finds the path component that follows a marker in an entry name.
 */
#include "common/sources/entry_names.h"

namespace qm::sources {

std::optional<QString> component_after(const QString &name, QLatin1String marker)
{
    for (int at = name.indexOf(marker); at >= 0; at = name.indexOf(marker, at + 1)) {
        const int start = at + marker.size();
        int end = name.indexOf(QLatin1Char('/'), start);
        if (end < 0)
            end = name.size();
        // In "assets//assets/m/x" the first try is empty and the second gives "m".
        if (end > start)
            return name.mid(start, end - start);
    }
    return std::nullopt;
}

} // namespace qm::sources
