#include "snbt/snbt.h"

#include "snbt/tokenizer.h"
#include "snbt/writer.h"

namespace qm::snbt {

std::optional<Value> loads(QStringView text)
{
    return formatter::build_tree(formatter::snbt_to_token_list(text));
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
