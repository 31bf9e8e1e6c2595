/*
 * Prints a tree on one line by walking it recursively and appending to a single string. Entries
 * and elements come out in stored order, so two dictionaries that differ only in order give
 * different notations.
 */
#include "tree_notation.h"

namespace qm::snbt::test {

namespace {

void append(std::string &out, const Value &value)
{
    if (const Dict *dict = value.asDict()) {
        out += '{';
        bool first = true;
        for (const DictEntry &entry : *dict) {
            if (!first)
                out += ", ";
            first = false;
            // Printed as held, so a quoted key shows its own quote marks.
            out += entry.key().toStdString();
            out += '=';
            append(out, entry.value);
        }
        out += '}';
    } else if (const List *list = value.asList()) {
        out += '[';
        for (std::size_t i = 0; i < list->size(); ++i) {
            if (i > 0)
                out += ", ";
            append(out, (*list)[i]);
        }
        out += ']';
    } else {
        const Text &text = value.text();
        // Tested before the other kinds so that the number marker is replaced by # and does not
        // show up in the notation.
        if (text.isNumber())
            out += '#' + text.numberChars().toString().toStdString();
        else if (text.bare)
            out += text.value.toStdString();
        else
            out += '"' + text.value.toStdString() + '"';
    }
}

} // namespace

std::string describe(const Value &value)
{
    std::string out;
    append(out, value);
    return out;
}

std::string describe(const std::optional<Value> &value)
{
    return value ? describe(*value) : std::string("none");
}

} // namespace qm::snbt::test
