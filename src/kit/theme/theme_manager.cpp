/*
 * Resolves the kit's theme mode and accent and announces changes to them. Until adoptStoredTheme()
 * runs, a value that was not set explicitly is read from the configuration store at each call;
 * after that only the members count. The setters compare the effective value before and after, so
 * a signal goes out only when the result differs.
 */
#include "kit/theme/theme_manager.h"

#include "common/config/store/config_store.h"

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
    // Without a QGuiApplication nothing is recorded, so a later call can still capture. Once
    // recorded, the lightness stays, because the application palette may by then be the kit's own.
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
    // Lightness runs from 0 to 255: a window colour of (32, 32, 32) gives 32 and counts as dark.
    // Not captured (-1) counts as light.
    return m_systemLightness >= 0 && m_systemLightness < 128;
}

Theme ThemeManager::resolved() const
{
    const Theme m = mode();
    if (m != Theme::Auto)
        return m;
    return systemIsDark() ? Theme::Dark : Theme::Light;
}

Theme ThemeManager::mode() const
{
    if (!m_modeSet && !m_adopted) {
        ConfigStore &store = config_store();
        return store.get(store.themeMode).value<Theme>();
    }
    return m_mode;
}

QColor ThemeManager::accent() const
{
    if (!m_accentSet && !m_adopted) {
        ConfigStore &store = config_store();
        const QColor c = store.get(store.themeColor).value<QColor>();
        return c.isValid() ? c : m_accent;
    }
    return m_accent;
}

void ThemeManager::adoptStoredTheme()
{
    if (m_adopted)
        return;
    // Freeze what the store says now; from here on only setTheme / setThemeColor change it.
    if (!m_modeSet)
        m_mode = mode();
    if (!m_accentSet)
        m_accent = accent();
    // Must come last: mode() and accent() consult the store only while this flag is false.
    m_adopted = true;
}

void ThemeManager::setMode(Theme mode)
{
    // Taken before the members change. Going from Auto on a dark desktop to Dark emits nothing, as
    // both resolve to Dark.
    const Theme before = resolved();
    m_modeSet = true;
    m_mode = mode;
    if (resolved() != before)
        Q_EMIT themeChanged(resolved());
}

void ThemeManager::setAccent(const QColor &color)
{
    const QColor before = accent();
    m_accentSet = true;
    // An invalid colour pins the accent in force and emits no signal.
    m_accent = color.isValid() ? color : before;
    if (!color.isValid() || color == before)
        return;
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
