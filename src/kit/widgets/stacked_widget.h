// A stacked widget whose switches are animated. The plain switch makes the next page current at
// once and lets it rise into place from a small offset. The pop-out switch lets the current page
// sink away first; with showNextWidgetDirectly off the next page becomes current only when that
// animation ends, otherwise at once beneath it.
#pragma once

#include <QEasingCurve>
#include <QHash>
#include <QPoint>
#include <QPointer>
#include <QStackedWidget>

class QPropertyAnimation;

namespace qm::kit {

class PopUpAniStackedWidget : public QStackedWidget
{
    Q_OBJECT
public:
    struct Transition {
        bool popOut = false;
        bool showNextWidgetDirectly = true;
        int duration = 0;
        QEasingCurve::Type easing = QEasingCurve::Linear;
        int toIndex = -1;
    };

    explicit PopUpAniStackedWidget(QWidget *parent = nullptr);

    // The offset from which the page rises (and to which it sinks).
    int addWidget(QWidget *widget, int deltaX = 0, int deltaY = 76);

    void setCurrentIndex(int index, bool needPopOut = false, bool showNextWidgetDirectly = true,
                         int duration = 250, QEasingCurve easing = QEasingCurve::OutQuad);
    void setCurrentWidget(QWidget *widget, bool needPopOut = false, bool showNextWidgetDirectly = true,
                          int duration = 250, QEasingCurve easing = QEasingCurve::OutQuad);

    // The last switch that was asked for (also when it changed nothing).
    const Transition &lastTransition() const { return m_last; }
    bool isAnimating() const;

signals:
    void aniStart();
    void aniFinished();

private:
    void finishRunning();
    void onFinished();

    QPropertyAnimation *m_ani = nullptr;
    QPointer<QWidget> m_moving;  // the page being animated
    int m_pendingIndex = -1;     // pop-out: the page to make current at the end
    Transition m_last;
};

} // namespace qm::kit
