/*
 * Tracks the mouse, selection and width state of the pane's items and draws entries and separators
 * from it. The handlers only change flags and ask for a repaint; the paint code reads the flags
 * later. A click ends in the clicked signal and selects nothing here, so the listener has to call
 * setSelected itself.
 */
#include "kit/navigation/navigation_widget.h"

#include "kit/theme/theme_manager.h"

#include <QMouseEvent>
#include <QPainter>

namespace qm::kit {

NavigationWidget::NavigationWidget(bool isSelectable, QWidget *parent)
    : QWidget(parent), m_selectable(isSelectable)
{
    setFixedSize(kCompactWidth, 36);
}

// An unselectable item drops the call, so its selected flag stays false.
void NavigationWidget::setSelected(bool on)
{
    if (!m_selectable || m_selected == on)
        return;
    m_selected = on;
    update();
}

void NavigationWidget::setCompacted(bool on)
{
    if (m_compacted == on)
        return;
    m_compacted = on;
    setFixedWidth(on ? kCompactWidth : kExpandWidth);
    update();
}

void NavigationWidget::enterEvent(QEvent *e)
{
    m_hover = true;
    update();
    QWidget::enterEvent(e);
}

// The press is cleared as well, so a release that comes after the pointer left makes no click.
void NavigationWidget::leaveEvent(QEvent *e)
{
    m_hover = false;
    m_pressed = false;
    update();
    QWidget::leaveEvent(e);
}

void NavigationWidget::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        m_pressed = true;
        update();
    }
    QWidget::mousePressEvent(e);
}

void NavigationWidget::mouseReleaseEvent(QMouseEvent *e)
{
    // Read before it is cleared, because the click test below still needs it.
    const bool wasPressed = m_pressed;
    m_pressed = false;
    update();
    if (e->button() == Qt::LeftButton && wasPressed && rect().contains(e->pos()))
        emit clicked(true);
    QWidget::mouseReleaseEvent(e);
}

NavigationPushButton::NavigationPushButton(const IconSource &icon, const QString &text, bool isSelectable,
                                           QWidget *parent)
    : NavigationWidget(isSelectable, parent), m_icon(icon), m_text(text)
{
    QFont f = font();
    f.setPixelSize(14);
    setFont(f);
}

void NavigationPushButton::setText(const QString &text)
{
    m_text = text;
    update();
}

void NavigationPushButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    p.setPen(Qt::NoPen);
    const bool dark = isDarkTheme();
    const int c = dark ? 255 : 0;

    // The opacity holds for all later drawing, so background, icon and text fade together while
    // pressed.
    if (isPressed())
        p.setOpacity(0.7);
    if (isSelected()) {
        p.setBrush(QColor(c, c, c, dark ? 15 : 10));
        p.drawRoundedRect(rect(), 5, 5);
        // The accent mark at the left edge of the current entry.
        p.setBrush(dark ? themeColor().lighter(125) : themeColor());
        // The mark is 16 high from y = 10, which centres it in the 36 pixel row (10 + 16 + 10).
        p.drawRoundedRect(QRectF(0, 10, 3, 16), 1.5, 1.5);
    } else if (isHover()) {
        p.setBrush(QColor(c, c, c, 10));
        p.drawRoundedRect(rect(), 5, 5);
    }

    // 12 + 16 + 12 fills the compact width of 40, so the icon is centred there and stays put when
    // the item widens.
    m_icon.toQIcon().paint(&p, QRect(12, 10, 16, 16), Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);

    if (isCompacted() || m_text.isEmpty())
        return;
    p.setFont(font());
    p.setPen(dark ? Qt::white : Qt::black);
    // Text starts 16 pixels after the icon and ends 6 before the edge: at width 304 it gets 254.
    p.drawText(QRect(44, 0, width() - 50, height()), Qt::AlignVCenter | Qt::AlignLeft, m_text);
}

NavigationToolButton::NavigationToolButton(const IconSource &icon, QWidget *parent)
    : NavigationPushButton(icon, QString(), false, parent)
{
}

NavigationSeparator::NavigationSeparator(QWidget *parent) : NavigationWidget(false, parent)
{
    // Replaces the base height of 36; setCompacted changes only the width, so 3 stays.
    setFixedSize(kCompactWidth, 3);
}

void NavigationSeparator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int c = isDarkTheme() ? 255 : 0;
    p.setPen(QColor(c, c, c, 15));
    p.drawLine(0, 1, width(), 1);
}

} // namespace qm::kit
