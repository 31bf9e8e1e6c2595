// The SNBT writer: one layout, one entry or element per line, nesting shown by tabs.
//  - a dictionary: "{", one line per entry (key as held, ": ", value), "}"; empty: "{ }"; a
//    key that would not read back as it is held (empty, or holding ":") is written quoted;
//  - a list: "[", one line per element, "]"; empty: "[ ]"; a list of one text on one line
//    ("[5]", "[\"x\"]"); a typed array opens with its header ("[I;", "[B;", "[L;") and one
//    that holds nothing but its header is "[I; ]";
//  - a number without its marker, a bare word as it was read, every other text in double
//    quotes. Nothing is escaped: quoted texts hold their escapes as written. A text marked
//    bare or as a number that would not read back as one word or number (an empty word, a
//    word with a blank, the marker alone) is written in double quotes as it is held, so that
//    no entry is lost.
// Every line ends with a newline, the text too; no commas are written.
#pragma once

#include "snbt/value.h"

#include <QString>

namespace qm::snbt {

// The longest text, in UTF-16 units, that the writer makes (256 MB). Every element line is
// indented by its nesting level, so a small hostile file nested hundreds of levels deep would
// otherwise be written as gigabytes of tabs; quest files write to a few million units.
inline constexpr qsizetype MAX_WRITTEN_SIZE = qsizetype(1) << 27;

} // namespace qm::snbt

namespace qm::snbt::formatter {

// The text of `value` standing at nesting level `indent` (a count of tabs).
// Throws qm::Error, before anything is allocated, when it would be longer than MAX_WRITTEN_SIZE.
QString dumps(const Value &value, int indent = 0);

// `text` in double quotes, its quotes and backslashes escaped: how the writer writes a key or
// a word that would not read back as it is held.
QString quoted(const QString &text);
// True for a key held with its quotes (the reader keeps them: "\"a b\"").
bool is_quoted_key(const QString &key);

// A key as the writer writes it: as held, or quoted when the reader could not take it back so.
// What the reader then holds for it is this text.
QString written_key(const QString &key);

// The form of one value at level `indent`, as it follows "key: " or an element's tabs,
// ended by a newline. Throws as `dumps` does.
QString type_return(const Value &value, int indent);

} // namespace qm::snbt::formatter
