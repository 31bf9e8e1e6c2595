#include "snbt/tree_builder.h"

#include "common/error.h"
#include "snbt/writer.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <vector>

namespace qm::snbt::formatter {

namespace {

// Quest files repeat the same keys, small numbers and bare words thousands of times. One
// shared copy of each (Qt's strings are shared until written) saves most allocations. The
// cache is direct-mapped: a slot holds the last text made for characters that hash to it.
// `Form` tells apart the different texts made from the same characters (a key, a number).
class TextCache
{
public:
    enum class Form : unsigned char { None, Key, QuotedKey, Number, Word };

    template<typename Make>
    QString get(Form form, QStringView chars, Make make)
    {
        if (chars.size() > kLongest)
            return make(chars);
        if (m_slots.empty())
            m_slots.resize(kSlots);
        Slot &slot = m_slots[hash(form, chars) & (kSlots - 1)];
        if (slot.form == form && slot.chars == chars)
            return slot.text;
        slot.text = make(chars);
        slot.chars = chars;
        slot.form = form;
        return slot.text;
    }

private:
    static constexpr qsizetype kLongest = 24;
    static constexpr std::size_t kSlots = 1024;

    static std::size_t hash(Form form, QStringView chars)
    {
        std::size_t h = 14695981039346656037ull ^ static_cast<std::size_t>(form);
        for (const QChar c : chars)
            h = (h ^ c.unicode()) * 1099511628211ull;
        return h ^ (h >> 29);
    }

    struct Slot
    {
        QStringView chars; // into the text being read, which outlives the cache
        QString text;
        Form form = Form::None;
    };
    std::vector<Slot> m_slots; // made on first use: most dictionaries of a file share it
};

QString plain(QStringView chars)
{
    return chars.toString();
}

QString marked(QStringView chars)
{
    QString text;
    text.reserve(NUMBER_MARKER.size() + chars.size());
    text.append(NUMBER_MARKER);
    text.append(chars);
    return text;
}

QString wrapped(QStringView chars)
{
    QString key;
    key.reserve(chars.size() + 2);
    key.append(u'"');
    key.append(chars);
    key.append(u'"');
    return key;
}

// The other way the reader may hold a key of the same meaning: a bare key quoted (quotes and
// backslashes escaped, as the writer quotes a key), a quoted key bare. A quoted key whose
// escapes are not just \" and \\ has no bare spelling: a null text.
QString otherSpelling(const QString &key)
{
    if (!is_quoted_key(key))
        return quoted(key);
    QString bare(QLatin1String(""));
    for (int i = 1; i + 1 < key.size(); ++i) {
        QChar c = key[i];
        if (c == u'\\') {
            if (++i + 1 >= key.size())
                return QString();
            c = key[i];
            if (c != u'"' && c != u'\\')
                return QString();
        }
        bare += c;
    }
    return bare;
}

bool isScalar(Token type)
{
    return type == Token::STRING || type == Token::STRING_IN_QUOTE || type == Token::NUMBER;
}

class TreeBuilder
{
public:
    explicit TreeBuilder(TokenIterator &tokens) : m_tokens(tokens) {}

    Dict dict(int depth)
    {
        checkDepth(depth);
        std::vector<DictEntry> &entries = scratch(m_dictScratch, depth);
        // The key of the next entry is the token that stands just before its colon (the empty
        // text at the start). Kept as the token so that separators cost no string.
        // A copy: a token taken from a live tokenizer does not outlive the next one.
        TokenElement pending;
        while (const TokenElement *token = m_tokens.next()) {
            if (token->type == Token::END_DICT)
                break;
            if (token->type != Token::COLON) {
                pending = *token;
                continue;
            }
            const TokenElement colon = *token;
            const TokenElement *value = m_tokens.next();
            if (!value)
                throw Error(QStringLiteral("SNBT 文本在冒号之后提前结束"));
            // Whatever follows the colon is used up; only a value makes an entry.
            if (value->type == Token::BEGIN_DICT)
                entries.emplace_back(key(pending), this->dict(depth + 1));
            else if (value->type == Token::BEGIN_LIST)
                entries.emplace_back(key(pending), list(depth + 1));
            else if (isScalar(value->type))
                entries.emplace_back(key(pending), scalar(*value));
            pending = colon; // right after a colon step the key is ":"
        }
        // Gathered first so that the dictionary is allocated once, at its size. A key read
        // again is one key, whichever way it was spelled (`a` and "a", or no key and ""): it
        // keeps its first place and spelling and takes the later value. Only a dictionary with
        // a quoted key can hold two spellings of one key.
        const bool quotedKeys = std::any_of(entries.begin(), entries.end(),
                                            [](const DictEntry &entry) { return is_quoted_key(entry.key()); });
        Dict dict;
        dict.reserve(entries.size());
        for (DictEntry &entry : entries) {
            if (quotedKeys && !dict.contains(entry.key())) {
                const QString other = otherSpelling(entry.key());
                if (!other.isNull() && dict.contains(other)) {
                    dict.set(other, std::move(entry.value));
                    continue;
                }
            }
            dict.set(entry.key(), std::move(entry.value));
        }
        entries.clear();
        return dict;
    }

    List list(int depth)
    {
        checkDepth(depth);
        List &elements = scratch(m_listScratch, depth);
        while (const TokenElement *token = m_tokens.next()) {
            if (token->type == Token::END_LIST)
                break;
            if (token->type == Token::BEGIN_DICT)
                elements.emplace_back(dict(depth + 1));
            else if (token->type == Token::BEGIN_LIST)
                elements.emplace_back(this->list(depth + 1));
            else if (isScalar(token->type))
                elements.push_back(scalar(*token));
        }
        List list(std::make_move_iterator(elements.begin()),
                  std::make_move_iterator(elements.end()));
        elements.clear();
        return list;
    }

private:
    template<typename Level>
    static Level &scratch(std::deque<Level> &levels, int depth)
    {
        const auto at = static_cast<std::size_t>(depth);
        if (levels.size() <= at)
            levels.resize(at + 1);
        return levels[at];
    }

    static void checkDepth(int depth)
    {
        if (depth > MAX_DEPTH)
            throw Error(QStringLiteral("SNBT 文本嵌套超过 %1 层").arg(MAX_DEPTH));
    }

    // The key that a token gives when a colon follows it: a quoted text keeps its quotes, a
    // number loses its marker.
    QString key(const TokenElement &token)
    {
        if (token.type == Token::EMPTY) // no token before the colon
            return QString();
        if (token.type == Token::STRING_IN_QUOTE)
            return m_cache.get(TextCache::Form::QuotedKey, token.value(), wrapped);
        return m_cache.get(TextCache::Form::Key, token.value(), plain);
    }

    Value scalar(const TokenElement &token)
    {
        switch (token.type) {
        case Token::NUMBER:
            return Value(Text{m_cache.get(TextCache::Form::Number, token.value(), marked), false});
        case Token::STRING:
            return Value(Text{m_cache.get(TextCache::Form::Word, token.value(), plain), true});
        default: return Value::quoted(token.value().toString());
        }
    }

    TokenIterator &m_tokens;
    // Per nesting level, what the open dictionary or list has gathered so far; kept between
    // values so that their capacity is reused. A deque, since growing it keeps the levels
    // that are open in place.
    std::deque<std::vector<DictEntry>> m_dictScratch;
    std::deque<List> m_listScratch;
    TextCache m_cache;
};

} // namespace

Dict dict_iterator(TokenIterator &tokens, int depth)
{
    return TreeBuilder(tokens).dict(depth);
}

List list_iterator(TokenIterator &tokens, int depth)
{
    return TreeBuilder(tokens).list(depth);
}

std::optional<Value> build_tree(TokenIterator &tokens)
{
    while (const TokenElement *token = tokens.next()) {
        if (token->type == Token::BEGIN_DICT)
            return Value(TreeBuilder(tokens).dict(1));
        if (token->type == Token::BEGIN_LIST)
            return Value(TreeBuilder(tokens).list(1));
    }
    return std::nullopt;
}

} // namespace qm::snbt::formatter
