// The SNBT codec: FTB Quests' SNBT text to the tree of snbt/value.h and back.
//
//   std::optional<Value> tree = qm::snbt::loads(text);   // a Dict, a List, or no value
//   QString again = qm::snbt::dumps(*tree);
//
// Reading understands the structure only: newline- and comma-separated entries read alike,
// text before the first "{" or "[" and after the end of that value is ignored, anything left
// open is closed at the end of the text. Numbers keep their characters, quoted texts their
// escapes, bare words stay bare, so that a file read and written again changes only in its
// layout (see snbt/writer.h). Reading fails (qm::Error) only when a colon is the last token,
// a backslash is the last character inside a quoted text, or nesting exceeds MAX_DEPTH.
//
// All functions keep no state between calls and may run on several threads at once.
#pragma once

#include "snbt/tree_builder.h"
#include "snbt/value.h"
#include "snbt/writer.h"

#include <QString>
#include <QStringView>
#include <QTextStream>

#include <optional>

namespace qm::snbt {

// Reads a whole SNBT document.
std::optional<Value> loads(QStringView text);

// Reads an open text stream to its end (decoded with the stream's codec) as `loads` does.
std::optional<Value> load(QTextStream &stream);

// Writes a dictionary or list standing at nesting level `indent` (0 for a whole document).
// Throws qm::Error when the text would exceed MAX_WRITTEN_SIZE (snbt/writer.h).
QString dumps(const Value &value, int indent = 0);

// Writes `dumps(value)` to an open text stream.
void dump(const Value &value, QTextStream &stream);

} // namespace qm::snbt
