// Reader of a PyTorch weights file (pytorch_model.bin): a zip archive holding "<dir>/data.pkl",
// the pickled state dict, and one raw file "<dir>/data/<key>" per storage.
#pragma once

#include "common/translate/local/tensor_store.h"

namespace qm::translate::local {

// `max_bytes` bounds the storages the archive may announce, checked before anything is
// allocated for them: a compressed entry can claim far more than the file holds.
TensorStore read_torch_archive(const QString &path, uint64_t max_bytes);

} // namespace qm::translate::local
