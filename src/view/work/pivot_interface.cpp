/*
 * Puts the browse and review pages in one stack and drives the tabs and the router from it. A tab
 * click or a jump changes the stack's page; its currentChanged signal then leads to
 * onCurrentIndexChanged, which selects the tab and pushes the route. Code that switches pages
 * therefore needs to touch the stack alone.
 */
#include "view/work/pivot_interface.h"

#include "app/style_sheet.h"
#include "kit/navigation/router.h"
#include "kit/widgets/line_edit.h"
#include "kit/widgets/pivot.h"
#include "view/work/browse_lang_widget.h"
#include "view/work/review_lang_widget.h"

#include <QStackedWidget>
#include <QVBoxLayout>

PivotInterface::PivotInterface(qm::lang::RowListPtr data, const qm::glossary::ACA &aca, QWidget *parent)
    : QWidget(parent), pivot(new qm::kit::Pivot(this)), stackedWidget(new QStackedWidget(this)), vBoxLayout(new QVBoxLayout(this))
{
    // Both pages are made without a parent; the stack takes ownership when addSubInterface adds
    // them.
    browseInterface = new BrowseLangWidget(data);
    connect(browseInterface, &BrowseLangWidget::doubleClicked, this, &PivotInterface::handleJumpToReview);
    reviewInterface = new ReviewLangWidget(data, aca);
    addSubInterface(browseInterface, QStringLiteral("browseInterface"), tr("浏览视图"));
    addSubInterface(reviewInterface, QStringLiteral("reviewInterface"), tr("编辑视图"));
    vBoxLayout->addWidget(pivot, 0);
    // The views below the tabs take all the height the pivot is given.
    vBoxLayout->addWidget(stackedWidget, 1);
    vBoxLayout->setContentsMargins(0, 0, 0, 0);
    qm::StyleSheet::NAVIGATION_VIEW_INTERFACE.apply(this);
    // Connected after the pages are added, so the stack's choice of its first page pushes no
    // route. That page is already current, so the next call emits nothing and the tab is selected
    // by hand.
    connect(stackedWidget, &QStackedWidget::currentChanged, this, &PivotInterface::onCurrentIndexChanged);
    stackedWidget->setCurrentWidget(browseInterface);
    pivot->setCurrentItem(browseInterface->objectName());
    qm::kit::qrouter().setDefaultRouteKey(stackedWidget, browseInterface->objectName());
}

void PivotInterface::addSubInterface(QWidget *widget, const QString &objectName, const QString &text)
{
    // The object name is also the tab's key and the route key, so it must differ between pages.
    widget->setObjectName(objectName);
    stackedWidget->addWidget(widget);
    pivot->addItem(objectName, text, [this, widget] { stackedWidget->setCurrentWidget(widget); });
}

void PivotInterface::onCurrentIndexChanged(int index)
{
    QWidget *widget = stackedWidget->widget(index);
    if (!widget)
        return;
    pivot->setCurrentItem(widget->objectName());
    qm::kit::qrouter().push(stackedWidget, widget->objectName());
}

void PivotInterface::handleJumpToReview(int row)
{
    // Rows count from 0 and the jump box from 1: row 4 is typed in as "5". Widening to 64 bits
    // first keeps the addition from overflowing at the largest int.
    reviewInterface->jump_index_edit->setText(QString::number(qint64(row) + 1));
    reviewInterface->jump_to();
    stackedWidget->setCurrentWidget(reviewInterface);
}
