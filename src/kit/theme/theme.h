// The kit's theme state: light, dark or following the system, and the accent colour.
// Every styled widget of the kit listens to this one object and restyles itself live.
#pragma once

#include <QColor>
#include <QObject>

#include <functional>

namespace qm::kit {

enum class ThemeMode { Light, Dark, Auto };

class Theme : public QObject
{
    Q_OBJECT
public:
    static Theme &instance();

    // The mode as set (Auto stays Auto) and the theme it resolves to (never Auto).
    ThemeMode mode() const { return m_mode; }
    ThemeMode resolved() const;
    bool isDark() const { return resolved() == ThemeMode::Dark; }

    QColor accent() const { return m_accent; }
    static QColor defaultAccent();

    // Replaces the probe that decides what "follow the system" means (tests, other desktops).
    void setSystemDarkProbe(std::function<bool()> probe);

    // Remembers the desktop's own palette before the kit replaces the application palette.
    void captureSystemPalette();

public slots:
    void setMode(qm::kit::ThemeMode mode);
    void setAccent(const QColor &color);

signals:
    // Emitted with the resolved theme whenever the resolved theme changes.
    void themeChanged(qm::kit::ThemeMode resolved);
    void accentChanged(const QColor &color);

private:
    Theme();
    bool systemIsDark() const;

    ThemeMode m_mode = ThemeMode::Light;
    QColor m_accent;
    std::function<bool()> m_probe;
    int m_systemLightness = -1; // -1: not captured yet
};

// Short forms used across the kit and the pages.
inline bool isDarkTheme() { return Theme::instance().isDark(); }
inline QColor themeColor() { return Theme::instance().accent(); }
void setTheme(ThemeMode mode);
void setThemeColor(const QColor &color);

// "light" / "dark" for a mode; Auto is resolved first.
QString themeName(ThemeMode mode);

} // namespace qm::kit

Q_DECLARE_METATYPE(qm::kit::ThemeMode)
