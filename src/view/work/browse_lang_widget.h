// The browse view: the document as a read-only table of keys and source texts, with a search
// that marks by font the source texts holding a query. A double-click reports the row.
#pragma once

#include "common/lang/row_list.h"

#include <QFrame>

class QModelIndex;
class QVBoxLayout;

namespace qm::kit {
class SearchLineEdit;
class TableWidget;
}

// A framed container ("frame" in the view_interface sheet).
class Frame : public QFrame
{
    Q_OBJECT
public:
    explicit Frame(QWidget *parent = nullptr);
    void addWidget(QWidget *widget);

    QVBoxLayout *vBoxLayout;
};

class BrowseLangWidget : public Frame
{
    Q_OBJECT
public:
    explicit BrowseLangWidget(qm::lang::RowListPtr data, QWidget *parent = nullptr);

    // The view takes the height of its place: a low window shortens the table, down to this
    // (some rows and the search box below them).
    static constexpr int kMinHeight = 240;

    // Shows a new row list (shared, not copied): every row, fonts of a search dropped.
    void update_table(qm::lang::RowListPtr data);
    void handle_work_search();
    void handle_item_clicked(const QModelIndex &index);

    qm::lang::RowListPtr data;
    qm::kit::TableWidget *table;
    qm::kit::SearchLineEdit *searchWorkEdit;

Q_SIGNALS:
    void doubleClicked(int row);
};
