// The built-in English-to-Chinese glossary: keys in their stored order, each with its list
// of renderings. The data is a compact image made at build time and linked into the
// program; the texts handed out point straight into it (nothing is copied at start-up).
#pragma once

#include "common/glossary/lazy_slots.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <iterator>
#include <memory>
#include <optional>

namespace qm::glossary {

class Image;

// One glossary entry as its readers see it.
struct Entry
{
    QString key;
    QStringList renderings;
};

class Terms
{
public:
    // A glossary over a validated image (the built-in one, or one made by a test). The texts
    // it hands out point into the image: they stay valid while the image lives.
    explicit Terms(std::shared_ptr<const Image> image);
    ~Terms();
    Terms(Terms &&) noexcept;
    Terms &operator=(Terms &&) = delete;
    Terms(const Terms &) = delete;
    Terms &operator=(const Terms &) = delete;

    qsizetype size() const;
    bool empty() const { return size() == 0; }

    // Entry i in stored order, 0 <= i < size().
    QString key(qsizetype i) const;
    QStringList renderings(qsizetype i) const;
    Entry entry(qsizetype i) const { return {key(i), renderings(i)}; }

    // Exact lookup (letter case and blanks count): the entry's position, or -1.
    qsizetype index_of(const QString &key) const;
    bool contains(const QString &key) const { return index_of(key) >= 0; }
    std::optional<QStringList> value(const QString &key) const;

    // Iteration over the entries in stored order.
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Entry;

        const_iterator() = default;
        Entry operator*() const { return m_terms->entry(m_index); }
        const_iterator &operator++()
        {
            ++m_index;
            return *this;
        }
        const_iterator operator++(int)
        {
            const_iterator old = *this;
            ++m_index;
            return old;
        }
        qsizetype index() const { return m_index; }
        bool operator==(const const_iterator &other) const { return m_index == other.m_index; }
        bool operator!=(const const_iterator &other) const { return m_index != other.m_index; }

    private:
        friend class Terms;
        const_iterator(const Terms *terms, qsizetype index) : m_terms(terms), m_index(index) {}
        const Terms *m_terms = nullptr;
        qsizetype m_index = 0;
    };
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

    const Image &image() const { return *m_image; }

private:
    std::shared_ptr<const Image> m_image;
    // Each entry's list of renderings, made on first use and then handed out as shared
    // copies (no allocation), so that frequent lookups such as the matcher's stay cheap.
    // Filled without a lock: the first thread to publish a list wins.
    std::unique_ptr<LazySlots<QStringList>> m_lists;
};

// The program's glossary. The first call checks the header of the built-in image (one that is
// not this program's throws qm::Error); start-up makes that call before any window or worker
// exists.
const Terms &TERMS();

} // namespace qm::glossary
