// The kit's icon set: our own SVG drawings, recoloured for the light theme (near-black) and the
// dark theme (white). icon() returns a QIcon whose engine asks the theme at every paint, so
// buttons, menus and items that hold it follow a theme change without being given a new icon.
#pragma once

#include "kit/theme/theme_manager.h"

#include <QIcon>
#include <QString>
#include <QVariant>

namespace qm::kit {

enum class Icon {
    Edit,          // a pencil with ink
    Scroll,        // a scroll
    Minimize,      // a horizontal bar
    Setting,       // a gear
    Download,
    BackgroundFill, // a fill bucket
    Brush,
    Palette,
    Zoom,
    Update,
    Sync,          // two circling arrows
    Help,
    Feedback,
    Info,
    Pin,
    Folder,
    FolderAdd,
    Close,         // a cross
    Send,
    SendFill,
    Save,
    SaveAs,
    History,
    Basketball,
    BookShelf,
    DateTime,
    Globe,
    Search,
    Add,
    Delete,
    Copy,
    Accept,
    ChevronDown,
    ChevronUp,
    ChevronRight,
    Menu,
    Return,
    LeftArrow,
    RightArrow,
    CaretDownSolid,
    CaretUpSolid,
    Car,
    Link,
    Document,
    Up,
    Down,
    Home,
    Language,
};

// Every member, in declaration order (for the gallery and the resource tests).
QList<Icon> allIcons();

// Base name of the icon's drawing, e.g. "book_shelf".
QString iconName(Icon icon);

// Resource path of the drawing (one file; the colour is set per theme when it is rendered).
QString iconPath(Icon icon);

// The SVG text of the icon for a theme (Auto: the current one), recoloured.
QByteArray iconSvg(Icon icon, Theme theme = Theme::Auto);

// Glyph colour of the icon set in a theme.
QColor iconColor(Theme theme = Theme::Auto);

// A QIcon that follows the theme (theme Auto) or keeps one theme's variant.
QIcon icon(Icon icon, Theme theme = Theme::Auto);

// Any icon argument the pages pass to the kit: a kit icon, a QIcon or a file/resource path.
class IconSource
{
public:
    IconSource() = default;
    IconSource(Icon i) : m_kit(true), m_icon(i) {}
    IconSource(const QIcon &i) : m_qicon(i) {}
    IconSource(const QString &path) : m_qicon(QIcon(path)) {}
    IconSource(const char *path) : m_qicon(QIcon(QString::fromUtf8(path))) {}

    QIcon toQIcon() const { return m_kit ? icon(m_icon) : m_qicon; }
    bool isNull() const { return !m_kit && m_qicon.isNull(); }
    bool isKitIcon() const { return m_kit; }
    Icon kitIcon() const { return m_icon; }

private:
    bool m_kit = false;
    Icon m_icon = Icon::Info;
    QIcon m_qicon;
};

} // namespace qm::kit
