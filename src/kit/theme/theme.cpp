/*
 * Holds the chosen mode and the accent colour and signals their changes. An explicit mode stands
 * for itself, while Auto is resolved through the probe or else through the lightness of the system
 * palette. The free functions act on the one shared instance.
 */
#include "kit/theme/theme.h"

#include <QGuiApplication>
#include <QPalette>

#include <functional>

namespace qm::kit {

Theme &Theme::instance()
{
    static Theme *theme = new Theme; // lives until exit; widgets may disconnect during teardown
    return *theme;
}

Theme::Theme() : m_accent(defaultAccent())
{
    qRegisterMetaType<qm::kit::ThemeMode>("qm::kit::ThemeMode");
}

QColor Theme::defaultAccent()
{
    return QColor(0x29, 0x7b, 0xc9);
}

void Theme::setSystemDarkProbe(std::function<bool()> probe)
{
    const ThemeMode before = resolved();
    // An empty probe hands the decision back to the palette.
    m_probe = std::move(probe);
    if (resolved() != before)
        emit themeChanged(resolved());
}

void Theme::captureSystemPalette()
{
    // Only the first reading counts, so a palette set on the application later does not alter the
    // answer.
    if (m_systemLightness >= 0 || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    // Desktops signal a dark scheme through the palette they hand to Qt.
    m_systemLightness = QGuiApplication::palette().color(QPalette::Window).lightness();
}

bool Theme::systemIsDark() const
{
    if (m_probe)
        return m_probe();
    const_cast<Theme *>(this)->captureSystemPalette();
    // A window colour of (32, 32, 32) has lightness 32 and counts as dark, (243, 243, 243) as
    // light. With nothing captured the answer is light.
    return m_systemLightness >= 0 && m_systemLightness < 128;
}

ThemeMode Theme::resolved() const
{
    if (m_mode != ThemeMode::Auto)
        return m_mode;
    return systemIsDark() ? ThemeMode::Dark : ThemeMode::Light;
}

void Theme::setMode(ThemeMode mode)
{
    // Compares what is shown, not the mode: going from Auto to Dark on a dark system signals
    // nothing.
    const ThemeMode before = resolved();
    m_mode = mode;
    if (resolved() != before)
        emit themeChanged(resolved());
}

void Theme::setAccent(const QColor &color)
{
    if (!color.isValid() || color == m_accent)
        return;
    m_accent = color;
    emit accentChanged(m_accent);
}

void setTheme(ThemeMode mode)
{
    Theme::instance().setMode(mode);
}

void setThemeColor(const QColor &color)
{
    Theme::instance().setAccent(color);
}

QString themeName(ThemeMode mode)
{
    if (mode == ThemeMode::Auto)
        mode = Theme::instance().resolved();
    return mode == ThemeMode::Dark ? QStringLiteral("dark") : QStringLiteral("light");
}

} // namespace qm::kit
