// Makes a glossary image from entries in memory. The build-time converter uses it for the
// shipped glossary; tests use it for small hand-made glossaries.
#pragma once

#include "common/glossary/terms.h"

#include <QByteArray>

#include <vector>

namespace qm::glossary {

// The image of entries (keys distinct, in the order given). Throws qm::Error on a repeated
// key or a glossary too large for the image's 32-bit offsets.
QByteArray build_image(const std::vector<Entry> &entries);

} // namespace qm::glossary
