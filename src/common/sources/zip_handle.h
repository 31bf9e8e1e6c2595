// The one owner of an open libzip archive, shared by the reader and the writer: whatever way a
// function leaves, the archive is discarded (closed without writing anything). A writer that
// wants its changes on disk closes the archive itself and then releases the handle.
#pragma once

#include <QString>

#include <memory>

struct zip;

namespace qm::sources {

struct ZipDiscard
{
    void operator()(zip *archive) const noexcept;
};
using ZipHandle = std::unique_ptr<zip, ZipDiscard>;

// libzip's text for an error code (of zip_open) and for an open archive's last error.
QString zip_error_text(int code);
QString archive_error_text(zip *archive);

} // namespace qm::sources
