#include "common/config/store/theme.h"

namespace qm::kit {

QString theme_name(Theme theme)
{
    switch (theme) {
    case Theme::Light: return QStringLiteral("Light");
    case Theme::Dark: return QStringLiteral("Dark");
    case Theme::Auto: break;
    }
    return QStringLiteral("Auto");
}

bool theme_from_name(const QString &name, Theme &theme)
{
    for (Theme t : {Theme::Light, Theme::Dark, Theme::Auto}) {
        if (name == theme_name(t)) {
            theme = t;
            return true;
        }
    }
    return false;
}

} // namespace qm::kit
