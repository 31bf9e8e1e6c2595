/*
 * A timer turns the ring, m_done picks what paintEvent draws, and m_fade lowers the opacity effect
 * to zero. The close button and the delay started by setState lead to fadeOut, whose animation
 * ends in finish; dismiss stops the timer and the fade and calls finish itself. These paths share
 * m_closing, which keeps a second fade from starting. finish posts the object's deletion, so
 * callers must drop their pointers once closedSignal arrives.
 */
#include "kit/widgets/state_tool_tip.h"

#include "kit/style/style_sheet.h"
#include "kit/theme/theme_manager.h"
#include "kit/widgets/button.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace qm::kit {

namespace {
// Milliseconds, shared by all tool tips. They are read when a delay or fade starts, so a change
// does not touch one already running.
int g_doneDelay = 1000;
int g_fade = 200;
} // namespace

void StateToolTip::setDoneDelay(int ms)
{
    g_doneDelay = std::max(0, ms);
}

void StateToolTip::setFadeDuration(int ms)
{
    g_fade = std::max(0, ms);
}

StateToolTip::StateToolTip(const QString &title, const QString &content, QWidget *parent) : QWidget(parent)
{
    StyleManager::ensureInstalled();
    setAttribute(Qt::WA_StyledBackground);
    m_title = new QLabel(title, this);
    m_title->setObjectName(QStringLiteral("titleLabel"));
    m_content = new QLabel(content, this);
    m_content->setObjectName(QStringLiteral("contentLabel"));
    m_close = new TransparentToolButton(Icon::Close, this);
    m_close->setFixedSize(24, 24);
    m_close->setIconSize(QSize(10, 10));

    auto *text = new QVBoxLayout;
    text->setSpacing(4);
    text->setContentsMargins(0, 0, 0, 0);
    text->addWidget(m_title);
    text->addWidget(m_content);
    auto *row = new QHBoxLayout(this);
    // The left margin of 44 keeps the text clear of the ring, which paintEvent draws from x 15 to
    // 31.
    row->setContentsMargins(44, 10, 8, 10);
    row->addLayout(text, 1);
    row->addSpacing(12);
    row->addWidget(m_close, 0, Qt::AlignTop);
    // Ties the widget's size to the layout's size hint, so the panel grows and shrinks with its
    // labels.
    row->setSizeConstraint(QLayout::SetFixedSize);

    m_rotate = new QTimer(this);
    m_rotate->setInterval(50);
    connect(m_rotate, &QTimer::timeout, this, [this] {
        // 10 degrees every 50 ms make a full turn in 1.8 seconds; fmod brings 350 + 10 back to 0.
        m_angle = std::fmod(m_angle + 10, 360);
        update();
    });
    m_rotate->start();
    m_opacity = new QGraphicsOpacityEffect(this);
    m_opacity->setOpacity(1);
    setGraphicsEffect(m_opacity);
    m_fade = new QPropertyAnimation(m_opacity, "opacity", this);
    connect(m_fade, &QPropertyAnimation::finished, this, &StateToolTip::finish);
    connect(m_close, &QToolButton::clicked, this, &StateToolTip::fadeOut);
}

void StateToolTip::setTitle(const QString &title)
{
    m_title->setText(title);
    fitText();
}

void StateToolTip::setContent(const QString &content)
{
    m_content->setText(content);
    fitText();
}

void StateToolTip::fitText()
{
    // A tool tip stands at the window's right edge: a longer text widens it to the left
    // instead of running out of the window.
    const int right = x() + width();
    // Resizing keeps x, so the right edge had to be taken before. With the right edge at 480,
    // growing from 200 to 260 moves x from 280 to 220. A hidden tool tip is not moved.
    adjustSize();
    if (isVisible())
        move(right - width(), y());
}

QString StateToolTip::title() const
{
    return m_title->text();
}

QString StateToolTip::content() const
{
    return m_content->text();
}

void StateToolTip::setState(bool isDone)
{
    m_done = isDone;
    update();
    if (!isDone)
        return;
    m_rotate->stop();
    // With this as context, the shot is dropped if the tool tip is deleted first. If the user
    // closes it during the delay, the late call returns at the m_closing check.
    QTimer::singleShot(g_doneDelay, this, &StateToolTip::fadeOut);
}

void StateToolTip::fadeOut()
{
    if (m_closing)
        return;
    m_closing = true;
    m_rotate->stop();
    // A hidden tool tip has no fade to show, so it gets a zero duration but still closes through
    // m_fade's finished signal.
    m_fade->setDuration(isVisible() ? g_fade : 0);
    m_fade->setStartValue(1.0);
    m_fade->setEndValue(0.0);
    m_fade->start();
}

void StateToolTip::dismiss()
{
    // Closing and already hidden is taken to mean that finish() has run and just the posted
    // deletion is outstanding; a second run would emit closedSignal twice. During a visible fade
    // this is false, and since stopping midway emits no finished signal, finish() is called
    // directly.
    const bool closed = m_closing && !isVisible();
    m_closing = true;
    m_rotate->stop();
    m_fade->stop();
    if (!closed)
        finish();
}

void StateToolTip::finish()
{
    hide();
    Q_EMIT closedSignal();
    // Deferred, because finish() can run inside a signal of m_fade, a child that an immediate
    // delete would destroy while it is still emitting.
    deleteLater();
}

QPoint StateToolTip::getSuitablePos() const
{
    QWidget *p = parentWidget();
    if (!p)
        return pos();
    // A parent 800 wide and a tool tip 200 wide give x = 576.
    QPoint at(p->width() - sizeHint().width() - 24, 50);
    // Stand below the other tool tips already on the window.
    for (StateToolTip *other : p->findChildren<StateToolTip *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (other == this || !other->isVisible() || other->m_closing)
            continue;
        // Keeps the lowest bottom edge found, so the order of the children does not matter and
        // gaps higher up are not reused. A tool tip at y 50 with height 60 pushes this one to 120.
        if (other->y() + other->height() + 10 > at.y())
            at.setY(other->y() + other->height() + 10);
    }
    return at;
}

void StateToolTip::paintEvent(QPaintEvent *e)
{
    QWidget::paintEvent(e);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool dark = isDarkTheme();
    const QColor accent = dark ? themeColor().lighter(125) : themeColor();
    const QRectF ring(15, 15, 16, 16);
    if (!m_done) {
        p.setPen(QPen(dark ? QColor(255, 255, 255, 40) : QColor(0, 0, 0, 25), 2));
        p.drawEllipse(ring);
        p.setPen(QPen(accent, 2, Qt::SolidLine, Qt::RoundCap));
        // drawArc counts in sixteenths of a degree, counter-clockwise; the negated angle makes the
        // ring turn clockwise. The arc spans 100 degrees.
        p.drawArc(ring, int(-m_angle * 16), 100 * 16);
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(accent);
        p.drawEllipse(ring);
        QPainterPath path(QPointF(19, 23.3));
        path.lineTo(22, 26.2);
        path.lineTo(27, 20);
        p.setPen(QPen(dark ? QColor(Qt::black) : QColor(Qt::white), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }
}

} // namespace qm::kit
