/*
 * ScrollArea just makes sure the style manager is installed; SingleDirectionScrollArea switches
 * one scroll bar off and turns wheel movement into steps of the other.
 */
#include "kit/widgets/scroll_area.h"

#include "kit/style/style_sheet.h"

#include <QScrollBar>
#include <QWheelEvent>

namespace qm::kit {

ScrollArea::ScrollArea(QWidget *parent) : QScrollArea(parent)
{
    StyleManager::ensureInstalled();
}

SingleDirectionScrollArea::SingleDirectionScrollArea(QWidget *parent, Qt::Orientation orient)
    : ScrollArea(parent), m_orient(orient)
{
    if (orient == Qt::Horizontal) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    } else {
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
}

void SingleDirectionScrollArea::wheelEvent(QWheelEvent *e)
{
    QPoint delta = e->angleDelta();
    // The vertical delta wins and the sideways one counts only without it, so an ordinary wheel
    // also scrolls a horizontal area.
    const int step = delta.y() != 0 ? delta.y() : delta.x();
    QScrollBar *bar = m_orient == Qt::Horizontal ? horizontalScrollBar() : verticalScrollBar();
    // Left ignored, so that a parent may handle the event.
    if (step == 0) {
        e->ignore();
        return;
    }
    // 120 units are one wheel notch; move a few lines per notch.
    bar->setValue(bar->value() - step * bar->singleStep() * 3 / 120);
    // Accepted even when the bar is at its end, so an outer scroll area does not take over.
    e->accept();
}

} // namespace qm::kit
