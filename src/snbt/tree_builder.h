// Builds the SNBT tree from a token list: the dictionary and list builders.
#pragma once

#include "snbt/tokenizer.h"
#include "snbt/value.h"

#include <optional>

namespace qm::snbt {

// The deepest nesting of dictionaries and lists that the reader accepts. Quest files nest a
// dozen levels; the limit keeps hostile files from exhausting the stack.
inline constexpr int MAX_DEPTH = 512;

} // namespace qm::snbt

namespace qm::snbt::formatter {

// Builds a dictionary from tokens that follow a "{", up to its "}" or the end of the tokens.
// `depth` is the nesting level of the new dictionary (1 for the top value).
// Throws qm::Error when a colon is the last token or nesting exceeds MAX_DEPTH.
Dict dict_iterator(TokenIterator &tokens, int depth = 1);

// Builds a list from tokens that follow a "[", up to its "]" or the end of the tokens.
List list_iterator(TokenIterator &tokens, int depth = 1);

// The first dictionary or list that the tokens hold, or no value when they hold no "{" or
// "[". Tokens after the end of that value are left in `tokens`.
std::optional<Value> build_tree(TokenIterator &tokens);

} // namespace qm::snbt::formatter
