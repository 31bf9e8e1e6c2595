/*
 * Turns icon values into themed pictures. A table gives the drawing's name, the name gives a
 * resource path, and the SVG text read from there is recoloured by replacing its currentColor
 * marks. The QIcon handed out holds an engine that renders this text on demand. Two static caches
 * share the work across all icons: raw text by icon, and finished pixmaps by everything that
 * changes their look. Neither is locked, so drawing belongs on the GUI thread.
 */
#include "kit/icons/icon.h"

#include "kit/style/kit_resources.h"

#include <QFile>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <array>
#include <memory>

namespace qm::kit {

namespace {

struct IconInfo {
    Icon icon;
    const char *name;
};

// Every Icon value needs a row here. One without a row gets an empty name, so its path becomes
// ":/qm-kit/icons/.svg", and allIcons() leaves it out. The order of the rows is the order
// allIcons() returns.
constexpr std::array kIcons{
    IconInfo{Icon::Edit, "edit"},
    IconInfo{Icon::Scroll, "scroll"},
    IconInfo{Icon::Minimize, "minimize"},
    IconInfo{Icon::Setting, "setting"},
    IconInfo{Icon::Download, "download"},
    IconInfo{Icon::BackgroundFill, "background_fill"},
    IconInfo{Icon::Brush, "brush"},
    IconInfo{Icon::Palette, "palette"},
    IconInfo{Icon::Zoom, "zoom"},
    IconInfo{Icon::Update, "update"},
    IconInfo{Icon::Sync, "sync"},
    IconInfo{Icon::Help, "help"},
    IconInfo{Icon::Feedback, "feedback"},
    IconInfo{Icon::Info, "info"},
    IconInfo{Icon::Pin, "pin"},
    IconInfo{Icon::Folder, "folder"},
    IconInfo{Icon::FolderAdd, "folder_add"},
    IconInfo{Icon::Close, "close"},
    IconInfo{Icon::Send, "send"},
    IconInfo{Icon::SendFill, "send_fill"},
    IconInfo{Icon::Save, "save"},
    IconInfo{Icon::SaveAs, "save_as"},
    IconInfo{Icon::History, "history"},
    IconInfo{Icon::Basketball, "basketball"},
    IconInfo{Icon::BookShelf, "book_shelf"},
    IconInfo{Icon::DateTime, "date_time"},
    IconInfo{Icon::Globe, "globe"},
    IconInfo{Icon::Search, "search"},
    IconInfo{Icon::Add, "add"},
    IconInfo{Icon::Delete, "delete"},
    IconInfo{Icon::Copy, "copy"},
    IconInfo{Icon::Accept, "accept"},
    IconInfo{Icon::ChevronDown, "chevron_down"},
    IconInfo{Icon::ChevronUp, "chevron_up"},
    IconInfo{Icon::ChevronRight, "chevron_right"},
    IconInfo{Icon::Menu, "menu"},
    IconInfo{Icon::Return, "return"},
    IconInfo{Icon::LeftArrow, "left_arrow"},
    IconInfo{Icon::RightArrow, "right_arrow"},
    IconInfo{Icon::CaretDownSolid, "caret_down_solid"},
    IconInfo{Icon::CaretUpSolid, "caret_up_solid"},
    IconInfo{Icon::Car, "car"},
    IconInfo{Icon::Link, "link"},
    IconInfo{Icon::Document, "document"},
    IconInfo{Icon::Up, "up"},
    IconInfo{Icon::Down, "down"},
    IconInfo{Icon::Home, "home"},
    IconInfo{Icon::Language, "language"},
};

// Reads a drawing once per run, before recolouring. A failed read is cached as empty text too, so
// that icon stays blank until the program restarts.
QByteArray rawSvg(Icon icon)
{
    static QHash<int, QByteArray> cache;
    auto it = cache.constFind(int(icon));
    if (it != cache.constEnd())
        return *it;
    ensureResources();
    QFile f(iconPath(icon));
    QByteArray data = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    cache.insert(int(icon), data);
    return data;
}

// Renders the drawing in the colours of the theme current at paint time (or a fixed theme).
class ThemedIconEngine : public QIconEngine
{
public:
    ThemedIconEngine(Icon icon, Theme theme) : m_icon(icon), m_theme(theme) {}

    // The theme is passed on as given, so a copy of an Auto icon goes on following the theme.
    QIconEngine *clone() const override { return new ThemedIconEngine(m_icon, m_theme); }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        const qreal dpr = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, rendered(rect.size(), dpr, mode));
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        // No device is known here, so the pixmap has as many pixels as the size asked for.
        return rendered(size, 1.0, mode);
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size; }

    QString key() const override { return QStringLiteral("qm-kit-themed"); }

private:
    // Drawings are parsed once per size, theme and mode; repaints (hover, theme changes) reuse them.
    QPixmap rendered(const QSize &size, qreal dpr, QIcon::Mode mode) const
    {
        // Auto is settled before the key is built. After a theme change the key differs, so a
        // pixmap in the old colours is not found.
        const Theme t = m_theme == Theme::Auto ? ThemeManager::instance().resolved() : m_theme;
        const QString key = QStringLiteral("%1/%2/%3x%4@%5/%6")
                                .arg(int(m_icon))
                                .arg(int(t))
                                .arg(size.width())
                                .arg(size.height())
                                .arg(qRound(dpr * 100))
                                .arg(int(mode));
        static QHash<QString, QPixmap> cache;
        auto it = cache.constFind(key);
        if (it != cache.constEnd())
            return *it;
        // Backed by real pixels: size 16 by 16 at ratio 1.25 gives 20 by 20, under a key holding
        // "16x16@125".
        QPixmap pm(size * dpr);
        pm.fill(Qt::transparent);
        {
            // The block ends the painter before the pixmap is changed further and copied into the
            // cache.
            QPainter p(&pm);
            p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            if (mode == QIcon::Disabled)
                p.setOpacity(0.36);
            QSvgRenderer renderer(iconSvg(m_icon, t));
            renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(size) * dpr));
        }
        // Set only after drawing. With the ratio set earlier, the painter would scale by it as
        // well, and the target rectangle, already in real pixels, would be enlarged twice.
        pm.setDevicePixelRatio(dpr);
        cache.insert(key, pm);
        return pm;
    }

    Icon m_icon;
    Theme m_theme;
};

} // namespace

QList<Icon> allIcons()
{
    QList<Icon> out;
    for (const IconInfo &i : kIcons)
        out << i.icon;
    return out;
}

QString iconName(Icon icon)
{
    for (const IconInfo &i : kIcons)
        if (i.icon == icon)
            return QString::fromLatin1(i.name);
    return {};
}

QString iconPath(Icon icon)
{
    return QStringLiteral(":/qm-kit/icons/%1.svg").arg(iconName(icon));
}

QColor iconColor(Theme theme)
{
    if (theme == Theme::Auto)
        theme = ThemeManager::instance().resolved();
    return theme == Theme::Dark ? QColor(Qt::white) : QColor(0x20, 0x20, 0x20);
}

QByteArray iconSvg(Icon icon, Theme theme)
{
    QByteArray svg = rawSvg(icon);
    // The light colour's name is "#202020", the dark one's "#ffffff". The replacement works on a
    // detached copy, so the cached raw text keeps its marks for the other theme.
    svg.replace("currentColor", iconColor(theme).name().toLatin1());
    return svg;
}

QIcon icon(Icon i, Theme theme)
{
    // The QIcon takes ownership of the engine.
    return QIcon(new ThemedIconEngine(i, theme));
}

} // namespace qm::kit
