// Rounded menus and the kit's actions. An Action takes an icon of the icon set (which follows the
// theme) and shows its shortcut in menus; the shortcut only acts while the widget holding the
// action has the focus, so a page's own key bindings of the same keys stay unambiguous.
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
    // The key shown beside the text, e.g. "F1".
    void setShortcutText(const QString &keys);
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
};

} // namespace qm::kit
