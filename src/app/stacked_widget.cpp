#include "app/stacked_widget.h"

#include "kit/widgets/stacked_widget.h"

#include <QAbstractScrollArea>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QScrollBar>

StackedWidget::StackedWidget(QWidget *parent)
    : QFrame(parent), hBoxLayout(new QHBoxLayout(this)), view(new qm::kit::PopUpAniStackedWidget(this))
{
    hBoxLayout->setContentsMargins(0, 0, 0, 0);
    hBoxLayout->addWidget(view);
    connect(view, &qm::kit::PopUpAniStackedWidget::currentChanged, this,
            [this](int index) { emit currentWidgetChanged(view->widget(index)); });
}

void StackedWidget::addWidget(QWidget *widget)
{
    view->addWidget(widget);
}

void StackedWidget::setCurrentWidget(QWidget *widget, bool popOut)
{
    // Every page is a scroll area; it shows from its top, also when it is already current.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(widget))
        area->verticalScrollBar()->setValue(0);
    if (!popOut)
        view->setCurrentWidget(widget, false, true, 300);
    else
        view->setCurrentWidget(widget, true, false, 200, QEasingCurve::InQuad);
}

void StackedWidget::setCurrentIndex(int index, bool popOut)
{
    setCurrentWidget(view->widget(index), popOut);
}
