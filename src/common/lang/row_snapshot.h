// A consistent, read-only copy of a row list, taken in one step under the list's lock. It holds
// the list's chunks rather than copies of the rows; the list copies a chunk before it changes
// one that a snapshot still holds.
#pragma once

#include "common/lang/row_chunk.h"

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace qm::lang {

class RowList;

class RowSnapshot
{
public:
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Row;
        using difference_type = std::ptrdiff_t;
        using pointer = const Row *;
        using reference = const Row &;

        const_iterator() = default;
        reference operator*() const { return (*m_snapshot)[m_index]; }
        pointer operator->() const { return &(*m_snapshot)[m_index]; }
        const_iterator &operator++()
        {
            ++m_index;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator before = *this;
            ++m_index;
            return before;
        }
        bool operator==(const const_iterator &other) const = default;

    private:
        friend class RowSnapshot;
        const_iterator(const RowSnapshot *snapshot, qsizetype index) : m_snapshot(snapshot), m_index(index) {}
        const RowSnapshot *m_snapshot = nullptr;
        qsizetype m_index = 0;
    };

    RowSnapshot() = default;

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    // Unchecked, as QVector's operator[]: index must be in [0, size()).
    const Row &operator[](qsizetype index) const
    {
        return m_chunks[std::size_t(index / kRowsPerChunk)].rows()[std::size_t(index % kRowsPerChunk)];
    }

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, m_size}; }

private:
    friend class RowList;
    RowSnapshot(std::vector<RowChunk> chunks, qsizetype size) : m_chunks(std::move(chunks)), m_size(size) {}

    std::vector<RowChunk> m_chunks;
    qsizetype m_size = 0;
};

} // namespace qm::lang
