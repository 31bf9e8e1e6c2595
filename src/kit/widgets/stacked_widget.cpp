/*
 * A switch first settles any animation still running, then moves one page through its "pos"
 * property and tidies up in onFinished. m_moving is the page in motion, and m_pendingIndex is a
 * page change held back until the end; onFinished clears both. Each page carries its own offset as
 * a dynamic property.
 */
#include "kit/widgets/stacked_widget.h"

#include <QPropertyAnimation>

namespace qm::kit {

namespace {

constexpr const char *kDeltaProperty = "qmKitAniDelta";

QPoint deltaOf(QWidget *w)
{
    // A page without a stored offset, such as one added through the base class, gets the same (0,
    // 76) that addWidget uses by default.
    const QVariant v = w ? w->property(kDeltaProperty) : QVariant();
    return v.isValid() ? v.toPoint() : QPoint(0, 76);
}

} // namespace

PopUpAniStackedWidget::PopUpAniStackedWidget(QWidget *parent) : QStackedWidget(parent)
{
    m_ani = new QPropertyAnimation(this);
    m_ani->setPropertyName("pos");
    connect(m_ani, &QPropertyAnimation::finished, this, &PopUpAniStackedWidget::onFinished);
}

int PopUpAniStackedWidget::addWidget(QWidget *widget, int deltaX, int deltaY)
{
    // Kept on the page itself, so nothing dangles when pages are destroyed with the stack.
    widget->setProperty(kDeltaProperty, QPoint(deltaX, deltaY));
    return QStackedWidget::addWidget(widget);
}

bool PopUpAniStackedWidget::isAnimating() const
{
    return m_ani->state() == QAbstractAnimation::Running;
}

void PopUpAniStackedWidget::setCurrentWidget(QWidget *widget, bool needPopOut, bool showNextWidgetDirectly,
                                             int duration, QEasingCurve easing)
{
    // indexOf gives -1 for a widget that is not in the stack, and setCurrentIndex turns that down.
    setCurrentIndex(indexOf(widget), needPopOut, showNextWidgetDirectly, duration, easing);
}

void PopUpAniStackedWidget::finishRunning()
{
    if (!isAnimating())
        return;
    // Stopping midway does not emit finished, so onFinished has to be called by hand; otherwise a
    // held-back page change would be lost.
    m_ani->stop();
    onFinished();
}

void PopUpAniStackedWidget::setCurrentIndex(int index, bool needPopOut, bool showNextWidgetDirectly, int duration,
                                            QEasingCurve easing)
{
    if (index < 0 || index >= count())
        return;
    // An index out of range has returned above and leaves the previous record as it was.
    m_last = {needPopOut, showNextWidgetDirectly, duration, easing.type(), index};
    // Must precede the comparison below, because settling can change currentIndex(). If a pop-out
    // to page 1 is pending and page 1 is asked for again, the animation is cut short, page 1
    // becomes current and the call returns.
    finishRunning();
    if (index == currentIndex())
        return;

    QWidget *next = widget(index);
    QWidget *current = currentWidget();
    const QPoint home = contentsRect().topLeft();

    if (!needPopOut) {
        const QPoint delta = deltaOf(next);
        QStackedWidget::setCurrentIndex(index);
        m_moving = next;
        next->move(home + delta);
        m_ani->setTargetObject(next);
        m_ani->setStartValue(home + delta);
        m_ani->setEndValue(home);
    } else {
        const QPoint delta = deltaOf(current);
        if (showNextWidgetDirectly) {
            // The base class hides the old page here, which is why it has to be shown again.
            QStackedWidget::setCurrentIndex(index);
            // Keep the old page on top while it sinks away.
            current->show();
            current->raise();
        } else {
            // Until the animation ends, currentIndex() still answers the old page.
            m_pendingIndex = index;
        }
        m_moving = current;
        m_ani->setTargetObject(current);
        m_ani->setStartValue(home);
        m_ani->setEndValue(home + delta);
    }
    m_ani->setDuration(std::max(0, duration));
    m_ani->setEasingCurve(easing);
    emit aniStart();
    m_ani->start();
}

void PopUpAniStackedWidget::onFinished()
{
    const QPoint home = contentsRect().topLeft();
    QWidget *moved = m_moving;
    // Both fields are cleared before aniFinished is emitted, so a slot that starts another switch
    // finds no leftovers.
    m_moving = nullptr;
    if (m_pendingIndex >= 0) {
        const int index = m_pendingIndex;
        m_pendingIndex = -1;
        QStackedWidget::setCurrentIndex(index);
    } else if (moved && moved != currentWidget()) {
        moved->hide();
    }
    // A page that sank would otherwise keep its offset.
    if (moved)
        moved->move(home);
    emit aniFinished();
}

} // namespace qm::kit
