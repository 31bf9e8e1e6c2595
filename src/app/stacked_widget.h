// The main window's page stack: a frame around the kit's animated stack. A switch always
// shows the page scrolled to its top; code-driven switches pop out, user clicks do not.
#pragma once

#include <QFrame>

class QHBoxLayout;
namespace qm::kit {
class PopUpAniStackedWidget;
}

class StackedWidget : public QFrame
{
    Q_OBJECT
public:
    explicit StackedWidget(QWidget *parent = nullptr);

    void addWidget(QWidget *widget);
    void setCurrentWidget(QWidget *widget, bool popOut = true);
    void setCurrentIndex(int index, bool popOut = false);

    QHBoxLayout *hBoxLayout;
    qm::kit::PopUpAniStackedWidget *view;

signals:
    void currentWidgetChanged(QWidget *widget);
};
