#include "kit/theme/theme_manager.h"

#include "kit/config/config_store.h"

#include <QGuiApplication>
#include <QPalette>

namespace qm::kit {

ThemeManager &ThemeManager::instance()
{
    static ThemeManager *manager = new ThemeManager; // lives until exit; widgets disconnect in teardown
    return *manager;
}

ThemeManager::ThemeManager() : m_accent(defaultAccent())
{
    qRegisterMetaType<qm::kit::Theme>("qm::kit::Theme");
}

QColor ThemeManager::defaultAccent()
{
    return QColor(0x00, 0x9f, 0xaa);
}

void ThemeManager::setSystemDarkProbe(std::function<bool()> probe)
{
    const Theme before = resolved();
    m_probe = std::move(probe);
    if (resolved() != before)
        Q_EMIT themeChanged(resolved());
}

void ThemeManager::captureSystemPalette()
{
    if (m_systemLightness >= 0 || !qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    // Desktops signal a dark scheme through the palette they hand to Qt.
    m_systemLightness = QGuiApplication::palette().color(QPalette::Window).lightness();
}

bool ThemeManager::systemIsDark() const
{
    if (m_probe)
        return m_probe();
    const_cast<ThemeManager *>(this)->captureSystemPalette();
    return m_systemLightness >= 0 && m_systemLightness < 128;
}

Theme ThemeManager::resolved() const
{
    if (m_mode != Theme::Auto)
        return m_mode;
    return systemIsDark() ? Theme::Dark : Theme::Light;
}

void ThemeManager::adoptStoredTheme()
{
    ConfigStore &store = config_store();
    const bool modeSet = m_modeSet, accentSet = m_accentSet;
    if (!modeSet)
        setMode(store.get(store.themeMode).value<Theme>());
    if (!accentSet)
        setAccent(store.get(store.themeColor).value<QColor>());
    m_modeSet = modeSet;
    m_accentSet = accentSet;
}

void ThemeManager::setMode(Theme mode)
{
    m_modeSet = true;
    const Theme before = resolved();
    m_mode = mode;
    if (resolved() != before)
        Q_EMIT themeChanged(resolved());
}

void ThemeManager::setAccent(const QColor &color)
{
    m_accentSet = true;
    if (!color.isValid() || color == m_accent)
        return;
    m_accent = color;
    Q_EMIT accentChanged(m_accent);
}

void setTheme(Theme mode)
{
    ThemeManager::instance().setMode(mode);
}

void setThemeColor(const QColor &color)
{
    ThemeManager::instance().setAccent(color);
}

QString themeFolder(Theme theme)
{
    if (theme == Theme::Auto)
        theme = ThemeManager::instance().resolved();
    return theme == Theme::Dark ? QStringLiteral("dark") : QStringLiteral("light");
}

} // namespace qm::kit
