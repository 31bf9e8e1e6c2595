/*
 * Keeps dictionary entries in a vector in the order they were added, with an optional hash from
 * key to position beside it. Storing looks the key up first, then either overwrites the value in
 * place or appends an entry and records its position. Appending moves no earlier entry to another
 * position, so recorded positions stay right.
 */
#include "snbt/value.h"

namespace qm::snbt {

namespace {
// Up to this many keys a linear scan beats hashing, and most quest dictionaries are this small.
constexpr std::size_t kLinearScanLimit = 16;
} // namespace

QStringView Text::numberChars() const
{
    QStringView all(value);
    // For "$number$4L" this is a view of "4L" inside the held string, not a copy.
    return isNumber() ? all.mid(NUMBER_MARKER.size()) : all;
}

Value Value::number(QStringView chars)
{
    QString text;
    text.reserve(NUMBER_MARKER.size() + chars.size());
    text.append(NUMBER_MARKER);
    text.append(chars);
    return Value(Text{std::move(text), false});
}

Dict::Dict() = default;
Dict::Dict(Dict &&other) noexcept = default;
Dict &Dict::operator=(Dict &&other) noexcept = default;
Dict::~Dict() = default;

Dict::Dict(const Dict &other) : m_entries(other.m_entries)
{
    // The index holds positions, not pointers, so a plain copy of it fits the copied entries.
    if (other.m_index)
        m_index = std::make_unique<QHash<QString, std::size_t>>(*other.m_index);
}

Dict &Dict::operator=(const Dict &other)
{
    if (this != &other) {
        // Copied aside first, so that a copy that throws leaves this dictionary unchanged.
        Dict copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void Dict::reserve(std::size_t entries)
{
    m_entries.reserve(entries);
}

std::ptrdiff_t Dict::position(const QString &key) const
{
    if (m_index) {
        const auto it = m_index->constFind(key);
        return it == m_index->constEnd() ? -1 : static_cast<std::ptrdiff_t>(*it);
    }
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].key() == key)
            return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

void Dict::index(std::size_t position)
{
    if (m_index) {
        m_index->insert(m_entries[position].key(), position);
        return;
    }
    // The 17th entry is the first to get past this, and the index is then built over all 17.
    if (m_entries.size() <= kLinearScanLimit)
        return;
    m_index = std::make_unique<QHash<QString, std::size_t>>();
    m_index->reserve(static_cast<int>(m_entries.size() * 2));
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_index->insert(m_entries[i].key(), i);
}

Value *Dict::find(const QString &key)
{
    const auto at = position(key);
    return at < 0 ? nullptr : &m_entries[static_cast<std::size_t>(at)].value;
}

const Value *Dict::find(const QString &key) const
{
    const auto at = position(key);
    return at < 0 ? nullptr : &m_entries[static_cast<std::size_t>(at)].value;
}

Value &Dict::set(const QString &key, Value value)
{
    const auto at = position(key);
    if (at >= 0) {
        Value &stored = m_entries[static_cast<std::size_t>(at)].value;
        stored = std::move(value);
        return stored;
    }
    m_entries.emplace_back(key, std::move(value));
    // Runs after the append, since it reads the key back from the entries.
    index(m_entries.size() - 1);
    return m_entries.back().value;
}

bool operator==(const Dict &a, const Dict &b)
{
    // Order counts: the same pairs in another order compare unequal.
    return a.m_entries == b.m_entries;
}

} // namespace qm::snbt
