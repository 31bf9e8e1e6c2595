// A reader for the pickle stream inside a PyTorch weights archive. It understands only what a
// saved state dict of tensors needs: dictionaries, tuples, lists, strings, numbers, the
// ordered-dict type, the tensor rebuild function and the storage types. Any other global,
// opcode or call is refused; nothing from the file is ever imported or executed.
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace qm::translate::local {

struct PickledTensor
{
    std::string name;
    std::string storage_key;   // file "data/<key>" in the archive
    QString dtype_name;        // safetensors-style name: F32, F16, BF16, I64, ...
    int64_t storage_elements = 0;
    int64_t offset = 0;        // in elements
    std::vector<int64_t> shape;
    std::vector<int64_t> stride;
};

// Parses the pickle; throws the load failure naming `file` on anything outside the subset.
std::vector<PickledTensor> read_state_dict_pickle(const QByteArray &bytes, const QString &file);

} // namespace qm::translate::local
