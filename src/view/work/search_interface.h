// The glossary search panels of the work page: a search box over a tree of the closest glossary
// terms, each with its Chinese renderings; a mouse click on a rendering copies it.
// SearchDictInterface is the panel the page shows (with Ctrl+/ to reach its box);
// SearchCacheInterface is the same panel over a glossary it holds, with no key of its own.
#pragma once

#include "common/glossary/terms.h"
#include "kit/widgets/scroll_area.h"

#include <vector>

class QTreeWidgetItem;
class QVBoxLayout;

namespace qm::kit {
class SearchLineEdit;
class TreeWidget;
} // namespace qm::kit

// What both panels share; not shown on its own.
class SearchInterface : public qm::kit::ScrollArea
{
    Q_OBJECT
public:
    // Term to renderings, in the order shown.
    using Table = std::vector<qm::glossary::Entry>;

    // Replaces the whole tree by `data`, every item expanded.
    void update_table(const Table &data);
    // One search on the box's text exactly as typed.
    void handle_search();
    // A rendering clicked: onto the clipboard; a term: nothing.
    void copy_text(QTreeWidgetItem *item);

    QWidget *view;
    QVBoxLayout *vBoxLayout;
    qm::kit::SearchLineEdit *lineEdit;
    qm::kit::TreeWidget *tree;

protected:
    SearchInterface(const QString &placeholder, const qm::glossary::Terms &terms, QWidget *parent);
    void resizeEvent(QResizeEvent *e) override;

private:
    const qm::glossary::Terms &m_terms;
};

class SearchDictInterface : public SearchInterface
{
    Q_OBJECT
public:
    // `terms` stands in for the built-in glossary (tests give a small one); it must outlive the
    // panel.
    explicit SearchDictInterface(QWidget *parent = nullptr, const qm::glossary::Terms *terms = nullptr);
};

class SearchCacheInterface : public SearchInterface
{
    Q_OBJECT
public:
    explicit SearchCacheInterface(QWidget *parent = nullptr, const qm::glossary::Terms *terms = nullptr);

    // The glossary this panel searches (the built-in one unless another was given).
    const qm::glossary::Terms &term_dict;
};
