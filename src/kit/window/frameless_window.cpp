/*
 * Resizing works at the level of the QWindow: showEvent puts an event filter on it, and
 * eventFilter turns moves near an edge into cursor shapes and a left press there into a resize.
 * The window system is asked first; if it declines, m_resizeEdges, m_pressGlobal and
 * m_pressGeometry carry the drag until a button release. The title bar is a plain child that
 * resizeEvent keeps as wide as the window, and it follows the window through an event filter of
 * its own.
 */
#include "kit/window/frameless_window.h"

#include "kit/style/style_sheet.h"
#include "kit/window/title_bar.h"

#include <QMouseEvent>
#include <QWindow>

namespace qm::kit {

FramelessWindow::FramelessWindow(QWidget *parent) : QWidget(parent)
{
    StyleManager::ensureInstalled();
    setWindowFlags(windowFlags() | Qt::Window | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_Hover);
    setAttribute(Qt::WA_StyledBackground); // a sheet's background-color paints the window
    resize(500, 500);
    setTitleBar(new TitleBar(this));
}

void FramelessWindow::setTitleBar(TitleBar *bar)
{
    if (!bar || bar == m_titleBar)
        return;
    // Null on the first call, made by the constructor, where delete does nothing. Deleting a bar
    // also removes its event filter from the window.
    delete m_titleBar;
    m_titleBar = bar;
    bar->setParent(this);
    installEventFilter(bar); // the bar follows the window's title, icon and state
    // The filter reports just later changes, so the present title and icon are handed over once.
    bar->setTitle(windowTitle());
    bar->setIcon(windowIcon());
    bar->setDoubleClickEnabled(m_resizeEnabled);
    bar->raise();
    bar->resize(width(), bar->height());
}

void FramelessWindow::setResizeEnabled(bool on)
{
    // A double click on the bar maximises the window, so it is switched together with edge
    // resizing.
    m_resizeEnabled = on;
    if (m_titleBar)
        m_titleBar->setDoubleClickEnabled(on);
}

Qt::Edges FramelessWindow::edgesAt(const QPoint &pos) const
{
    Qt::Edges edges;
    if (!m_resizeEnabled || isMaximized() || isFullScreen())
        return edges;
    // At a width of 500 the bands are x 0..4 and 495..499. The vertical test is separate, so a
    // corner yields two edges.
    if (pos.x() < kBorderWidth)
        edges |= Qt::LeftEdge;
    else if (pos.x() >= width() - kBorderWidth)
        edges |= Qt::RightEdge;
    if (pos.y() < kBorderWidth)
        edges |= Qt::TopEdge;
    else if (pos.y() >= height() - kBorderWidth)
        edges |= Qt::BottomEdge;
    return edges;
}

void FramelessWindow::resizeEvent(QResizeEvent *e)
{
    if (m_titleBar)
        m_titleBar->resize(width(), m_titleBar->height());
    QWidget::resizeEvent(e);
}

void FramelessWindow::showEvent(QShowEvent *e)
{
    // The QWindow exists only once the native window has been created, so the filter is installed
    // on showing; m_watching keeps later shows from repeating it.
    watchHandle();
    QWidget::showEvent(e);
}

void FramelessWindow::watchHandle()
{
    if (m_watching || !windowHandle())
        return;
    // Mouse events reach the QWindow before any child widget sees them, so the edges work
    // even where children cover them.
    windowHandle()->installEventFilter(this);
    m_watching = true;
}

void FramelessWindow::updateCursor(Qt::Edges edges)
{
    // Corners are compared first and exactly; the looser tests further down would match them too
    // and pick a straight cursor.
    if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge))
        setCursor(Qt::SizeFDiagCursor);
    else if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge))
        setCursor(Qt::SizeBDiagCursor);
    else if (edges & (Qt::TopEdge | Qt::BottomEdge))
        setCursor(Qt::SizeVerCursor);
    else if (edges & (Qt::LeftEdge | Qt::RightEdge))
        setCursor(Qt::SizeHorCursor);
    else
        unsetCursor();
}

bool FramelessWindow::eventFilter(QObject *watched, QEvent *e)
{
    if (watched != windowHandle())
        return QWidget::eventFilter(watched, e);

    switch (e->type()) {
    case QEvent::MouseMove: {
        auto *me = static_cast<QMouseEvent *>(e);
        if (m_resizeEdges) {
            // Measured from the press, not from the last move, so the edge meets the pointer again
            // after being held at the minimum size.
            const QPoint d = me->globalPos() - m_pressGlobal;
            QRect g = m_pressGeometry;
            const QSize minSize = minimumSize().expandedTo(minimumSizeHint()).expandedTo(QSize(1, 1));
            // QRect's right() is left + width - 1, hence the +1 and -1 in these limits. With right
            // at 499 and a minimum width of 200, left stops at 499 - 200 + 1 = 300. The opposite
            // edge stays fixed.
            if (m_resizeEdges & Qt::LeftEdge)
                g.setLeft(std::min(g.left() + d.x(), g.right() - minSize.width() + 1));
            if (m_resizeEdges & Qt::RightEdge)
                g.setRight(std::max(g.right() + d.x(), g.left() + minSize.width() - 1));
            if (m_resizeEdges & Qt::TopEdge)
                g.setTop(std::min(g.top() + d.y(), g.bottom() - minSize.height() + 1));
            if (m_resizeEdges & Qt::BottomEdge)
                g.setBottom(std::max(g.bottom() + d.y(), g.top() + minSize.height() - 1));
            setGeometry(g);
            return true;
        }
        // With a button held, the cursor stays as it is, so a drag begun in a child does not
        // change it on crossing the border.
        if (me->buttons() == Qt::NoButton)
            updateCursor(edgesAt(me->pos()));
        break;
    }
    case QEvent::MouseButtonPress: {
        auto *me = static_cast<QMouseEvent *>(e);
        const Qt::Edges edges = edgesAt(me->pos());
        if (me->button() != Qt::LeftButton || !edges)
            break;
        // When the system takes over, m_resizeEdges stays empty and the fallback in MouseMove does
        // not run.
        if (windowHandle()->startSystemResize(edges))
            return true;
        m_resizeEdges = edges;
        m_pressGlobal = me->globalPos();
        m_pressGeometry = geometry();
        // Swallowed, so a child under the border does not see the press; the release that ends the
        // drag is swallowed too.
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (m_resizeEdges) {
            m_resizeEdges = {};
            return true;
        }
        break;
    case QEvent::Leave: unsetCursor(); break;
    default: break;
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace qm::kit
