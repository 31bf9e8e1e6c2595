// The kit's live theme state: the theme mode (light, dark, following the system) and the accent
// colour. Every styled widget of the kit follows this one object; the configuration store's
// theme items are handed to setTheme and setThemeColor by the pages.
#pragma once

#include "common/config/store/theme.h"

#include <QColor>
#include <QObject>

#include <functional>

namespace qm::kit {

class ThemeManager : public QObject
{
    Q_OBJECT
public:
    static ThemeManager &instance();

    // The mode as set (Auto stays Auto) and the theme it resolves to (never Auto). Until the
    // kit's style is installed or a mode is set, the mode is the configuration store's.
    Theme mode() const;
    Theme resolved() const;
    bool isDark() const { return resolved() == Theme::Dark; }

    QColor accent() const;
    // The accent before any change: the default of the configuration store's colour item.
    static QColor defaultAccent();

    // Replaces the probe that decides what "follow the system" means (tests, other desktops).
    void setSystemDarkProbe(std::function<bool()> probe);

    // Remembers the desktop's own palette before the kit replaces the application palette.
    void captureSystemPalette();

    // Takes the theme mode and accent from the kit's configuration store, except for what was
    // already set explicitly. Called once when the kit's style is installed, so a program starts
    // in the stored theme without further wiring.
    void adoptStoredTheme();

public Q_SLOTS:
    void setMode(qm::kit::Theme mode);
    void setAccent(const QColor &color);

Q_SIGNALS:
    // Emitted with the resolved theme whenever the resolved theme changes.
    void themeChanged(qm::kit::Theme resolved);
    void accentChanged(const QColor &color);

private:
    ThemeManager();
    bool systemIsDark() const;

    Theme m_mode = Theme::Light;
    QColor m_accent;
    std::function<bool()> m_probe;
    int m_systemLightness = -1; // -1: not captured yet
    bool m_modeSet = false;
    bool m_accentSet = false;
    bool m_adopted = false;
};

// Short forms used across the kit and the pages.
inline bool isDarkTheme() { return ThemeManager::instance().isDark(); }
inline QColor themeColor() { return ThemeManager::instance().accent(); }
// The kit's theme setter and accent-colour setter: applied to every styled widget at once.
void setTheme(Theme mode);
void setThemeColor(const QColor &color);

// Folder name of a theme's style sheets, "light" or "dark"; Auto is resolved first.
QString themeFolder(Theme theme);

} // namespace qm::kit
