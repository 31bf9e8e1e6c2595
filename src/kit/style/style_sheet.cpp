/*
 * Turns sheet files into styled widgets and keeps them in step with theme and accent. A sheet is
 * read as text, has its accent placeholders replaced and is then set either on the whole
 * application, joined from all kit sheets, or on one widget through apply(). StyleManager
 * remembers the widgets of apply() with both of their paths, and its refresh() sets everything
 * again when ThemeManager signals a change. The application part waits for a QApplication, which
 * is why entry points call ensureInstalled() first.
 */
#include "kit/style/style_sheet.h"

#include "kit/style/font.h"
#include "kit/style/kit_resources.h"

#include <QApplication>
#include <QFile>
#include <QPalette>
#include <QWidget>

#include <algorithm>

namespace qm::kit {

namespace {

// Gives "#rrggbb"; an alpha value in the colour is dropped.
QString hex(const QColor &c)
{
    return c.name(QColor::HexRgb);
}

QPalette themedPalette(Theme resolved, const QColor &accent)
{
    QPalette p;
    if (resolved == Theme::Dark) {
        p.setColor(QPalette::Window, QColor(32, 32, 32));
        p.setColor(QPalette::WindowText, Qt::white);
        p.setColor(QPalette::Base, QColor(43, 43, 43));
        p.setColor(QPalette::AlternateBase, QColor(50, 50, 50));
        p.setColor(QPalette::Text, Qt::white);
        p.setColor(QPalette::Button, QColor(55, 55, 55));
        p.setColor(QPalette::ButtonText, Qt::white);
        p.setColor(QPalette::ToolTipBase, QColor(43, 43, 43));
        p.setColor(QPalette::ToolTipText, Qt::white);
        p.setColor(QPalette::PlaceholderText, QColor(255, 255, 255, 120));
        // The calls without a colour group write all groups, the disabled one included, so these
        // three must come after them.
        p.setColor(QPalette::Disabled, QPalette::Text, QColor(255, 255, 255, 92));
        p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(255, 255, 255, 92));
        p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(255, 255, 255, 92));
        p.setColor(QPalette::Link, accent.lighter(140));
    } else {
        p.setColor(QPalette::Window, QColor(243, 243, 243));
        p.setColor(QPalette::WindowText, Qt::black);
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::AlternateBase, QColor(247, 247, 247));
        p.setColor(QPalette::Text, Qt::black);
        p.setColor(QPalette::Button, QColor(251, 251, 251));
        p.setColor(QPalette::ButtonText, Qt::black);
        p.setColor(QPalette::ToolTipBase, QColor(249, 249, 249));
        p.setColor(QPalette::ToolTipText, Qt::black);
        p.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 110));
        p.setColor(QPalette::Link, accent);
    }
    p.setColor(QPalette::Highlight, accent);
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

} // namespace

// The hover and pressed shades derive from the base, not from the raw accent. For an accent with
// an HSV value of 160, the dark theme gives base 200, hover about 182 and pressed 160; the light
// theme gives 160, about 179 and about 143. The text on the accent is black in the dark theme,
// where the base is lightened, and white in the light one.
QString substituteAccent(QString qss, const QColor &accent, Theme resolved)
{
    const bool dark = resolved == Theme::Dark;
    const QColor base = dark ? accent.lighter(125) : accent;
    const QColor hover = dark ? base.darker(110) : base.lighter(112);
    const QColor pressed = dark ? base.darker(125) : base.darker(112);
    const QColor text = dark ? QColor(Qt::black) : QColor(Qt::white);
    // Longest names first: "--Accent" is a prefix of the others.
    qss.replace(QStringLiteral("--AccentHover"), hex(hover));
    qss.replace(QStringLiteral("--AccentPressed"), hex(pressed));
    qss.replace(QStringLiteral("--AccentText"), hex(text));
    // Run earlier, this would turn "--AccentHover" into something like "#297bc9Hover".
    qss.replace(QStringLiteral("--Accent"), hex(base));
    return qss;
}

QString readStyleSheet(const QString &path)
{
    // Paths starting with ":/" open only once the resources are registered.
    ensureResources();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

QString StyleSheetBase::content(Theme theme) const
{
    // Auto is resolved once here, so the file and the shades put into it belong to the same theme.
    const Theme resolved = theme == Theme::Auto ? ThemeManager::instance().resolved() : theme;
    return substituteAccent(readStyleSheet(path(resolved)), ThemeManager::instance().accent(), resolved);
}

void StyleSheetBase::apply(QWidget *widget) const
{
    if (!widget)
        return;
    StyleManager::ensureInstalled();
    widget->setStyleSheet(content());
    // Both paths are stored as strings, so the sheet object may be a temporary and need not
    // outlive this call. A path that changes afterwards is not followed.
    StyleManager::instance().track(widget, path(Theme::Light), path(Theme::Dark));
}

QString KitStyleSheet::path(Theme theme) const
{
    return QStringLiteral(":/qm-kit/qss/%1/%2.qss").arg(themeFolder(theme), m_name);
}

QStringList KitStyleSheet::names()
{
    // Between rules of equal specificity the later sheet wins, so reordering the names can change
    // the look.
    return {QStringLiteral("base"),        QStringLiteral("title_bar"),
            QStringLiteral("navigation"),  QStringLiteral("button"),
            QStringLiteral("line_edit"),   QStringLiteral("setting_card"),
            QStringLiteral("info_bar"),    QStringLiteral("dialog"),
            QStringLiteral("menu"),        QStringLiteral("view"),
            QStringLiteral("pivot"),       QStringLiteral("command_bar"),
            QStringLiteral("state_tool_tip")};
}

StyleManager &StyleManager::instance()
{
    // Never deleted, so it stays usable for widgets destroyed late during exit.
    static StyleManager *manager = new StyleManager;
    return *manager;
}

StyleManager::StyleManager()
{
    connect(&ThemeManager::instance(), &ThemeManager::themeChanged, this, &StyleManager::refresh);
    connect(&ThemeManager::instance(), &ThemeManager::accentChanged, this, &StyleManager::refresh);
}

void StyleManager::ensureInstalled()
{
    // Without a QApplication the flag stays false, so a later call tries again.
    StyleManager &m = instance();
    if (m.m_installed || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    // Set before the work below, so a nested call returns at once and a theme change signalled
    // meanwhile already reaches the application sheet through refresh().
    m.m_installed = true;
    ThemeManager::instance().captureSystemPalette();
    ThemeManager::instance().adoptStoredTheme();
    // The kit's sheets set no fonts on controls, so a page's setFont on a kit widget holds;
    // controls take this application font unless told otherwise.
    QApplication::setFont(getFont(14));
    m.installApplicationSheet();
}

QString StyleManager::applicationSheet() const
{
    const Theme resolved = ThemeManager::instance().resolved();
    QString all;
    for (const QString &name : KitStyleSheet::names()) {
        all += KitStyleSheet(name).content(resolved);
        // Keeps the end of one sheet from running into the start of the next; a missing sheet adds
        // just this line feed.
        all += QLatin1Char('\n');
    }
    return all;
}

void StyleManager::installApplicationSheet()
{
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app)
        return;
    // Has to run before setPalette() below replaces the application's palette with the kit's own.
    ThemeManager::instance().captureSystemPalette();
    const Theme resolved = ThemeManager::instance().resolved();
    QApplication::setPalette(themedPalette(resolved, ThemeManager::instance().accent()));
    app->setStyleSheet(applicationSheet());
}

void StyleManager::track(QWidget *widget, QString lightPath, QString darkPath)
{
    // Removes the widget's former entry, so a second apply() replaces the first, and clears out
    // destroyed widgets on the way.
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [widget](const Entry &e) { return !e.widget || e.widget == widget; }),
                    m_entries.end());
    m_entries.push_back({widget, std::move(lightPath), std::move(darkPath)});
}

int StyleManager::trackedCount() const
{
    // Entries of destroyed widgets linger until the next track() or refresh(), so the size of the
    // list could be too high.
    return int(std::count_if(m_entries.begin(), m_entries.end(), [](const Entry &e) { return !e.widget.isNull(); }));
}

void StyleManager::refresh()
{
    if (m_installed)
        installApplicationSheet();
    const Theme resolved = ThemeManager::instance().resolved();
    const QColor accent = ThemeManager::instance().accent();
    // Cleared first because the loop below dereferences each widget pointer.
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry &e) { return !e.widget; }),
                    m_entries.end());
    for (const Entry &e : m_entries) {
        const QString &p = resolved == Theme::Dark ? e.dark : e.light;
        e.widget->setStyleSheet(substituteAccent(readStyleSheet(p), accent, resolved));
    }
}

} // namespace qm::kit
