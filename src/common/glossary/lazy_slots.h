// Values made on first use, one slot per index, kept for the owner's life and filled without a
// lock: the first thread to publish a value at an index wins. The cells come in blocks made when
// one of their indices is first published, so that a glossary of hundreds of thousands of
// entries costs nothing at start-up for the few that a run looks at.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>

namespace qm::glossary {

template <typename T>
class LazySlots
{
public:
    explicit LazySlots(std::size_t count)
        : m_blocks((count + kBlock - 1) / kBlock), m_block(new std::atomic<Block *>[m_blocks]())
    {
    }
    ~LazySlots()
    {
        if (!m_block)
            return;
        for (std::size_t b = 0; b < m_blocks; ++b) {
            Block *block = m_block[b].load(std::memory_order_relaxed);
            if (!block)
                continue;
            for (std::atomic<const T *> &slot : block->cells)
                delete slot.load(std::memory_order_relaxed);
            delete block;
        }
    }
    LazySlots(LazySlots &&) noexcept = default;
    LazySlots &operator=(LazySlots &&) = delete;

    // The value published at i, or nullptr.
    const T *get(std::size_t i) const
    {
        const Block *block = m_block[i / kBlock].load(std::memory_order_acquire);
        return block ? block->cells[i % kBlock].load(std::memory_order_acquire) : nullptr;
    }

    // Publishes `made` at i unless another thread was first; the value that stands there.
    const T *publish(std::size_t i, std::unique_ptr<T> made) const
    {
        std::atomic<const T *> &slot = block_of(i).cells[i % kBlock];
        const T *expected = nullptr;
        if (slot.compare_exchange_strong(expected, made.get(), std::memory_order_acq_rel, std::memory_order_acquire))
            return made.release();
        return expected;
    }

private:
    static constexpr std::size_t kBlock = 1024;
    struct Block
    {
        std::atomic<const T *> cells[kBlock] = {};
    };

    Block &block_of(std::size_t i) const
    {
        std::atomic<Block *> &at = m_block[i / kBlock];
        if (Block *block = at.load(std::memory_order_acquire))
            return *block;
        auto made = std::make_unique<Block>();
        Block *expected = nullptr;
        if (at.compare_exchange_strong(expected, made.get(), std::memory_order_acq_rel, std::memory_order_acquire))
            return *made.release();
        return *expected;
    }

    std::size_t m_blocks;
    std::unique_ptr<std::atomic<Block *>[]> m_block;
};

} // namespace qm::glossary
