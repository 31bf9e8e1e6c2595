/*
 * Paints the bar by hand instead of through the style: a one-pixel track across the middle, then a
 * rounded fill of full height whose width follows the value.
 */
#include "kit/widgets/progress_bar.h"

#include "kit/theme/theme_manager.h"

#include <QPainter>

namespace qm::kit {

ProgressBar::ProgressBar(QWidget *parent) : QProgressBar(parent)
{
    setFixedHeight(4);
    setRange(0, 100);
    setValue(0);
    setTextVisible(false);
}

void ProgressBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const bool dark = isDarkTheme();
    const qreal r = height() / 2.0;
    p.setBrush(dark ? QColor(255, 255, 255, 155) : QColor(0, 0, 0, 155));
    p.drawRoundedRect(QRectF(0, r - 0.5, width(), 1), 0.5, 0.5);
    const int span = maximum() - minimum();
    // An empty range, such as Qt's busy state 0..0, shows just the track and never reaches the
    // division.
    if (span <= 0)
        return;
    // Value 50 in 0..100 on a 200 pixel bar gives 100. After reset() the value lies below the
    // minimum, so w can be negative.
    const qreal w = qreal(value() - minimum()) / span * width();
    if (w <= 0)
        return;
    p.setBrush(dark ? themeColor().lighter(125) : themeColor());
    p.drawRoundedRect(QRectF(0, 0, w, height()), r, r);
}

} // namespace qm::kit
