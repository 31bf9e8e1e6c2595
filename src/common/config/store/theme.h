// The widget kit's theme kinds, stored by the theme-mode item of the configuration store.
#pragma once

#include <QMetaType>
#include <QString>

namespace qm::kit {

enum class Theme { Light, Dark, Auto };

// "Light", "Dark", "Auto": the form kept in the settings file.
QString theme_name(Theme theme);
// The theme for a stored name; false when the name is none of the three.
bool theme_from_name(const QString &name, Theme &theme);

} // namespace qm::kit

Q_DECLARE_METATYPE(qm::kit::Theme)
