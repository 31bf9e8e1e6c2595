#include "kit/widgets/info_bar.h"

#include "kit/style/style_sheet.h"
#include "kit/theme/theme_manager.h"
#include "kit/widgets/button.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QHash>
#include <QSet>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace qm::kit {

namespace {

int g_fadeMs = 200;
constexpr int kMargin = 24;
constexpr int kSpacing = 16;

const char *kindName(InfoBarIcon icon)
{
    switch (icon) {
    case InfoBarIcon::Information: return "info";
    case InfoBarIcon::Success: return "success";
    case InfoBarIcon::Warning: return "warning";
    case InfoBarIcon::Error: return "error";
    }
    return "info";
}

// The round badge at the bar's left: its colour tells the kind.
class InfoBarBadge : public QWidget
{
public:
    InfoBarBadge(InfoBarIcon icon, QWidget *parent) : QWidget(parent), m_icon(icon) { setFixedSize(16, 16); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool dark = isDarkTheme();
        QColor fill;
        switch (m_icon) {
        case InfoBarIcon::Information: fill = dark ? themeColor().lighter(125) : themeColor(); break;
        case InfoBarIcon::Success: fill = dark ? QColor(108, 203, 95) : QColor(15, 123, 15); break;
        case InfoBarIcon::Warning: fill = dark ? QColor(252, 225, 0) : QColor(157, 93, 0); break;
        case InfoBarIcon::Error: fill = dark ? QColor(255, 153, 164) : QColor(196, 43, 28); break;
        }
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(QRectF(0, 0, 16, 16));
        QPen pen(dark ? QColor(Qt::black) : QColor(Qt::white), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        switch (m_icon) {
        case InfoBarIcon::Success: {
            QPainterPath path(QPointF(4.5, 8.3));
            path.lineTo(7, 10.8);
            path.lineTo(11.6, 5.6);
            p.drawPath(path);
            break;
        }
        case InfoBarIcon::Error:
            p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
            p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
            break;
        case InfoBarIcon::Warning:
            p.drawLine(QPointF(8, 4.3), QPointF(8, 9));
            p.drawPoint(QPointF(8, 11.6));
            break;
        case InfoBarIcon::Information:
            p.drawLine(QPointF(8, 7.2), QPointF(8, 11.7));
            p.drawPoint(QPointF(8, 4.6));
            break;
        }
    }

private:
    InfoBarIcon m_icon;
};

// Places the bars of every host: one list per (host, position), top-most first.
class InfoBarStacks : public QObject
{
public:
    static InfoBarStacks &instance()
    {
        static InfoBarStacks *s = new InfoBarStacks;
        return *s;
    }

    void add(InfoBar *bar)
    {
        QWidget *host = bar->parentWidget();
        if (!host || bar->position() == InfoBarPosition::None)
            return;
        auto &list = m_stacks[key(host, bar->position())];
        if (list.contains(bar))
            return;
        list.append(bar);
        if (!m_order.contains(bar)) {
            m_order.insert(bar, ++m_next);
            connect(bar, &QObject::destroyed, this, [this, bar] { m_order.remove(bar); });
        }
        host->installEventFilter(this);
        if (!m_watched.contains(host)) {
            m_watched.insert(host);
            // A destroyed host takes its stacks along (its address may be reused by a new widget).
            connect(host, &QObject::destroyed, this, [this, host] {
                m_watched.remove(host);
                for (auto it = m_stacks.begin(); it != m_stacks.end();)
                    it = it.key().first == host ? m_stacks.erase(it) : std::next(it);
            });
        }
        layout(host, bar->position());
    }

    void remove(InfoBar *bar, QWidget *host, InfoBarPosition position)
    {
        auto it = m_stacks.find(key(host, position));
        if (it == m_stacks.end())
            return;
        it->removeAll(bar);
        if (it->isEmpty())
            m_stacks.erase(it);
        // The bars of the other positions at that edge may close up too.
        layout(host, position);
    }

    QList<InfoBar *> bars(const QWidget *host, InfoBarPosition position) const
    {
        QList<InfoBar *> out;
        for (const QPointer<InfoBar> &b : m_stacks.value(key(host, position)))
            if (b)
                out << b;
        return out;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::Resize) {
            auto *host = static_cast<QWidget *>(watched);
            for (InfoBarPosition p : {InfoBarPosition::Top, InfoBarPosition::Bottom})
                layout(host, p);
        }
        return QObject::eventFilter(watched, e);
    }

private:
    using Key = QPair<const QWidget *, int>;
    static Key key(const QWidget *host, InfoBarPosition p) { return {host, int(p)}; }

    static bool atBottom(InfoBarPosition p)
    {
        return p == InfoBarPosition::Bottom || p == InfoBarPosition::BottomLeft || p == InfoBarPosition::BottomRight;
    }

    // Places every bar at the top (or the bottom) of a host, oldest first: each stands as near
    // its edge as it can without covering an older one, whatever position that one has, so
    // that a centred bar and a right-aligned one never hide each other's text.
    void layout(QWidget *host, InfoBarPosition position)
    {
        const bool fromBottom = atBottom(position);
        std::vector<InfoBar *> group;
        for (InfoBarPosition p : {InfoBarPosition::Top, InfoBarPosition::Bottom, InfoBarPosition::TopLeft,
                                  InfoBarPosition::TopRight, InfoBarPosition::BottomLeft,
                                  InfoBarPosition::BottomRight})
            if (atBottom(p) == fromBottom)
                for (InfoBar *bar : bars(host, p))
                    group.push_back(bar);
        std::sort(group.begin(), group.end(),
                  [this](InfoBar *a, InfoBar *b) { return m_order.value(a) < m_order.value(b); });
        std::vector<QRect> placed;
        for (InfoBar *bar : group) {
            bar->fitWidth(std::max(160, host->width() - 2 * kMargin));
            // A host too small for the margin (a single card) gets the bar centred instead.
            const int vMargin = std::clamp((host->height() - bar->height()) / 2, 0, kMargin);
            const int hMargin = std::clamp((host->width() - bar->width()) / 2, 0, kMargin);
            int x = 0;
            switch (bar->position()) {
            case InfoBarPosition::Top:
            case InfoBarPosition::Bottom: x = (host->width() - bar->width()) / 2; break;
            case InfoBarPosition::TopLeft:
            case InfoBarPosition::BottomLeft: x = hMargin; break;
            default: x = host->width() - bar->width() - hMargin; break;
            }
            QRect at(x, fromBottom ? host->height() - vMargin - bar->height() : vMargin, bar->width(), bar->height());
            for (bool moved = true; moved;) {
                moved = false;
                for (const QRect &other : placed) {
                    if (!at.intersects(other.adjusted(0, -kSpacing, 0, kSpacing)))
                        continue;
                    at.moveTop(fromBottom ? other.top() - kSpacing - at.height() : other.bottom() + 1 + kSpacing);
                    moved = true;
                }
            }
            placed.push_back(at);
            bar->move(at.topLeft());
            bar->raise();
        }
    }

    QHash<Key, QList<QPointer<InfoBar>>> m_stacks;
    // When each bar first came to its host: older bars keep their place.
    QHash<const QObject *, quint64> m_order;
    quint64 m_next = 0;
    QSet<const QWidget *> m_watched;
};

} // namespace

void InfoBar::setFadeDuration(int ms)
{
    g_fadeMs = std::max(0, ms);
}

QList<InfoBar *> InfoBar::barsOn(const QWidget *host, InfoBarPosition position)
{
    return InfoBarStacks::instance().bars(host, position);
}

InfoBar::InfoBar(InfoBarIcon icon, const QString &title, const QString &content, Qt::Orientation orient,
                 bool isClosable, int duration, InfoBarPosition position, QWidget *parent)
    : QFrame(parent), m_icon(icon), m_orient(orient), m_closable(isClosable), m_duration(duration),
      m_position(position)
{
    StyleManager::ensureInstalled();
    setProperty("type", QString::fromLatin1(kindName(icon)));
    setAttribute(Qt::WA_StyledBackground);

    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("titleLabel"));
    m_content = new QLabel(content, this);
    m_content->setObjectName(QStringLiteral("contentLabel"));
    m_content->setWordWrap(orient == Qt::Vertical);
    m_title->setVisible(!title.isEmpty());
    m_content->setVisible(!content.isEmpty());
    m_close = new TransparentToolButton(Icon::Close, this);
    m_close->setObjectName(QStringLiteral("infoBarCloseButton"));
    m_close->setFixedSize(36, 36);
    m_close->setIconSize(QSize(12, 12));
    m_close->setVisible(isClosable);
    connect(m_close, &QToolButton::clicked, this, &InfoBar::dismiss);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 6, 6, 6);
    row->setSpacing(0);
    row->setSizeConstraint(QLayout::SetMinimumSize);
    auto *badge = new InfoBarBadge(icon, this);
    row->addWidget(badge, 0, Qt::AlignVCenter | Qt::AlignLeft);
    row->addSpacing(14);
    if (orient == Qt::Horizontal)
        m_textLayout = new QHBoxLayout;
    else
        m_textLayout = new QVBoxLayout;
    m_textLayout->setSpacing(orient == Qt::Horizontal ? 12 : 4);
    m_textLayout->setContentsMargins(0, 6, 0, 6);
    // No horizontal alignment: an aligned item keeps its size hint's width, and a wrapped text
    // laid out narrower than the width its height was taken for loses its last lines.
    const Qt::Alignment align = orient == Qt::Horizontal ? Qt::AlignVCenter : Qt::Alignment();
    m_textLayout->addWidget(m_title, 0, align);
    m_textLayout->addWidget(m_content, 1, align);
    row->addLayout(m_textLayout, 1);
    m_widgetLayout = new QHBoxLayout;
    m_widgetLayout->setSpacing(8);
    row->addLayout(m_widgetLayout);
    row->addSpacing(12);
    row->addWidget(m_close, 0, Qt::AlignVCenter | Qt::AlignRight);
    if (!isClosable)
        row->addSpacing(10);

    m_opacity = new QGraphicsOpacityEffect(this);
    m_opacity->setOpacity(1);
    setGraphicsEffect(m_opacity);
    m_fade = new QPropertyAnimation(m_opacity, "opacity", this);
    connect(m_fade, &QPropertyAnimation::finished, this, &InfoBar::finishClose);
    // Counted on its host at once, also while the host is not on screen yet; the duration
    // starts when the bar is first shown.
    if (parent)
        InfoBarStacks::instance().add(this);
}

InfoBar *InfoBar::create(InfoBarIcon icon, const QString &title, const QString &content, Qt::Orientation orient,
                         bool isClosable, int duration, InfoBarPosition position, QWidget *parent)
{
    auto *bar = new InfoBar(icon, title, content, orient, isClosable, duration, position, parent);
    bar->show();
    return bar;
}

#define QM_INFO_BAR_KIND(fn, kind)                                                                            \
    InfoBar *InfoBar::fn(const QString &title, const QString &content, Qt::Orientation orient, bool isClosable, \
                         int duration, InfoBarPosition position, QWidget *parent)                               \
    {                                                                                                          \
        return create(kind, title, content, orient, isClosable, duration, position, parent);                  \
    }
QM_INFO_BAR_KIND(info, InfoBarIcon::Information)
QM_INFO_BAR_KIND(success, InfoBarIcon::Success)
QM_INFO_BAR_KIND(warning, InfoBarIcon::Warning)
QM_INFO_BAR_KIND(error, InfoBarIcon::Error)
#undef QM_INFO_BAR_KIND

QString InfoBar::title() const
{
    return m_title->text();
}

QString InfoBar::content() const
{
    return m_content->text();
}

void InfoBar::addWidget(QWidget *widget, int stretch)
{
    widget->setParent(this);
    m_widgetLayout->addWidget(widget, stretch, Qt::AlignVCenter);
}

void InfoBar::fitWidth(int maxWidth)
{
    // Its natural size first: every line of the texts unbroken.
    m_title->setWordWrap(false);
    m_content->setWordWrap(false);
    layout()->invalidate();
    adjustSize();
    if (width() <= maxWidth)
        return;
    // Too wide for its host: the bar takes the width it has and its texts break into lines (a
    // short title such as "错误" stays on one line rather than standing one character per line
    // beside the content); its height is that of the texts at the widths they are given.
    m_title->setWordWrap(m_title->sizeHint().width() > maxWidth / 3);
    m_content->setWordWrap(true);
    layout()->invalidate();
    // Sets the minimum size anew: the unbroken texts' width would hold the bar wide.
    layout()->activate();
    const int h = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(maxWidth) : sizeHint().height();
    resize(maxWidth, std::max(h, layout()->totalMinimumSize().height()));
}

void InfoBar::showEvent(QShowEvent *e)
{
    QFrame::showEvent(e);
    InfoBarStacks::instance().add(this);
    if (m_duration >= 0 && !m_timerStarted) {
        m_timerStarted = true;
        QTimer::singleShot(m_duration, this, &InfoBar::dismiss);
    }
}

void InfoBar::dismiss()
{
    if (m_closing)
        return;
    m_closing = true;
    if (g_fadeMs == 0 || !isVisible()) {
        finishClose();
        return;
    }
    m_fade->setDuration(g_fadeMs);
    m_fade->setStartValue(1.0);
    m_fade->setEndValue(0.0);
    m_fade->start();
}

void InfoBar::finishClose()
{
    QWidget *host = parentWidget();
    hide();
    InfoBarStacks::instance().remove(this, host, m_position);
    Q_EMIT closedSignal();
    deleteLater();
}

} // namespace qm::kit
