// The one owner of an open libzip archive, shared by the reader and the writer: whatever way a
// function leaves, the archive is discarded (closed without writing anything). A writer that
// wants its changes on disk closes the archive itself and then releases the handle.
#pragma once

#include <memory>

struct zip;

namespace qm::sources {

struct ZipDiscard
{
    void operator()(zip *archive) const noexcept;
};
using ZipHandle = std::unique_ptr<zip, ZipDiscard>;

} // namespace qm::sources
