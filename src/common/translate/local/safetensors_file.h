// Reader of the safetensors format: an 8-byte little-endian header length, a JSON header
// that names each tensor's type, shape and byte range, then the raw data. The file is
// mapped, so float32 weights are used in place without a copy.
#pragma once

#include "common/translate/local/tensor_store.h"

namespace qm::translate::local {

TensorStore read_safetensors(const QString &path);

} // namespace qm::translate::local
