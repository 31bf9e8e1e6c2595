/*
 * The bar acts on window() instead of a stored pointer, so its actions reach whichever top-level
 * window holds it. Title, icon and state flow from the window to the bar through eventFilter,
 * while the buttons and the mouse act on the window. The maximise button is not updated on a click
 * but when the window reports its new state. Dragging is offered to the window manager first and
 * otherwise runs through m_dragging and m_dragOffset.
 */
#include "kit/window/title_bar.h"

#include "kit/style/style_sheet.h"
#include "kit/window/title_bar_buttons.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QWindow>

namespace qm::kit {

TitleBar::TitleBar(QWidget *parent) : QWidget(parent)
{
    StyleManager::ensureInstalled();
    setFixedHeight(32);
    resize(200, 32);
    m_layout = new QHBoxLayout(this);
    m_layout->setSpacing(0);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);

    m_iconLabel = new QLabel(this);
    m_iconLabel->setObjectName(QStringLiteral("iconLabel"));
    m_iconLabel->setFixedSize(20, 20);
    m_iconLabel->hide();
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->hide();

    m_minBtn = new MinimizeButton(this);
    m_maxBtn = new MaximizeButton(this);
    m_closeBtn = new CloseButton(this);
    m_minBtn->setToolTip(tr("最小化"));
    m_maxBtn->setToolTip(tr("最大化"));
    m_closeBtn->setToolTip(tr("关闭"));

    m_layout->addSpacing(10);
    m_layout->addWidget(m_iconLabel, 0, Qt::AlignLeft | Qt::AlignVCenter);
    m_layout->addSpacing(4);
    m_layout->addWidget(m_titleLabel, 0, Qt::AlignLeft | Qt::AlignVCenter);
    // Takes up the free width, keeping icon and title at the left and the buttons at the right.
    m_layout->addStretch(1);
    m_layout->addWidget(m_minBtn, 0, Qt::AlignRight | Qt::AlignTop);
    m_layout->addWidget(m_maxBtn, 0, Qt::AlignRight | Qt::AlignTop);
    m_layout->addWidget(m_closeBtn, 0, Qt::AlignRight | Qt::AlignTop);

    connect(m_minBtn, &QAbstractButton::clicked, this, [this] { window()->showMinimized(); });
    connect(m_maxBtn, &QAbstractButton::clicked, this, &TitleBar::toggleMaxState);
    connect(m_closeBtn, &QAbstractButton::clicked, this, [this] { window()->close(); });

    // window() answers the bar itself when it has no parent, and then there is nothing to follow.
    // Title and icon are read here because the filter tells just of later changes. Installing the
    // same filter again, as FramelessWindow::setTitleBar does, is harmless: Qt keeps one entry per
    // filter object.
    if (QWidget *w = window(); w && w != this) {
        w->installEventFilter(this);
        setTitle(w->windowTitle());
        setIcon(w->windowIcon());
    }
}

void TitleBar::setTitle(const QString &title)
{
    m_titleLabel->setText(title);
    m_titleLabel->setVisible(!title.isEmpty());
    m_titleLabel->adjustSize();
}

void TitleBar::setIcon(const QIcon &icon)
{
    if (icon.isNull()) {
        m_iconLabel->hide();
        return;
    }
    m_iconLabel->setPixmap(icon.pixmap(20, 20));
    m_iconLabel->show();
}

bool TitleBar::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == window()) {
        switch (e->type()) {
        case QEvent::WindowStateChange:
            // Read back from the window, because the state can also change without this button,
            // for instance through the window manager.
            m_maxBtn->setMaxState(window()->isMaximized() || window()->isFullScreen());
            m_maxBtn->setToolTip(m_maxBtn->isMaxState() ? tr("还原") : tr("最大化"));
            break;
        case QEvent::WindowTitleChange: setTitle(window()->windowTitle()); break;
        case QEvent::WindowIconChange: setIcon(window()->windowIcon()); break;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void TitleBar::toggleMaxState()
{
    QWidget *w = window();
    if (w->isMaximized())
        w->showNormal();
    else
        w->showMaximized();
}

bool TitleBar::canDrag(const QPoint &pos) const
{
    // childAt gives null over empty space and a label over the icon or title; neither casts to a
    // button, so the window can be dragged there.
    QWidget *child = childAt(pos);
    return !qobject_cast<QAbstractButton *>(child);
}

void TitleBar::mouseDoubleClickEvent(QMouseEvent *e)
{
    // m_doubleClick is off while FramelessWindow has resizing disabled, so a double click then
    // does not maximise.
    if (e->button() == Qt::LeftButton && m_doubleClick && canDrag(e->pos()))
        toggleMaxState();
}

void TitleBar::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton || !canDrag(e->pos()))
        return;
    QWidget *w = window();
    // The window manager moves the window where it can; elsewhere (offscreen, some X11 WMs) we do.
    if (w->windowHandle() && w->windowHandle()->startSystemMove())
        return;
    if (w->isMaximized())
        return;
    // Reached only when the system did not start the move; otherwise the flag stays false and
    // mouseMoveEvent leaves the window alone.
    m_dragging = true;
    // The pointer's distance from the window's corner. A press at (300, 120) on a window at (200,
    // 100) gives (100, 20); moving the pointer to (350, 150) then puts the window at (250, 130).
    m_dragOffset = e->globalPos() - w->pos();
}

void TitleBar::mouseMoveEvent(QMouseEvent *e)
{
    // The held button is checked as well, so the window does not stick to the pointer if the
    // release never arrived here.
    if (m_dragging && (e->buttons() & Qt::LeftButton))
        window()->move(e->globalPos() - m_dragOffset);
}

void TitleBar::mouseReleaseEvent(QMouseEvent *)
{
    m_dragging = false;
}

} // namespace qm::kit
