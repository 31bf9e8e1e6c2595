/*
 * Builds the kit's buttons on Qt's own button classes and paints an on/off switch by hand. The
 * constructors make sure the kit's style is installed before the widget is used. The drop-down
 * button routes its click to its own menu placement, while the switch keeps its logical state
 * apart from its knob position, which an animation moves through a Qt property.
 */
#include "kit/widgets/button.h"

#include "kit/style/style_sheet.h"
#include "kit/theme/theme_manager.h"

#include <QDesktopServices>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QPropertyAnimation>
#include <QStyleOptionButton>

namespace qm::kit {

PushButton::PushButton(const QString &text, QWidget *parent, const IconSource &icon) : QPushButton(text, parent)
{
    StyleManager::ensureInstalled();
    setCursor(Qt::PointingHandCursor);
    setIconSize(QSize(16, 16));
    if (!icon.isNull())
        setIcon(icon);
}

// Hides QPushButton's non-virtual setIcon, so a call through a QPushButton pointer takes a plain
// QIcon and does not come here.
void PushButton::setIcon(const IconSource &icon)
{
    QPushButton::setIcon(icon.toQIcon());
}

DropDownPushButton::DropDownPushButton(const QString &text, QWidget *parent, const IconSource &icon)
    : PushButton(text, parent, icon)
{
    connect(this, &QPushButton::clicked, this, &DropDownPushButton::showMenu);
}

// Hides QPushButton::setMenu and leaves Qt's own menu unset; the click therefore reaches
// showMenu(), which decides the position.
void DropDownPushButton::setMenu(QMenu *menu)
{
    m_menu = menu;
}

QSize DropDownPushButton::sizeHint() const
{
    // The 22 extra pixels hold the chevron that paintEvent() draws: 10 wide, with 12 left to its
    // right.
    return PushButton::sizeHint() + QSize(22, 0);
}

void DropDownPushButton::showMenu()
{
    if (!m_menu)
        return;
    m_menu->adjustSize();
    // Centres the menu under the button, but never starts left of it. For a button 100 wide, a
    // menu of 60 starts at 20; a menu of 160 would give -30 and starts at 0.
    const int x = std::max(0, -m_menu->sizeHint().width() / 2 + width() / 2);
    QPoint at = mapToGlobal(QPoint(x, height()));
    // Without room below (a button at the foot of the window), the menu opens above the button
    // instead of being pushed up over it.
    const QScreen *screen = window()->screen();
    if (screen && at.y() + m_menu->sizeHint().height() > screen->availableGeometry().bottom())
        at = mapToGlobal(QPoint(x, -m_menu->sizeHint().height()));
    m_menu->popup(at);
}

void DropDownPushButton::paintEvent(QPaintEvent *e)
{
    // The base class paints first, otherwise its background would cover the chevron.
    PushButton::paintEvent(e);
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing);
    qm::kit::icon(Icon::ChevronDown).paint(&p, QRect(width() - 22, height() / 2 - 5, 10, 10));
}

ToolButton::ToolButton(const IconSource &icon, QWidget *parent) : QToolButton(parent)
{
    StyleManager::ensureInstalled();
    setIconSize(QSize(16, 16));
    setCursor(Qt::PointingHandCursor);
    if (!icon.isNull())
        setIcon(icon);
}

void ToolButton::setIcon(const IconSource &icon)
{
    QToolButton::setIcon(icon.toQIcon());
}

HyperlinkButton::HyperlinkButton(const QString &url, const QString &text, QWidget *parent)
    : QPushButton(text, parent), m_url(url)
{
    StyleManager::ensureInstalled();
    setCursor(Qt::PointingHandCursor);
    // Reads m_url at the moment of the click, so an address given later by setUrl() is the one
    // opened.
    connect(this, &QPushButton::clicked, this, [this] { QDesktopServices::openUrl(m_url); });
}

RadioButton::RadioButton(const QString &text, QWidget *parent) : QRadioButton(text, parent)
{
    StyleManager::ensureInstalled();
}

CheckBox::CheckBox(const QString &text, QWidget *parent) : QCheckBox(text, parent)
{
    StyleManager::ensureInstalled();
}

SwitchButton::SwitchButton(QWidget *parent)
    : QWidget(parent), m_onText(tr("开")), m_offText(tr("关")), m_ani(new QPropertyAnimation(this, "knobPosition", this))
{
    StyleManager::ensureInstalled();
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(22);
    m_ani->setDuration(120);
    QFont f = font();
    f.setPixelSize(14);
    setFont(f);
}

// The state, and with it text() and the track colour, changes at once; only the knob lags behind.
// Setting the current state again emits nothing.
void SwitchButton::setChecked(bool on)
{
    if (on == m_checked)
        return;
    m_checked = on;
    // A slide still running would go on writing m_knob and overwrite the position set below.
    m_ani->stop();
    if (isVisible()) {
        // Starts from where the knob is, so a switch reversed at 0.4 slides back from 0.4 without
        // a jump.
        m_ani->setStartValue(m_knob);
        m_ani->setEndValue(on ? 1.0 : 0.0);
        m_ani->start();
    } else {
        m_knob = on ? 1 : 0;
    }
    update();
    Q_EMIT checkedChanged(on);
}

void SwitchButton::setOnText(const QString &t)
{
    m_onText = t;
    updateGeometry();
    update();
}

void SwitchButton::setOffText(const QString &t)
{
    m_offText = t;
    updateGeometry();
    update();
}

QString SwitchButton::text() const
{
    return m_checked ? m_onText : m_offText;
}

// Called by the animation for each step through the knobPosition property; moves the drawing only
// and leaves m_checked alone.
void SwitchButton::setKnobPosition(qreal p)
{
    m_knob = p;
    update();
}

QSize SwitchButton::sizeHint() const
{
    const QFontMetrics fm(font());
    // Measures the wider of both texts, so toggling does not change the size hint. A text 30 wide
    // gives 40 + 12 + 30 = 82; with both texts empty only the 40 of the track remain.
    const int textWidth = std::max(fm.horizontalAdvance(m_onText), fm.horizontalAdvance(m_offText));
    return {40 + (textWidth ? 12 + textWidth : 0), 22};
}

void SwitchButton::mouseReleaseEvent(QMouseEvent *e)
{
    // Releasing outside the widget cancels the click.
    if (e->button() == Qt::LeftButton && rect().contains(e->pos()))
        toggle();
}

void SwitchButton::enterEvent(QEvent *e)
{
    m_hover = true;
    update();
    QWidget::enterEvent(e);
}

void SwitchButton::leaveEvent(QEvent *e)
{
    m_hover = false;
    update();
    QWidget::leaveEvent(e);
}

void SwitchButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const bool dark = isDarkTheme();
    const QRectF track(1, 1, 38, 20);
    const QColor accent = dark ? themeColor().lighter(125) : themeColor();
    if (m_checked) {
        p.setPen(Qt::NoPen);
        p.setBrush(m_hover ? (dark ? accent.darker(110) : accent.lighter(110)) : accent);
    } else {
        p.setPen(QPen(dark ? QColor(255, 255, 255, 153) : QColor(0, 0, 0, 133), 1));
        p.setBrush(m_hover ? (dark ? QColor(255, 255, 255, 20) : QColor(0, 0, 0, 15)) : Qt::transparent);
    }
    p.drawRoundedRect(track, 10, 10);

    const qreal r = m_hover ? 7 : 6;
    // Keeps the knob centre 10 pixels inside each end of the track, which spans 1 to 39: off is
    // 11, halfway 20, on 29.
    const qreal cx = 11 + m_knob * 18;
    p.setPen(Qt::NoPen);
    if (m_checked)
        p.setBrush(dark ? QColor(Qt::black) : QColor(Qt::white));
    else
        p.setBrush(dark ? QColor(255, 255, 255, 200) : QColor(0, 0, 0, 156));
    p.drawEllipse(QPointF(cx, 11), r, r);

    const QString t = text();
    if (!t.isEmpty()) {
        p.setPen(dark ? Qt::white : Qt::black);
        p.setFont(font());
        // 52 is the 40 for the track plus the gap of 12 that sizeHint() reserves.
        p.drawText(QRect(52, 0, width() - 52, height()), Qt::AlignVCenter | Qt::AlignLeft, t);
    }
}

} // namespace qm::kit
