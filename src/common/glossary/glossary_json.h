// Reads the glossary's JSON source: one object mapping each English key to the list of its
// renderings. Used by the build-time converter; any other shape is refused with a message.
#pragma once

#include "common/glossary/terms.h"

#include <QByteArray>

#include <vector>

namespace qm::glossary {

// The entries of the JSON text utf8, in the object's order. A key that occurs twice keeps
// its first place and takes its last value. Throws qm::Error when the text is not strict
// UTF-8 JSON, starts with a byte-order mark, is not an object, or has a value that is not a
// list of texts.
std::vector<Entry> parse_glossary_json(const QByteArray &utf8);

} // namespace qm::glossary
