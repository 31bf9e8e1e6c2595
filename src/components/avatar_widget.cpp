/*
 * Paints the avatar entry by hand on the hover and press state kept by the base widget. The
 * constructor prepares the picture, which each paint reuses as a brush.
 */
#include "components/avatar_widget.h"

#include "kit/theme/theme_manager.h"

#include <QPainter>

AvatarWidget::AvatarWidget(const QString &image_path, QWidget *parent)
    : qm::kit::NavigationWidget(false, parent)
{
    // A square picture fills 24 by 24. One of 48 by 24 becomes 24 by 12, and the brush then
    // repeats it down the circle.
    m_avatar = QImage(image_path).scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

void AvatarWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::SmoothPixmapTransform | QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    const bool dark = qm::kit::isDarkTheme();
    if (isPressed())
        painter.setOpacity(0.7);
    if (isHover()) {
        const int c = dark ? 255 : 0;
        painter.setBrush(QColor(c, c, c, 10));
        painter.drawRoundedRect(rect(), 5, 5);
    }

    // The texture's origin moves with the painter's, so the picture fills the circle.
    painter.setBrush(QBrush(m_avatar));
    painter.translate(8, 6);
    painter.drawEllipse(0, 0, 24, 24);
    painter.translate(-8, -6);

    // The text rectangle is in widget coordinates again, 12 pixels right of the circle's edge at
    // 32.
    if (!isCompacted()) {
        painter.setPen(dark ? Qt::white : Qt::black);
        QFont font(QStringLiteral("Segoe UI"));
        font.setPixelSize(14);
        painter.setFont(font);
        painter.drawText(QRect(44, 0, 255, 36), Qt::AlignVCenter, QStringLiteral("Morvane"));
    }
}
