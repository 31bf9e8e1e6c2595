// The kit's item views: table, tree and list widgets and a tree view in the kit's look
// ("view" sheet), with hover rows and an accent mark on the selection.
#pragma once

#include <QListWidget>
#include <QTableWidget>
#include <QTreeView>
#include <QTreeWidget>

namespace qm::kit {

class TableWidget : public QTableWidget
{
    Q_OBJECT
public:
    explicit TableWidget(QWidget *parent = nullptr);
};

class TreeWidget : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TreeWidget(QWidget *parent = nullptr);
};

class TreeView : public QTreeView
{
    Q_OBJECT
public:
    explicit TreeView(QWidget *parent = nullptr);
};

class ListWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit ListWidget(QWidget *parent = nullptr);
};

} // namespace qm::kit
