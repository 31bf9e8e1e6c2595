/*
 * Fills a two-column table from a snapshot of the shared row list and marks search hits by
 * changing fonts in place. Loading new rows rebuilds the items, which is also what drops the marks
 * of an earlier search. Searching reads the text held by the table items, not the row list, so it
 * sees what the last fill put there.
 */
#include "view/work/browse_lang_widget.h"

#include "app/style_sheet.h"
#include "common/text/lower.h"
#include "common/text/strings.h"
#include "kit/widgets/item_views.h"
#include "kit/widgets/line_edit.h"

#include <QHeaderView>
#include <QVBoxLayout>

Frame::Frame(QWidget *parent) : QFrame(parent), vBoxLayout(new QVBoxLayout(this))
{
    vBoxLayout->setContentsMargins(0, 8, 0, 0);
    setObjectName(QStringLiteral("frame"));
    qm::StyleSheet::VIEW_INTERFACE.apply(this);
}

void Frame::addWidget(QWidget *widget)
{
    vBoxLayout->addWidget(widget);
}

BrowseLangWidget::BrowseLangWidget(qm::lang::RowListPtr rows, QWidget *parent)
    : Frame(parent), data(std::move(rows)), table(new qm::kit::TableWidget(this)), searchWorkEdit(new qm::kit::SearchLineEdit)
{
    // The search box's own signal and the Return key lead to the same handler.
    connect(searchWorkEdit, &qm::kit::SearchLineEdit::searchSignal, this, &BrowseLangWidget::handle_work_search);
    searchWorkEdit->setPlaceholderText(tr("从原文中检索"));
    connect(searchWorkEdit, &QLineEdit::returnPressed, this, &BrowseLangWidget::handle_work_search);
    connect(table, &QAbstractItemView::doubleClicked, this, &BrowseLangWidget::handle_item_clicked);
    addWidget(table);
    addWidget(searchWorkEdit);
    table->setColumnCount(2);
    table->setRowCount(data ? int(data->size()) : 0);
    table->setColumnWidth(0, 300);
    update_table(data);
    table->setRowCount(8);
    setMinimumHeight(kMinHeight);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    table->horizontalHeader()->setStretchLastSection(true);
}

void BrowseLangWidget::update_table(qm::lang::RowListPtr rows)
{
    data = std::move(rows);
    // This deletes the header items along with the cells, so the labels have to be set again
    // afterwards.
    table->clear();
    table->setHorizontalHeaderLabels({tr("键值"), tr("原文")});
    // A null list counts as an empty one and leaves a table without rows.
    const qm::lang::RowSnapshot snap = data ? data->snapshot() : qm::lang::RowSnapshot();
    // Filling with updates off: one layout of the view at the end, not one per item.
    table->setUpdatesEnabled(false);
    table->setRowCount(int(snap.size()));
    int i = 0;
    for (const qm::lang::Row &r : snap) {
        for (int j = 0; j < 2; ++j) {
            auto *item = new QTableWidgetItem(j == 0 ? r.key : r.source);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            table->setItem(i, j, item);
        }
        ++i;
    }
    table->setUpdatesEnabled(true);
}

void BrowseLangWidget::handle_work_search()
{
    // Both sides are lowercased, so " Sword" finds "Iron sword". An empty query leaves the fonts
    // of the previous search standing.
    const QString query = qm::text::py_lower(qm::text::py_strip(searchWorkEdit->text()));
    if (query.isEmpty())
        return;
    const QFont hit(QStringLiteral("Segoe UI"), 12, QFont::Bold);
    const QFont miss(QStringLiteral("SimSun"), 10);
    for (int i = 0, n = table->rowCount(); i < n; ++i) {
        QTableWidgetItem *item = table->item(i, 1);
        // A row that was never filled has no item in this column.
        if (!item)
            continue;
        item->setFont(qm::text::py_lower(item->text()).contains(query) ? hit : miss);
    }
}

void BrowseLangWidget::handle_item_clicked(const QModelIndex &index)
{
    emit doubleClicked(index.row());
}
