// Rounded menus and the kit's actions. An Action takes an icon of the icon set (which follows the
// theme) and can show a key beside its text in menus. The key is shown only, never bound: the
// page that owns the operation binds it once, so one press runs it once, also while the menu
// is open.
#pragma once

#include "kit/icons/icon.h"

#include <QAction>
#include <QMenu>

namespace qm::kit {

class Action : public QAction
{
    Q_OBJECT
public:
    explicit Action(const QString &text, QObject *parent = nullptr);
    Action(const IconSource &icon, const QString &text, QObject *parent = nullptr);
    void setIcon(const IconSource &icon);
    // The key shown beside the text in menus, e.g. "F1". Registers no shortcut: the text goes
    // after a tab in the action's text (which menus draw in their shortcut column), while
    // buttons and tool tips keep the plain text.
    void setShortcutText(const QString &keys);
    QString shortcutText() const { return m_shortcutText; }

private:
    QString m_shortcutText;
};

class RoundMenu : public QMenu
{
    Q_OBJECT
public:
    explicit RoundMenu(const QString &title = QString(), QWidget *parent = nullptr);
    explicit RoundMenu(QWidget *parent) : RoundMenu(QString(), parent) {}
    void setIcon(const IconSource &icon);
    // Adds a submenu (not owned unless it is a child of this menu).
    QAction *addMenu(QMenu *menu);
    using QMenu::addAction;

protected:
    // A key the menu has no use for that names no text (F1, or one held with Ctrl or Alt) closes
    // the menus and goes to the window they belong to, so that its shortcuts act as they do
    // with the menu closed: Qt matches no window shortcut while a menu is open.
    void keyPressEvent(QKeyEvent *e) override;
};

} // namespace qm::kit
