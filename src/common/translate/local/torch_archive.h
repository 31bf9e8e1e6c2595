// Reader of a PyTorch weights file (pytorch_model.bin): a zip archive holding "<dir>/data.pkl",
// the pickled state dict, and one raw file "<dir>/data/<key>" per storage.
#pragma once

#include "common/translate/local/tensor_store.h"

namespace qm::translate::local {

TensorStore read_torch_archive(const QString &path);

} // namespace qm::translate::local
