/*
 * Stacks widgets vertically at their current heights and passes height changes on to the parent.
 * m_items serves Qt's layout interface, while m_widgets drives the placing and the event filter.
 * One routine, doLayout(), both measures and moves, so the reported height matches the actual
 * placement.
 */
#include "kit/widgets/expand_layout.h"

#include <QResizeEvent>
#include <QWidget>

namespace qm::kit {

ExpandLayout::ExpandLayout(QWidget *parent) : QLayout(parent) {}

ExpandLayout::~ExpandLayout()
{
    // Frees the layout items only; the widgets belong to their parent widget.
    qDeleteAll(m_items);
}

void ExpandLayout::addWidget(QWidget *widget)
{
    if (!widget || m_widgets.contains(widget))
        return;
    m_widgets.append(widget);
    widget->installEventFilter(this);
    QLayout::addWidget(widget); // ends in addItem
}

void ExpandLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *ExpandLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

// The caller owns the returned item. Its widget also leaves m_widgets and loses the filter, so its
// later resizes no longer affect the parent.
QLayoutItem *ExpandLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem *item = m_items.takeAt(index);
    if (QWidget *w = item->widget()) {
        w->removeEventFilter(this);
        m_widgets.removeAll(w);
    }
    return item;
}

int ExpandLayout::heightForWidth(int width) const
{
    // Measures only: with move false no widget is touched.
    return doLayout(QRect(0, 0, width, 0), false);
}

void ExpandLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, true);
}

QSize ExpandLayout::minimumSize() const
{
    // Takes the largest minimum in each direction, not the sum of the heights; the stacked height
    // is reported by heightForWidth().
    QSize size;
    for (QWidget *w : m_widgets)
        size = size.expandedTo(w->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

int ExpandLayout::doLayout(const QRect &rect, bool move) const
{
    const QMargins m = contentsMargins();
    int y = rect.y() + m.top();
    const int x = rect.x() + m.left();
    const int width = rect.width() - m.left() - m.right();
    bool first = true;
    for (QWidget *w : m_widgets) {
        // isHidden() is true only for explicitly hidden widgets, so those whose parent is not
        // shown yet still count.
        if (w->isHidden())
            continue;
        if (!first)
            y += spacing();
        first = false;
        if (move) {
            w->move(x, y);
            w->resize(width, w->height());
        }
        y += w->height();
    }
    // Heights 30 and 50 with spacing 6 and no margins give 86; a hidden widget adds neither height
    // nor spacing.
    return y + m.bottom() - rect.y();
}

bool ExpandLayout::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::Resize && m_widgets.contains(static_cast<QWidget *>(watched))) {
        auto *re = static_cast<QResizeEvent *>(e);
        const QSize ds = re->size() - re->oldSize();
        QWidget *parent = parentWidget();
        // Only a pure height change grows the parent: a card going from 50 to 80 adds 30. A change
        // of width as well, or a first resize without a valid old size, leaves the parent's size
        // alone.
        if (parent && ds.height() != 0 && ds.width() == 0 && re->oldSize().isValid())
            parent->resize(parent->width(), parent->height() + ds.height());
        if (parent && ds.height() != 0) {
            doLayout(geometry(), true);
            invalidate(); // a scroll area around the parent asks for the new height
        }
    } else if ((e->type() == QEvent::Show || e->type() == QEvent::Hide)
               && m_widgets.contains(static_cast<QWidget *>(watched))) {
        // A shown or hidden widget changes the total height, so the cached layout data has to be
        // worked out again.
        invalidate();
    }
    return QLayout::eventFilter(watched, e);
}

} // namespace qm::kit
