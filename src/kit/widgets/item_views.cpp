#include "kit/widgets/item_views.h"

#include "kit/style/font.h"
#include "kit/style/style_sheet.h"

#include <QHeaderView>

namespace qm::kit {

TableWidget::TableWidget(QWidget *parent) : QTableWidget(parent)
{
    StyleManager::ensureInstalled();
    setFont(getFont(13));
    setShowGrid(false);
    setAlternatingRowColors(false);
    setMouseTracking(true);
    verticalHeader()->setDefaultSectionSize(38);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setWordWrap(false);
}

TreeWidget::TreeWidget(QWidget *parent) : QTreeWidget(parent)
{
    StyleManager::ensureInstalled();
    setFont(getFont(13));
    setMouseTracking(true);
    setUniformRowHeights(true);
}

TreeView::TreeView(QWidget *parent) : QTreeView(parent)
{
    StyleManager::ensureInstalled();
    setFont(getFont(13));
    setMouseTracking(true);
}

ListWidget::ListWidget(QWidget *parent) : QListWidget(parent)
{
    StyleManager::ensureInstalled();
    setFont(getFont(13));
    setMouseTracking(true);
}

} // namespace qm::kit
