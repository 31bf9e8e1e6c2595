/*
 * Keeps a fixed number of rows in chunks, so that a snapshot costs one handle per chunk instead of
 * a copy of each row. The public row calls check the index first, then take the lock, then reach
 * the row through at() or writable(), which do neither themselves. Readers get copies; changes go
 * through writable(), which leaves chunks held by snapshots as they were.
 */
#include "common/lang/row_list.h"

#include "common/error.h"

#include <algorithm>

namespace qm::lang {

RowList::RowList(QVector<Row> rows) : m_size(rows.size())
{
    // Rounds up, so a partly filled last chunk counts: were a chunk 4 rows, 9 rows would need (9 +
    // 3) / 4 = 3 chunks, and 0 rows none.
    m_chunks.reserve(std::size_t((m_size + kRowsPerChunk - 1) / kRowsPerChunk));
    for (qsizetype first = 0; first < m_size; first += kRowsPerChunk) {
        const qsizetype last = std::min(first + kRowsPerChunk, m_size);
        std::vector<Row> chunk;
        chunk.reserve(std::size_t(last - first));
        for (qsizetype i = first; i < last; ++i)
            chunk.push_back(std::move(rows[i]));
        m_chunks.emplace_back(std::move(chunk));
    }
}

void RowList::check(qsizetype index) const
{
    if (index < 0 || index >= m_size)
        throw qm::Error(QStringLiteral("行号 %1 超出范围（共 %2 行）").arg(index).arg(m_size));
}

const Row &RowList::at(qsizetype index) const
{
    return m_chunks[std::size_t(index / kRowsPerChunk)].rows()[std::size_t(index % kRowsPerChunk)];
}

Row &RowList::writable(qsizetype index)
{
    return m_chunks[std::size_t(index / kRowsPerChunk)].rows_for_writing()[std::size_t(index % kRowsPerChunk)];
}

Row RowList::row(qsizetype index) const
{
    check(index);
    // The row is copied while the lock is still held, since the locker is destroyed after the
    // return value is made.
    const std::lock_guard<std::mutex> locker(m_mutex);
    return at(index);
}

QString RowList::value(qsizetype index, Column column) const
{
    check(index);
    const std::lock_guard<std::mutex> locker(m_mutex);
    return at(index).at(column);
}

void RowList::set_translation(qsizetype index, const QString &translation)
{
    check(index);
    const std::lock_guard<std::mutex> locker(m_mutex);
    writable(index).translation = translation;
}

void RowList::set_machine_translation(qsizetype index, const QString &machine)
{
    check(index);
    const std::lock_guard<std::mutex> locker(m_mutex);
    writable(index).machine_translation = machine;
}

void RowList::set_machine_result(qsizetype index, const QString &result)
{
    // One call under one lock, not two setters in turn: a snapshot between them would hold the new
    // translation beside the old machine text.
    set_translations(index, result, result);
}

void RowList::set_translations(qsizetype index, const QString &translation, const QString &machine)
{
    check(index);
    const std::lock_guard<std::mutex> locker(m_mutex);
    Row &row = writable(index);
    row.translation = translation;
    row.machine_translation = machine;
}

RowSnapshot RowList::snapshot() const
{
    // The handle vector is sized before the lock is taken; under it only the handles are copied.
    std::vector<RowChunk> chunks;
    chunks.reserve(m_chunks.size());
    {
        const std::lock_guard<std::mutex> locker(m_mutex);
        chunks.assign(m_chunks.begin(), m_chunks.end());
    }
    return RowSnapshot(std::move(chunks), m_size);
}

} // namespace qm::lang
