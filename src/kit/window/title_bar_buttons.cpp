#include "kit/window/title_bar_buttons.h"

#include "kit/theme/theme_manager.h"

#include <QMouseEvent>
#include <QPainter>

namespace qm::kit {

TitleBarButton::TitleBarButton(QWidget *parent) : QAbstractButton(parent)
{
    setCursor(Qt::ArrowCursor);
    setFixedSize(46, 32);
    setFocusPolicy(Qt::NoFocus);
}

TitleBarButton::State TitleBarButton::state() const
{
    if (m_pressed)
        return State::Pressed;
    return m_hover ? State::Hover : State::Normal;
}

QColor TitleBarButton::defaultGlyph(State) const
{
    return isDarkTheme() ? QColor(Qt::white) : QColor(Qt::black);
}

QColor TitleBarButton::defaultBackground(State s) const
{
    const int c = isDarkTheme() ? 255 : 0;
    switch (s) {
    case State::Normal: return Qt::transparent;
    case State::Hover: return QColor(c, c, c, 26);
    case State::Pressed: return QColor(c, c, c, 51);
    }
    return Qt::transparent;
}

#define QM_TB_COLOR(getter, setter, array, idx, fallback)                                           \
    QColor TitleBarButton::getter() const { return array[idx] ? *array[idx] : fallback(State(idx)); } \
    void TitleBarButton::setter(const QColor &c)                                                    \
    {                                                                                               \
        array[idx] = c;                                                                             \
        update();                                                                                   \
    }

QM_TB_COLOR(normalColor, setNormalColor, m_glyph, 0, defaultGlyph)
QM_TB_COLOR(hoverColor, setHoverColor, m_glyph, 1, defaultGlyph)
QM_TB_COLOR(pressedColor, setPressedColor, m_glyph, 2, defaultGlyph)
QM_TB_COLOR(normalBackgroundColor, setNormalBackgroundColor, m_background, 0, defaultBackground)
QM_TB_COLOR(hoverBackgroundColor, setHoverBackgroundColor, m_background, 1, defaultBackground)
QM_TB_COLOR(pressedBackgroundColor, setPressedBackgroundColor, m_background, 2, defaultBackground)
#undef QM_TB_COLOR

QColor TitleBarButton::currentColor() const
{
    switch (state()) {
    case State::Normal: return normalColor();
    case State::Hover: return hoverColor();
    case State::Pressed: return pressedColor();
    }
    return normalColor();
}

QColor TitleBarButton::currentBackground() const
{
    switch (state()) {
    case State::Normal: return normalBackgroundColor();
    case State::Hover: return hoverBackgroundColor();
    case State::Pressed: return pressedBackgroundColor();
    }
    return normalBackgroundColor();
}

void TitleBarButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), currentBackground());
    p.setRenderHint(QPainter::Antialiasing);
    drawGlyph(p, currentColor());
}

void TitleBarButton::enterEvent(QEvent *e)
{
    m_hover = true;
    update();
    QAbstractButton::enterEvent(e);
}

void TitleBarButton::leaveEvent(QEvent *e)
{
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(e);
}

void TitleBarButton::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        m_pressed = true;
        update();
    }
    QAbstractButton::mousePressEvent(e);
}

void TitleBarButton::mouseReleaseEvent(QMouseEvent *e)
{
    m_pressed = false;
    update();
    QAbstractButton::mouseReleaseEvent(e);
}

void MinimizeButton::drawGlyph(QPainter &p, const QColor &color)
{
    QPen pen(color, 1);
    pen.setCosmetic(true);
    p.setPen(pen);
    // Antialiased 1-pixel lines on whole coordinates fall across two pixel rows and show
    // half-bright; on the .5 lines they cover exactly one.
    p.drawLine(QPointF(18, 16.5), QPointF(28, 16.5));
}

void MaximizeButton::setMaxState(bool maximized)
{
    if (m_max == maximized)
        return;
    m_max = maximized;
    update();
}

void MaximizeButton::drawGlyph(QPainter &p, const QColor &color)
{
    QPen pen(color, 1);
    pen.setCosmetic(true);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    if (!m_max) {
        p.drawRect(QRectF(18.5, 11.5, 10, 10));
    } else {
        p.drawRect(QRectF(18.5, 13.5, 8, 8));
        p.drawLine(QPointF(20.5, 11.5), QPointF(28.5, 11.5));
        p.drawLine(QPointF(28.5, 11.5), QPointF(28.5, 19.5));
    }
}

QColor CloseButton::defaultGlyph(State s) const
{
    if (s != State::Normal)
        return Qt::white;
    return TitleBarButton::defaultGlyph(s);
}

QColor CloseButton::defaultBackground(State s) const
{
    switch (s) {
    case State::Normal: return Qt::transparent;
    case State::Hover: return QColor(232, 17, 35);
    case State::Pressed: return QColor(241, 112, 122);
    }
    return Qt::transparent;
}

void CloseButton::drawGlyph(QPainter &p, const QColor &color)
{
    // Hover and press always draw white on red, whatever a sheet set for the normal state.
    const QColor glyph = state() == State::Normal ? color : QColor(Qt::white);
    QPen pen(glyph, 1.1);
    p.setPen(pen);
    p.drawLine(QPointF(18, 11), QPointF(28, 21));
    p.drawLine(QPointF(28, 11), QPointF(18, 21));
}

} // namespace qm::kit
