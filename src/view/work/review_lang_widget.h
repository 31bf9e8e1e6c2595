// The review view: one entry of a document at a time, its key, its source and its editable
// translation in colour-code edits, stepping and jumping, character counters and a panel of
// suggestions from every progress cache of the work folder, the machine translation and the
// glossary. Only the translator's edits write into the shared rows.
#pragma once

#include "common/glossary/aca.h"
#include "common/lang/row_list.h"
#include "common/suggest/cache_pool.h"
#include "kit/widgets/scroll_area.h"

#include <mutex>
#include <thread>

class QHBoxLayout;
class QLabel;
class QShortcut;
class McColorEdit;
class SuggestCardWidget;

namespace qm::kit {
class ExpandLayout;
class LineEdit;
class PushButton;
}

class ReviewLangWidget : public qm::kit::ScrollArea
{
    Q_OBJECT
public:
    explicit ReviewLangWidget(qm::lang::RowListPtr rows, const qm::glossary::ACA &aca = qm::glossary::global_aca(),
                              QWidget *parent = nullptr);
    // Waits for a cache read still running.
    ~ReviewLangWidget() override;

    // Caches larger than this together are read on a thread of their own, so that the window
    // does not freeze; the entry on show gets its cache cards when they are in.
    static constexpr qint64 READ_ASIDE_BYTES = qint64(4) << 20;

    // Takes the rows (shared, not copied), reads the caches afresh, counts and shows entry 1.
    void update_table(qm::lang::RowListPtr rows);
    void update_data();
    void prev_data();
    void next_data();
    void jump_to();
    void handleTextChanged();
    void copy_text(const QString &text);
    void update_suggest_card();
    // Rebuilds all_cache_dic from the caches as they are now (on a thread of its own when
    // they are large; empty until it is done).
    void get_all_cache_dic();

    // Called on the GUI thread by whoever stored into `row` outside this view (a translation
    // run): the entry on show takes the row's translation at once, without writing it back.
    void refresh_row(qsizetype row);

    qm::lang::RowListPtr data_array;
    qsizetype current_index = 0;
    qsizetype str_count_all = 0;
    qm::suggest::CachePoolPtr all_cache_dic;
    const qm::glossary::ACA &aca;

    QWidget *scrollWidget;
    qm::kit::ExpandLayout *expandLayout;
    QLabel *label_key;
    QLabel *label_ori;
    McColorEdit *text_edit_ori;
    QLabel *label_trans;
    McColorEdit *text_edit_trans;
    QWidget *buttonRow;
    QHBoxLayout *buttonLayout;
    qm::kit::PushButton *prevButton;
    QLabel *index_label;
    qm::kit::PushButton *nextButton;
    QLabel *label_jump;
    qm::kit::LineEdit *jump_index_edit;
    QLabel *current_edit_info;
    // Written by the work page only.
    QLabel *current_trans_info;
    SuggestCardWidget *suggestPanel;
    QShortcut *focusShortcut;
    QShortcut *unfocusShortcut;
    QShortcut *prevShortcut;
    QShortcut *nextShortcut;

Q_SIGNALS:
    void dataUpdated(const QString &text);
    // The merged cache table of the latest refresh is in all_cache_dic.
    void cacheTableReady();
    // From the reading thread (internal).
    void cachePoolRead();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    bool has_row() const;
    // The counters in one line, or in two when the row is too narrow for one.
    void fit_counts();
    void take_read_pool();

    quint64 m_generation = 0;
    std::thread m_reader;
    // Hand-over from the reading thread.
    std::mutex m_readMutex;
    qm::suggest::CachePoolPtr m_readPool;
    quint64 m_readGeneration = 0;
    // The edits are being filled by the view itself: their changes are not the translator's.
    bool m_showing = false;
    qsizetype m_countHere = 0;
};
