// The one owner of an open libzip archive, shared by the reader and the writer: whatever way a
// function leaves, the archive is discarded (closed without writing anything). A writer that
// wants its changes on disk closes the archive itself and then releases the handle.
#pragma once

#include <QString>

#include <memory>

struct zip;
struct zip_error;

namespace qm::sources {

struct ZipDiscard
{
    void operator()(zip *archive) const noexcept;
};
using ZipHandle = std::unique_ptr<zip, ZipDiscard>;

// libzip's errors in Chinese: for an error code (of zip_open), for a libzip error (the code
// and, for errors of the system, the system's reason) and for an open archive's last error.
// The common ones have a Chinese text of their own; any other keeps libzip's in brackets.
QString zip_error_text(int code);
QString zip_error_text(const zip_error *error);
QString archive_error_text(zip *archive);

} // namespace qm::sources
