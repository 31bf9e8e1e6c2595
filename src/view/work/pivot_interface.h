// The view pivot: two tabs, the browse view and the review view, over one row list. It keeps
// its selected tab in step with the page on show, records every change of page in the
// router, and turns a double-click on a browse row into that entry on the review tab.
#pragma once

#include "common/glossary/aca.h"
#include "common/lang/row_list.h"

#include <QWidget>

class QStackedWidget;
class QVBoxLayout;
class BrowseLangWidget;
class ReviewLangWidget;

namespace qm::kit {
class Pivot;
}

class PivotInterface : public QWidget
{
    Q_OBJECT
public:
    explicit PivotInterface(qm::lang::RowListPtr data, const qm::glossary::ACA &aca = qm::glossary::global_aca(),
                            QWidget *parent = nullptr);

    void addSubInterface(QWidget *widget, const QString &objectName, const QString &text);
    void onCurrentIndexChanged(int index);
    void handleJumpToReview(int row);

    qm::kit::Pivot *pivot;
    QStackedWidget *stackedWidget;
    QVBoxLayout *vBoxLayout;
    BrowseLangWidget *browseInterface;
    ReviewLangWidget *reviewInterface;
};
