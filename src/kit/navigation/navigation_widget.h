// Items of the navigation pane. NavigationWidget is the base of every item, the painted custom
// ones included: it keeps the pressed, hovered, selected and compact states, repaints on every
// change, and reports a click with whether the user made it.
#pragma once

#include "kit/icons/icon.h"

#include <QWidget>

namespace qm::kit {

class NavigationWidget : public QWidget
{
    Q_OBJECT
public:
    explicit NavigationWidget(bool isSelectable, QWidget *parent = nullptr);

    bool isSelectable() const { return m_selectable; }
    bool isSelected() const { return m_selected; }
    bool isPressed() const { return m_pressed; }
    bool isHover() const { return m_hover; }
    bool isCompacted() const { return m_compacted; }

    void setSelected(bool on);
    void setCompacted(bool on);

    // Item width in the compact pane and in the expanded one.
    static constexpr int kCompactWidth = 40;
    static constexpr int kExpandWidth = 304;

signals:
    void clicked(bool triggeredByUser);

protected:
    void enterEvent(QEvent *e) override;
    void leaveEvent(QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    bool m_selectable;
    bool m_selected = false;
    bool m_pressed = false;
    bool m_hover = false;
    bool m_compacted = true;
};

// An entry with an icon and, in the expanded pane, its text.
class NavigationPushButton : public NavigationWidget
{
    Q_OBJECT
public:
    NavigationPushButton(const IconSource &icon, const QString &text, bool isSelectable,
                         QWidget *parent = nullptr);
    QString text() const { return m_text; }
    void setText(const QString &text);
    QIcon icon() const { return m_icon.toQIcon(); }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    IconSource m_icon;
    QString m_text;
};

// An icon-only button of the pane (menu and return buttons): never selected, never expanded.
class NavigationToolButton : public NavigationPushButton
{
    Q_OBJECT
public:
    NavigationToolButton(const IconSource &icon, QWidget *parent = nullptr);
};

// A thin line between entries.
class NavigationSeparator : public NavigationWidget
{
    Q_OBJECT
public:
    explicit NavigationSeparator(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *e) override;
};

} // namespace qm::kit
