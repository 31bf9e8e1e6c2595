#include "common/sources/zip_handle.h"

#include <zip.h>

namespace qm::sources {

void ZipDiscard::operator()(zip *archive) const noexcept
{
    if (archive)
        zip_discard(archive);
}

} // namespace qm::sources
