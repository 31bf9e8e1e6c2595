/*
 * Builds the kit's font, sized in pixels rather than points, and sets it on non-null widgets.
 */
#include "kit/style/font.h"

#include <QWidget>

namespace qm::kit {

QFont getFont(int pixelSize, QFont::Weight weight)
{
    QFont f;
    // Qt tries the families in this order, so the first installed one leads.
    f.setFamilies({QStringLiteral("Segoe UI"), QStringLiteral("Microsoft YaHei"), QStringLiteral("Noto Sans CJK SC"),
                   QStringLiteral("PingFang SC")});
    f.setPixelSize(pixelSize);
    f.setWeight(weight);
    return f;
}

void setFont(QWidget *widget, int pixelSize, QFont::Weight weight)
{
    if (widget)
        widget->setFont(getFont(pixelSize, weight));
}

} // namespace qm::kit
