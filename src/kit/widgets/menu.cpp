#include "kit/widgets/menu.h"

#include "kit/style/style_sheet.h"

#include <QApplication>
#include <QKeyEvent>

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

void RoundMenu::keyPressEvent(QKeyEvent *e)
{
    QMenu::keyPressEvent(e);
    const bool command = e->text().isEmpty() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (e->isAccepted() || !command)
        return;
    // The window below the menu and its submenus.
    QWidget *owner = parentWidget() ? parentWidget()->window() : nullptr;
    while (qobject_cast<QMenu *>(owner))
        owner = owner->parentWidget() ? owner->parentWidget()->window() : nullptr;
    if (!owner)
        return;
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    // A key press sent (not from the system) is tried against the shortcuts first.
    QKeyEvent forwarded(QEvent::KeyPress, e->key(), e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(),
                        e->nativeModifiers(), e->text(), e->isAutoRepeat(), e->count());
    QCoreApplication::sendEvent(owner, &forwarded);
    e->accept();
}

} // namespace qm::kit
