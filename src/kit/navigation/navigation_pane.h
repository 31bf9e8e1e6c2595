// The navigation pane at the left of a window: a top area, a scrollable middle area and a bottom
// area of entries, separators between them, and optionally a menu button that expands or
// compacts the pane and a return button that goes back through the page history (Router).
// Selecting an entry deselects the others; unselectable entries (custom items such as an avatar)
// only run their click action.
#pragma once

#include "kit/icons/icon.h"

#include <QHash>
#include <QWidget>

#include <functional>

class QPropertyAnimation;
class QVBoxLayout;

namespace qm::kit {

class NavigationWidget;
class NavigationPushButton;
class NavigationToolButton;
class ScrollArea;

enum class NavigationItemPosition { Top, Scroll, Bottom };
enum class NavigationDisplayMode { Compact, Expand };

class NavigationPane : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int paneWidth READ paneWidth WRITE setPaneWidth)
public:
    using ClickAction = std::function<void(bool triggeredByUser)>;

    explicit NavigationPane(QWidget *parent = nullptr, bool showMenuButton = true, bool showReturnButton = false);
    ~NavigationPane() override;

    NavigationPushButton *addItem(const QString &routeKey, const IconSource &icon, const QString &text,
                                  ClickAction onClick = {}, bool selectable = true,
                                  NavigationItemPosition position = NavigationItemPosition::Top,
                                  const QString &tooltip = QString());
    // Adds a custom item; the pane takes ownership.
    void addWidget(const QString &routeKey, NavigationWidget *widget, ClickAction onClick = {},
                   NavigationItemPosition position = NavigationItemPosition::Top,
                   const QString &tooltip = QString());
    void addSeparator(NavigationItemPosition position = NavigationItemPosition::Top);

    // Makes the entry current without running its click action. Unknown keys change nothing.
    void setCurrentItem(const QString &routeKey);
    QString currentItem() const { return m_current; }

    NavigationWidget *widget(const QString &routeKey) const { return m_items.value(routeKey); }
    // Route keys of an area, in the order added (separators are not listed).
    QStringList routeKeys(NavigationItemPosition position) const;
    // Every item of an area in order, separators included.
    QList<NavigationWidget *> areaWidgets(NavigationItemPosition position) const;

    NavigationToolButton *menuButton() const { return m_menuButton; }
    NavigationToolButton *returnButton() const { return m_returnButton; }

    NavigationDisplayMode displayMode() const { return m_mode; }
    void expand();
    void collapse();
    void toggle();
    void setExpandWidth(int width) { m_expandWidth = width; }
    // Duration of the expand and collapse animation (0: none).
    void setAnimationDuration(int ms) { m_duration = ms; }

    static constexpr int kCompactWidth = 48;

    int paneWidth() const { return width(); }
    void setPaneWidth(int w);

signals:
    void displayModeChanged(qm::kit::NavigationDisplayMode mode);

private:
    QVBoxLayout *layoutOf(NavigationItemPosition position) const;
    void insertWidget(NavigationWidget *w, NavigationItemPosition position);
    void onItemClicked(const QString &routeKey, bool triggeredByUser);
    void setMode(NavigationDisplayMode mode);

    QVBoxLayout *m_vBox;
    QVBoxLayout *m_topLayout;
    QVBoxLayout *m_scrollLayout;
    QVBoxLayout *m_bottomLayout;
    ScrollArea *m_scrollArea;
    QWidget *m_scrollWidget;
    NavigationToolButton *m_menuButton = nullptr;
    NavigationToolButton *m_returnButton = nullptr;
    QHash<QString, NavigationWidget *> m_items;
    QHash<QString, ClickAction> m_actions;
    QString m_current;
    NavigationDisplayMode m_mode = NavigationDisplayMode::Compact;
    int m_expandWidth = 312;
    int m_duration = 150;
    QPropertyAnimation *m_ani;
};

} // namespace qm::kit

Q_DECLARE_METATYPE(qm::kit::NavigationDisplayMode)
