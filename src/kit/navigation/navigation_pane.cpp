/*
 * Builds and runs the navigation pane: a fixed top area, a scrolling middle and a fixed bottom.
 * Entries are registered under a route key in two tables, one for the widget and one for its
 * action, and a click looks both up by that key. Separators go into the layouts without a key. The
 * display mode drives the look of the entries and the pane's width, which either slides or jumps
 * to its new value.
 */
#include "kit/navigation/navigation_pane.h"

#include "kit/navigation/navigation_widget.h"
#include "kit/navigation/router.h"
#include "kit/style/style_sheet.h"
#include "kit/widgets/scroll_area.h"

#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace qm::kit {

NavigationPane::NavigationPane(QWidget *parent, bool showMenuButton, bool showReturnButton) : QWidget(parent)
{
    StyleManager::ensureInstalled();
    // Registered by name so that queued connections can carry the mode as a signal argument.
    qRegisterMetaType<qm::kit::NavigationDisplayMode>("qm::kit::NavigationDisplayMode");
    setObjectName(QStringLiteral("navigationPane"));
    setFixedWidth(kCompactWidth);
    // A QWidget subclass does not paint a style sheet's background without this attribute.
    setAttribute(Qt::WA_StyledBackground);

    m_vBox = new QVBoxLayout(this);
    m_vBox->setContentsMargins(0, 5, 0, 5);
    m_vBox->setSpacing(4);
    m_topLayout = new QVBoxLayout;
    m_bottomLayout = new QVBoxLayout;
    for (QVBoxLayout *l : {m_topLayout, m_bottomLayout}) {
        l->setContentsMargins(4, 0, 4, 0);
        l->setSpacing(4);
        l->setAlignment(Qt::AlignTop);
    }

    m_scrollArea = new ScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("navigationScrollArea"));
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    // Made without a parent; setWidget() below hands it to the scroll area, which then owns it.
    m_scrollWidget = new QWidget;
    m_scrollWidget->setObjectName(QStringLiteral("navigationScrollWidget"));
    m_scrollLayout = new QVBoxLayout(m_scrollWidget);
    m_scrollLayout->setContentsMargins(4, 0, 4, 0);
    m_scrollLayout->setSpacing(4);
    m_scrollLayout->setAlignment(Qt::AlignTop);
    m_scrollArea->setWidget(m_scrollWidget);

    if (showReturnButton) {
        m_returnButton = new NavigationToolButton(Icon::Return, this);
        m_returnButton->setToolTip(tr("返回"));
        // The signal reports later changes, so the starting state is read from the router here.
        // The button is the connection's context, which ends the connection when the button is
        // deleted.
        m_returnButton->setEnabled(!qrouter().isEmpty());
        connect(&qrouter(), &Router::emptyChanged, m_returnButton, [b = m_returnButton](bool empty) {
            b->setEnabled(!empty);
        });
        connect(m_returnButton, &NavigationWidget::clicked, this, [] { qrouter().pop(); });
        m_topLayout->addWidget(m_returnButton, 0, Qt::AlignTop);
    }
    if (showMenuButton) {
        m_menuButton = new NavigationToolButton(Icon::Menu, this);
        m_menuButton->setToolTip(tr("打开导航"));
        connect(m_menuButton, &NavigationWidget::clicked, this, &NavigationPane::toggle);
        m_topLayout->addWidget(m_menuButton, 0, Qt::AlignTop);
    }

    m_vBox->addLayout(m_topLayout);
    // The stretch of 1 gives the middle all spare height and so holds the bottom area at the foot.
    m_vBox->addWidget(m_scrollArea, 1);
    m_vBox->addLayout(m_bottomLayout);

    m_ani = new QPropertyAnimation(this, "paneWidth", this);
}

NavigationPane::~NavigationPane()
{
    // The items die after our members; their destroyed() must not reach the tables any more.
    for (NavigationWidget *w : qAsConst(m_items))
        disconnect(w, &QObject::destroyed, this, nullptr);
}

QVBoxLayout *NavigationPane::layoutOf(NavigationItemPosition position) const
{
    switch (position) {
    case NavigationItemPosition::Top: return m_topLayout;
    case NavigationItemPosition::Scroll: return m_scrollLayout;
    case NavigationItemPosition::Bottom: return m_bottomLayout;
    }
    return m_topLayout;
}

// Places entries and separators alike. The widget takes on the current mode at once, so one added
// to an expanded pane starts expanded. The final show() is needed because setParent() hides a
// widget.
void NavigationPane::insertWidget(NavigationWidget *w, NavigationItemPosition position)
{
    QWidget *parent = position == NavigationItemPosition::Scroll ? m_scrollWidget : this;
    w->setParent(parent);
    w->setCompacted(m_mode == NavigationDisplayMode::Compact);
    layoutOf(position)->addWidget(w, 0, Qt::AlignTop | Qt::AlignLeft);
    w->show();
}

NavigationPushButton *NavigationPane::addItem(const QString &routeKey, const IconSource &icon, const QString &text,
                                              ClickAction onClick, bool selectable, NavigationItemPosition position,
                                              const QString &tooltip)
{
    auto *button = new NavigationPushButton(icon, text, selectable, this);
    addWidget(routeKey, button, std::move(onClick), position, tooltip);
    return button;
}

// A null widget or a route key already in use is ignored, and the first entry keeps its place and
// action. The key is also stored as a property, from which routeKeys() reads it back.
void NavigationPane::addWidget(const QString &routeKey, NavigationWidget *widget, ClickAction onClick,
                               NavigationItemPosition position, const QString &tooltip)
{
    if (!widget || m_items.contains(routeKey))
        return;
    widget->setObjectName(routeKey);
    widget->setProperty("routeKey", routeKey);
    if (!tooltip.isEmpty())
        widget->setToolTip(tooltip);
    m_items.insert(routeKey, widget);
    m_actions.insert(routeKey, std::move(onClick));
    connect(widget, &NavigationWidget::clicked, this,
            [this, routeKey](bool byUser) { onItemClicked(routeKey, byUser); });
    // An entry deleted elsewhere takes its rows out of both tables, so later clicks and mode
    // changes do not meet a dangling pointer.
    connect(widget, &QObject::destroyed, this, [this, routeKey] {
        m_items.remove(routeKey);
        m_actions.remove(routeKey);
    });
    insertWidget(widget, position);
}

void NavigationPane::addSeparator(NavigationItemPosition position)
{
    insertWidget(new NavigationSeparator(this), position);
}

// Selection moves before the action runs, so the action already sees the new current entry. An
// entry that is not selectable runs its action and leaves the selection alone.
void NavigationPane::onItemClicked(const QString &routeKey, bool triggeredByUser)
{
    NavigationWidget *w = m_items.value(routeKey);
    if (!w)
        return;
    if (w->isSelectable())
        setCurrentItem(routeKey);
    // value() returns a copy, which stays alive even if the action deletes its own entry and so
    // removes the table row. An empty action is skipped.
    if (const ClickAction action = m_actions.value(routeKey))
        action(triggeredByUser);
}

// Marks the entry without running its action. An unknown or unselectable key changes nothing, so
// the former selection stays.
void NavigationPane::setCurrentItem(const QString &routeKey)
{
    if (!m_items.contains(routeKey) || !m_items.value(routeKey)->isSelectable())
        return;
    m_current = routeKey;
    for (auto it = m_items.cbegin(); it != m_items.cend(); ++it)
        it.value()->setSelected(it.key() == routeKey);
}

// Walks the layout, so the result follows the order on screen and includes separators. The pane's
// own menu and return buttons are left out.
QList<NavigationWidget *> NavigationPane::areaWidgets(NavigationItemPosition position) const
{
    QList<NavigationWidget *> out;
    QVBoxLayout *l = layoutOf(position);
    for (int i = 0; i < l->count(); ++i) {
        auto *w = qobject_cast<NavigationWidget *>(l->itemAt(i)->widget());
        if (w && w != m_menuButton && w != m_returnButton)
            out << w;
    }
    return out;
}

// Separators carry no routeKey property and drop out here.
QStringList NavigationPane::routeKeys(NavigationItemPosition position) const
{
    QStringList keys;
    for (NavigationWidget *w : areaWidgets(position)) {
        const QString key = w->property("routeKey").toString();
        if (!key.isEmpty())
            keys << key;
    }
    return keys;
}

void NavigationPane::setPaneWidth(int w)
{
    setFixedWidth(w);
}

// Entries change their look at once while the width may still be sliding, and displayModeChanged
// is emitted without waiting for the slide to end. Asking for the current mode does nothing and
// emits nothing.
void NavigationPane::setMode(NavigationDisplayMode mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    const bool compact = mode == NavigationDisplayMode::Compact;
    for (NavigationWidget *w : m_items)
        w->setCompacted(compact);
    // This second pass reaches the separators, which are not in m_items; keyed entries just get
    // the same value again.
    for (auto pos : {NavigationItemPosition::Top, NavigationItemPosition::Scroll, NavigationItemPosition::Bottom})
        for (NavigationWidget *w : areaWidgets(pos))
            w->setCompacted(compact);
    const int target = compact ? kCompactWidth : m_expandWidth;
    // A slide under way is stopped and the new one starts from the width reached so far, so
    // toggling midway turns back without a jump. A hidden pane, or a duration of 0, takes the
    // target width directly.
    m_ani->stop();
    if (m_duration > 0 && isVisible()) {
        m_ani->setDuration(m_duration);
        m_ani->setEasingCurve(QEasingCurve::OutQuad);
        m_ani->setStartValue(width());
        m_ani->setEndValue(target);
        m_ani->start();
    } else {
        setPaneWidth(target);
    }
    emit displayModeChanged(mode);
}

void NavigationPane::expand()
{
    setMode(NavigationDisplayMode::Expand);
}

void NavigationPane::collapse()
{
    setMode(NavigationDisplayMode::Compact);
}

void NavigationPane::toggle()
{
    setMode(m_mode == NavigationDisplayMode::Compact ? NavigationDisplayMode::Expand
                                                     : NavigationDisplayMode::Compact);
}

} // namespace qm::kit
