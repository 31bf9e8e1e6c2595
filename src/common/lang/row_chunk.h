// A run of consecutive rows shared by handles. The row list keeps its rows in chunks so that a
// snapshot only takes a handle per chunk, and a change after a snapshot copies one chunk, not
// the whole list, while the list's lock is held.
#pragma once

#include "common/lang/row.h"

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

namespace qm::lang {

// Rows per chunk: small enough that copying one under the lock stays in the microseconds,
// large enough that a snapshot of 50,000 rows is about a hundred handles.
inline constexpr qsizetype kRowsPerChunk = 512;

class RowChunk
{
public:
    RowChunk() = default;
    explicit RowChunk(std::vector<Row> rows) : m_block(new Block) { m_block->rows = std::move(rows); }
    RowChunk(const RowChunk &other) noexcept : m_block(other.m_block)
    {
        // A new holder always comes from an existing one, so nothing needs ordering here.
        if (m_block)
            m_block->holders.fetch_add(1, std::memory_order_relaxed);
    }
    RowChunk(RowChunk &&other) noexcept : m_block(std::exchange(other.m_block, nullptr)) {}
    RowChunk &operator=(RowChunk other) noexcept
    {
        std::swap(m_block, other.m_block);
        return *this;
    }
    ~RowChunk() { release(); }

    const std::vector<Row> &rows() const { return m_block->rows; }

    // The rows for a change. Rows another handle still holds are copied first, so that holder
    // keeps the rows as they were. The caller must be the only one who can copy this handle
    // (the row list, under its lock): then no holder can join between the test and the change.
    std::vector<Row> &rows_for_writing()
    {
        // Acquire pairs with the release of the last other holder: its reads of the rows come
        // before the change made here.
        if (m_block->holders.load(std::memory_order_acquire) != 1) {
            RowChunk copy(m_block->rows);
            std::swap(m_block, copy.m_block);
        }
        return m_block->rows;
    }

private:
    struct Block
    {
        std::atomic<int> holders{1};
        std::vector<Row> rows;
    };

    void release() noexcept
    {
        if (m_block && m_block->holders.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete m_block;
    }

    Block *m_block = nullptr;
};

} // namespace qm::lang
