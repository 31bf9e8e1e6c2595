#include "kit/widgets/menu.h"

#include "kit/style/style_sheet.h"

namespace qm::kit {

Action::Action(const QString &text, QObject *parent) : QAction(text, parent)
{
    setShortcutContext(Qt::WidgetShortcut);
}

Action::Action(const IconSource &icon, const QString &text, QObject *parent) : Action(text, parent)
{
    setIcon(icon);
}

void Action::setIcon(const IconSource &icon)
{
    QAction::setIcon(icon.toQIcon());
}

void Action::setShortcutText(const QString &keys)
{
    const QString plain = text().section(u'\t', 0, 0);
    m_shortcutText = keys;
    setText(keys.isEmpty() ? plain : plain + u'\t' + keys);
    setIconText(plain);
    setToolTip(plain);
}

RoundMenu::RoundMenu(const QString &title, QWidget *parent) : QMenu(title, parent)
{
    StyleManager::ensureInstalled();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setSeparatorsCollapsible(true);
}

void RoundMenu::setIcon(const IconSource &icon)
{
    QMenu::setIcon(icon.toQIcon());
}

QAction *RoundMenu::addMenu(QMenu *menu)
{
    return QMenu::addMenu(menu);
}

} // namespace qm::kit
