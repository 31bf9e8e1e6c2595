// Pieces of zip entry names that the archive views look for.
#pragma once

#include <QString>

#include <optional>

namespace qm::sources {

// The first run of characters after `marker` (such as "assets/" or "lang/") that reaches the
// next "/" or the end of `name` and is at least one character long, searched anywhere in the
// name; absent when there is none. "assets//x" has none after the first "assets/", so a later
// occurrence of the marker is tried.
std::optional<QString> component_after(const QString &name, QLatin1String marker);

} // namespace qm::sources
