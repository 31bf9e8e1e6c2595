#include "snbt/tree_builder.h"

#include "common/error.h"

namespace qm::snbt::formatter {

namespace {

void checkDepth(int depth)
{
    if (depth > MAX_DEPTH)
        throw Error(QStringLiteral("SNBT 文本嵌套超过 %1 层").arg(MAX_DEPTH));
}

// The value that a text or number token stands for.
Value scalar(const TokenElement &token)
{
    switch (token.type) {
    case Token::NUMBER: return Value::number(token.value);
    case Token::STRING: return Value::bareWord(token.value.toString());
    default: return Value::quoted(token.value.toString());
    }
}

bool isScalar(Token type)
{
    return type == Token::STRING || type == Token::STRING_IN_QUOTE || type == Token::NUMBER;
}

// The key that a token gives when a colon follows it.
QString keyOf(const TokenElement &token)
{
    if (token.type == Token::STRING_IN_QUOTE) {
        QString key;
        key.reserve(token.value.size() + 2);
        key.append(u'"');
        key.append(token.value);
        key.append(u'"');
        return key;
    }
    return token.value.toString();
}

} // namespace

Dict dict_iterator(TokenIterator &tokens, int depth)
{
    checkDepth(depth);
    Dict dict;
    // The key of the next entry is the token that stands just before its colon (the empty
    // text at the start). Kept as the token so that separators cost no string.
    const TokenElement *pending = nullptr;
    const auto pendingKey = [&pending] { return pending ? keyOf(*pending) : QString(); };
    while (const TokenElement *token = tokens.next()) {
        if (token->type == Token::END_DICT)
            break;
        if (token->type != Token::COLON) {
            pending = token;
            continue;
        }
        const TokenElement *value = tokens.next();
        if (!value)
            throw Error(QStringLiteral("SNBT 文本在冒号之后提前结束"));
        // Whatever follows the colon is used up; only a value makes an entry.
        if (value->type == Token::BEGIN_DICT)
            dict.set(pendingKey(), dict_iterator(tokens, depth + 1));
        else if (value->type == Token::BEGIN_LIST)
            dict.set(pendingKey(), list_iterator(tokens, depth + 1));
        else if (isScalar(value->type))
            dict.set(pendingKey(), scalar(*value));
        pending = token; // right after a colon step the key is ":"
    }
    return dict;
}

List list_iterator(TokenIterator &tokens, int depth)
{
    checkDepth(depth);
    List list;
    while (const TokenElement *token = tokens.next()) {
        switch (token->type) {
        case Token::END_LIST: return list;
        case Token::BEGIN_DICT: list.emplace_back(dict_iterator(tokens, depth + 1)); break;
        case Token::BEGIN_LIST: list.emplace_back(list_iterator(tokens, depth + 1)); break;
        default:
            if (isScalar(token->type))
                list.push_back(scalar(*token));
            break;
        }
    }
    return list;
}

std::optional<Value> build_tree(const TokenList &list)
{
    TokenIterator tokens(list);
    while (const TokenElement *token = tokens.next()) {
        if (token->type == Token::BEGIN_DICT)
            return Value(dict_iterator(tokens));
        if (token->type == Token::BEGIN_LIST)
            return Value(list_iterator(tokens));
    }
    return std::nullopt;
}

} // namespace qm::snbt::formatter
