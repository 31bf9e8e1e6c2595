/*
 * Climbs the parent chain up to the window, overwriting the candidate at each scroll area, so the
 * outermost wins.
 */
#include "view/work/bar_host.h"

#include <QAbstractScrollArea>

namespace qm::view {

QWidget *bar_host(QWidget *widget)
{
    QWidget *host = widget;
    for (QWidget *w = widget; w; w = w->parentWidget()) {
        if (qobject_cast<QAbstractScrollArea *>(w))
            host = w;
        if (w->isWindow())
            break;
    }
    return host;
}

} // namespace qm::view
