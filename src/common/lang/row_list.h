// The bilingual rows of one document, shared by the browse view, the review view and the
// translation worker: every holder has the same RowList object, and every access goes through
// its lock, so a row is never seen half-written.
#pragma once

#include "common/lang/row.h"
#include "common/lang/row_chunk.h"
#include "common/lang/row_snapshot.h"

#include <QVector>

#include <memory>
#include <mutex>
#include <vector>

namespace qm::lang {

class RowList
{
public:
    RowList() = default;
    explicit RowList(QVector<Row> rows);
    RowList(const RowList &) = delete;
    RowList &operator=(const RowList &) = delete;

    // The number of rows is fixed when the list is made.
    qsizetype size() const { return m_size; }
    // Copies out; indices outside the list throw qm::Error.
    Row row(qsizetype index) const;
    QString value(qsizetype index, Column column) const;

    // The translator's edit of position 2.
    void set_translation(qsizetype index, const QString &translation);
    // Position 3 alone: an error text of the service, which must leave the translation as it is.
    void set_machine_translation(qsizetype index, const QString &machine);
    // A machine translation result: positions 2 and 3 take the same text in one step.
    void set_machine_result(qsizetype index, const QString &result);
    // Both translation columns at once (migration from old files sets them apart).
    void set_translations(qsizetype index, const QString &translation, const QString &machine);

    // A consistent copy of every row, taken under the lock (the progress cache is written from
    // it). Under the lock it only takes a handle to each chunk of rows.
    RowSnapshot snapshot() const;

private:
    void check(qsizetype index) const;
    const Row &at(qsizetype index) const;
    // The row for a change, its chunk copied first if a snapshot still holds it; lock held.
    Row &writable(qsizetype index);

    const qsizetype m_size = 0;
    // std::mutex rather than QMutex: the thread sanitizer sees through it.
    mutable std::mutex m_mutex;
    // Rows [i * kRowsPerChunk, (i + 1) * kRowsPerChunk); only the last chunk may be shorter. The
    // vector itself never changes size after construction, only its handles are replaced.
    std::vector<RowChunk> m_chunks;
};

using RowListPtr = std::shared_ptr<RowList>;

} // namespace qm::lang
