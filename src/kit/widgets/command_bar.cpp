/*
 * Lines up command buttons, separators and foreign widgets from the left in one fixed-height row.
 * Each add method inserts before a trailing stretch and records the widget in m_widgets, which
 * setToolButtonStyle() later walks to restyle the command buttons.
 */
#include "kit/widgets/command_bar.h"

#include "kit/style/style_sheet.h"
#include "kit/theme/theme_manager.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPainter>

namespace qm::kit {

CommandBar::CommandBar(QWidget *parent) : QFrame(parent)
{
    StyleManager::ensureInstalled();
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(4, 4, 4, 4);
    m_layout->setSpacing(4);
    m_layout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // This stretch stays the last item and takes up the spare width; the add methods rely on it
    // being there.
    m_layout->addStretch(1);
    setFixedHeight(42);
}

CommandButton *CommandBar::addAction(QAction *action)
{
    // The qualified call registers the action with the widget; unqualified, it would call this
    // method again without end.
    QWidget::addAction(action);
    auto *button = new CommandButton(this);
    button->setDefaultAction(action);
    button->setToolButtonStyle(m_style);
    // With two buttons and the stretch, count() is 3, so the new button goes in at index 2.
    m_layout->insertWidget(m_layout->count() - 1, button);
    m_widgets << button;
    return button;
}

void CommandBar::addActions(const QList<QAction *> &actions)
{
    for (QAction *a : actions)
        addAction(a);
}

void CommandBar::addSeparator()
{
    auto *s = new CommandSeparator(this);
    m_layout->insertWidget(m_layout->count() - 1, s);
    m_widgets << s;
}

void CommandBar::addWidget(QWidget *widget)
{
    widget->setParent(this);
    m_layout->insertWidget(m_layout->count() - 1, widget);
    m_widgets << widget;
}

void CommandBar::setToolButtonStyle(Qt::ToolButtonStyle style)
{
    m_style = style;
    for (QWidget *w : m_widgets)
        if (auto *b = qobject_cast<CommandButton *>(w))
            b->setToolButtonStyle(style);
}

CommandButton::CommandButton(QWidget *parent) : QToolButton(parent)
{
    setIconSize(QSize(16, 16));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(34);
    // A focused button would make its action's key compete with the page's own binding.
    setFocusPolicy(Qt::NoFocus);
}

CommandSeparator::CommandSeparator(QWidget *parent) : QWidget(parent)
{
    setFixedSize(9, 34);
}

void CommandSeparator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int c = isDarkTheme() ? 255 : 0;
    p.setPen(QColor(c, c, c, 21));
    p.drawLine(4, 2, 4, height() - 2);
}

} // namespace qm::kit
