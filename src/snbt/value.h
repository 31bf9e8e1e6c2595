// The SNBT tree: what the reader (snbt.h `loads`) gives and the writer (`dumps`) takes.
//
// A value is a dictionary, a list or a text; there are no booleans, numbers or nulls of
// their own. Everything scalar is a `Text`:
//  - a quoted text holds the characters between its quotes exactly as written, escapes
//    included: the input "a \"b\"" is held as  a \"b\"  (backslashes kept). A text read in
//    single quotes is held as the double-quoted text with the same meaning.
//  - a bare word (true, false, a name, the array header I;) is held with `bare` set, so that
//    the writer puts it back without quotes and the game still reads `hidden: true` as a flag.
//  - a number is the marker "$number$" followed by its characters as written ("$number$4L",
//    "$number$-2.5"). Any text that begins with the marker is written as a number.
// Texts that the program itself puts in (a localisation key in braces, a translation) are
// quoted: `Value::quoted(...)` or `Value::setText(...)`.
//
// A dictionary keeps its keys in the order in which they first occur; storing under a known
// key replaces its value in place. Keys are texts as the reader holds them: a quoted key keeps
// its double quotes (the key of  "odd key": 1  is nine characters long), a number-like key
// has no marker.
//
// The tree belongs to its caller, who may change it in place. Trees that the reader makes are
// nested at most `MAX_DEPTH` levels deep (tree_builder.h); copying, comparing, destroying and
// writing a tree recurse once per level.
#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <memory>
#include <variant>
#include <vector>

namespace qm::snbt {

// The prefix that marks a text as a number.
inline constexpr QStringView NUMBER_MARKER = u"$number$";

class Value;
class DictEntry;

using List = std::vector<Value>;

struct Text
{
    QString value;     // as held (see above): escapes as written, numbers with their marker
    bool bare = false; // read as a bare word: written back without quotes

    bool isNumber() const { return value.startsWith(NUMBER_MARKER); }
    // The characters of a number as written, without the marker (the whole text otherwise).
    QStringView numberChars() const;

    friend bool operator==(const Text &, const Text &) = default;
};

// An ordered map from key text to value. Lookups are by hash once a dictionary has more
// than a handful of keys, so files with very wide dictionaries stay linear.
class Dict
{
public:
    using iterator = std::vector<DictEntry>::iterator;
    using const_iterator = std::vector<DictEntry>::const_iterator;

    Dict();
    Dict(const Dict &other);
    Dict(Dict &&other) noexcept;
    Dict &operator=(const Dict &other);
    Dict &operator=(Dict &&other) noexcept;
    ~Dict();

    std::size_t size() const;
    bool empty() const;
    void reserve(std::size_t entries);

    // Entries in order. The value of an entry may be changed in place; its key may not.
    iterator begin();
    iterator end();
    const_iterator begin() const;
    const_iterator end() const;
    DictEntry &at(std::size_t position);
    const DictEntry &at(std::size_t position) const;

    // The value stored under `key` (exactly as held, quotes included), or nullptr.
    Value *find(const QString &key);
    const Value *find(const QString &key) const;
    bool contains(const QString &key) const { return find(key) != nullptr; }

    // Stores `value` under `key`: a new key goes to the end, a known key keeps its place and
    // takes the new value. Returns the stored value (valid until the dictionary next changes).
    Value &set(const QString &key, Value value);

    friend bool operator==(const Dict &a, const Dict &b);

private:
    std::ptrdiff_t position(const QString &key) const;
    void index(std::size_t position);

    std::vector<DictEntry> m_entries;
    // Key to position; built once the dictionary outgrows a short linear scan.
    std::unique_ptr<QHash<QString, std::size_t>> m_index;
};

class Value
{
public:
    enum class Kind { Text, List, Dict };

    // An empty quoted text.
    Value() = default;
    Value(Text text) : m_data(std::move(text)) {}
    Value(List list) : m_data(std::move(list)) {}
    Value(Dict dict) : m_data(std::move(dict)) {}

    static Value quoted(QString text) { return Value(Text{std::move(text), false}); }
    static Value bareWord(QString word) { return Value(Text{std::move(word), true}); }
    // `chars` as written in the file, for example "4L" or "-1.5".
    static Value number(QStringView chars);

    Kind kind() const { return static_cast<Kind>(m_data.index()); }
    bool isText() const { return kind() == Kind::Text; }
    bool isList() const { return kind() == Kind::List; }
    bool isDict() const { return kind() == Kind::Dict; }

    // The value as the given kind, or nullptr when it is of another kind.
    Text *asText() { return std::get_if<Text>(&m_data); }
    const Text *asText() const { return std::get_if<Text>(&m_data); }
    List *asList() { return std::get_if<List>(&m_data); }
    const List *asList() const { return std::get_if<List>(&m_data); }
    Dict *asDict() { return std::get_if<Dict>(&m_data); }
    const Dict *asDict() const { return std::get_if<Dict>(&m_data); }

    // The value as the given kind; throws std::bad_variant_access when it is of another kind.
    Text &text() { return std::get<Text>(m_data); }
    const Text &text() const { return std::get<Text>(m_data); }
    List &list() { return std::get<List>(m_data); }
    const List &list() const { return std::get<List>(m_data); }
    Dict &dict() { return std::get<Dict>(m_data); }
    const Dict &dict() const { return std::get<Dict>(m_data); }

    // Makes this value a quoted text (what the program puts into a tree is always quoted).
    void setText(QString text) { m_data = Text{std::move(text), false}; }

    friend bool operator==(const Value &a, const Value &b) { return a.m_data == b.m_data; }

private:
    std::variant<Text, List, Dict> m_data;
};

class DictEntry
{
public:
    DictEntry(QString key, Value value) : value(std::move(value)), m_key(std::move(key)) {}

    const QString &key() const { return m_key; }
    Value value;

    friend bool operator==(const DictEntry &a, const DictEntry &b)
    {
        return a.m_key == b.m_key && a.value == b.value;
    }

private:
    QString m_key;
};

inline std::size_t Dict::size() const { return m_entries.size(); }
inline bool Dict::empty() const { return m_entries.empty(); }
inline Dict::iterator Dict::begin() { return m_entries.begin(); }
inline Dict::iterator Dict::end() { return m_entries.end(); }
inline Dict::const_iterator Dict::begin() const { return m_entries.begin(); }
inline Dict::const_iterator Dict::end() const { return m_entries.end(); }
inline DictEntry &Dict::at(std::size_t position) { return m_entries.at(position); }
inline const DictEntry &Dict::at(std::size_t position) const { return m_entries.at(position); }

} // namespace qm::snbt
