// The prompt of the chat-completions back end: a fixed instruction, the glossary terms found in
// the text as hints, and the text, written as an indented JSON object.
#pragma once

#include "common/glossary/aca.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace qm::translate {

// The list as Python's repr() writes a list of texts: "['a', \"b'c\"]".
QString python_list_repr(const QStringList &items);

// One "term:['rendering', ...]" line per hit, joined by line feeds.
QString terms_lines(const std::vector<qm::glossary::Hit> &hits);

// The prompt for text given the glossary hits of its lower-cased form.
QString build_prompt(const QString &text, const std::vector<qm::glossary::Hit> &hits);

} // namespace qm::translate
