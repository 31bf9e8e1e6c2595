#include "snbt/snbt.h"

#include "snbt/tokenizer.h"
#include "snbt/writer.h"

namespace qm::snbt {

std::optional<Value> loads(QStringView text)
{
    using namespace formatter;
    QString owned;
    Tokenizer tokenizer(prepare(text, owned));
    // Tokens are made as the builders ask for them, which gives the same tree as tokenizing
    // the whole text first without holding millions of tokens in memory.
    TokenIterator tokens(tokenizer);
    std::optional<Value> tree = build_tree(tokens);
    tokens.drain(); // what follows the value is ignored, but a text that cannot be tokenized fails
    return tree;
}

std::optional<Value> load(QTextStream &stream)
{
    return loads(stream.readAll());
}

QString dumps(const Value &value, int indent)
{
    return formatter::dumps(value, indent);
}

void dump(const Value &value, QTextStream &stream)
{
    stream << dumps(value);
}

} // namespace qm::snbt
