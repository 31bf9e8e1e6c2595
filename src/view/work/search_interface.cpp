/*
 * Builds a panel with a search box over a one-column tree, fills the tree with the glossary terms
 * closest to the typed text and copies a clicked rendering to the clipboard. The box's signals
 * lead to handle_search, which turns the matches into a table for update_table, the one place that
 * fills the tree. A search without matches leaves the tree as it was. The two derived panels pass
 * in their placeholder and glossary, and the glossary is held by reference throughout.
 */
#include "view/work/search_interface.h"

#include "common/glossary/fuzzy.h"
#include "kit/widgets/info_bar.h"
#include "kit/widgets/item_views.h"
#include "kit/widgets/line_edit.h"
#include "view/work/bar_host.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QShortcut>
#include <QVBoxLayout>

using qm::kit::InfoBar;

namespace {

// A free function because the constructors below call it in their initialiser lists, before the
// base class exists.
const qm::glossary::Terms &or_builtin(const qm::glossary::Terms *terms)
{
    return terms ? *terms : qm::glossary::TERMS();
}

} // namespace

SearchInterface::SearchInterface(const QString &placeholder, const qm::glossary::Terms &terms, QWidget *parent)
    : qm::kit::ScrollArea(parent), m_terms(terms)
{
    view = new QWidget(this);
    vBoxLayout = new QVBoxLayout(view);
    lineEdit = new qm::kit::SearchLineEdit(view);
    tree = new qm::kit::TreeWidget(view);

    setFixedWidth(300);
    lineEdit->setPlaceholderText(placeholder);
    connect(lineEdit, &qm::kit::SearchLineEdit::searchSignal, this, &SearchInterface::handle_search);
    connect(lineEdit, &QLineEdit::returnPressed, this, &SearchInterface::handle_search);
    setStyleSheet(QStringLiteral("font-size: 10px;border-top: none;border-right: none"));
    tree->setColumnCount(1);
    tree->header()->setVisible(false);

    vBoxLayout->addWidget(lineEdit);
    vBoxLayout->addWidget(tree);
    setWidget(view);
    setWidgetResizable(true);
    vBoxLayout->setSpacing(30);
    vBoxLayout->setAlignment(Qt::AlignTop);
    vBoxLayout->setContentsMargins(36, 20, 36, 36);

    // A fixed first entry, not looked up.
    update_table({{QStringLiteral("spawner"), {QStringLiteral("刷怪笼")}}});
    // The signal also carries a column, which the lambda drops because the tree has just one.
    connect(tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { copy_text(item); });
    view->setObjectName(QStringLiteral("view"));
}

void SearchInterface::update_table(const Table &data)
{
    // clear() deletes the old items, so a QTreeWidgetItem pointer must not be kept across this
    // call.
    tree->clear();
    // The items are built outside the tree and added in one call, so the view takes in the whole
    // table at once.
    QList<QTreeWidgetItem *> top;
    top.reserve(qsizetype(data.size()));
    for (const auto &entry : data) {
        auto *term = new QTreeWidgetItem(QStringList{entry.key});
        for (const QString &rendering : entry.renderings) {
            auto *child = new QTreeWidgetItem(term, QStringList{rendering});
            child->setToolTip(0, tr("点击复制: ") + rendering);
        }
        top.append(term);
    }
    tree->addTopLevelItems(top);
    // Expands only what is already in the tree, so it has to follow addTopLevelItems.
    tree->expandAll();
}

void SearchInterface::handle_search()
{
    const auto found = qm::glossary::find_similar_terms(lineEdit->text(), m_terms);
    if (found.empty()) {
        InfoBar::warning(tr("检索为空"), QString(), Qt::Horizontal, true, 1500, qm::kit::InfoBarPosition::TopRight,
                         qm::view::bar_host(this));
        return;
    }
    Table table;
    table.reserve(found.size());
    for (const auto &term : found)
        table.push_back({term.key, term.renderings});
    update_table(table);
}

void SearchInterface::copy_text(QTreeWidgetItem *item)
{
    // Children tell a term from a rendering: a click on "spawner", which has one child, ends here,
    // while a click on that child goes on to the clipboard.
    if (!item || item->childCount() > 0)
        return;
    QApplication::clipboard()->setText(item->text(0));
    InfoBar::success(tr("已复制到剪切板"), QString(), Qt::Horizontal, true, 1500, qm::kit::InfoBarPosition::TopRight,
                     qm::view::bar_host(this));
}

void SearchInterface::resizeEvent(QResizeEvent *e)
{
    qm::kit::ScrollArea::resizeEvent(e);
}

SearchDictInterface::SearchDictInterface(QWidget *parent, const qm::glossary::Terms *terms)
    : SearchInterface(tr("术语检索"), or_builtin(terms), parent)
{
    // A QShortcut acts for the whole window by default, so the keys reach the box wherever the
    // focus is in that window.
    auto *focus = new QShortcut(QKeySequence(QStringLiteral("Ctrl+/")), this);
    connect(focus, &QShortcut::activated, lineEdit, [this] { lineEdit->setFocus(Qt::ShortcutFocusReason); });
}

// The base keeps its glossary reference private, so the same pointer is resolved a second time for
// the public term_dict.
SearchCacheInterface::SearchCacheInterface(QWidget *parent, const qm::glossary::Terms *terms)
    : SearchInterface(tr("记忆库检索"), or_builtin(terms), parent), term_dict(or_builtin(terms))
{
}
