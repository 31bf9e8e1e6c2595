// Names that come from outside (a mod id or a language file name read from a downloaded jar)
// and later become parts of a path under the work folder. Such a name is accepted only as one
// plain path component, and the joined path is checked to stay inside its root.
#pragma once

#include <QString>
#include <QStringList>

namespace qm::sources {

// True when `name` can stand as one path component on any platform the program meets: not
// empty, not "." or "..", and free of "/", "\\", ":", NUL and control characters.
bool is_safe_component(const QString &name);

// `root` + "/" + the components joined with "/". Every component must pass
// is_safe_component and the cleaned result must lie strictly inside the cleaned `root`;
// otherwise throws qm::Error naming the offending component.
QString join_inside(const QString &root, const QStringList &components);

} // namespace qm::sources
