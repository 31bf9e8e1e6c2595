/*
 * Keeps an icon source and converts it to a QIcon at each paint instead of caching the result, so
 * a repaint is enough to show a changed theme or icon.
 */
#include "kit/widgets/icon_widget.h"

#include <QPainter>

namespace qm::kit {

IconWidget::IconWidget(const IconSource &icon, QWidget *parent) : QWidget(parent), m_icon(icon)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

void IconWidget::setIcon(const IconSource &icon)
{
    m_icon = icon;
    update();
}

void IconWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    m_icon.toQIcon().paint(&p, rect(), Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
}

} // namespace qm::kit
