#include "common/sources/zip_handle.h"

#include <zip.h>

namespace qm::sources {

void ZipDiscard::operator()(zip *archive) const noexcept
{
    if (archive)
        zip_discard(archive);
}

QString zip_error_text(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

QString archive_error_text(zip *archive)
{
    return QString::fromUtf8(zip_error_strerror(zip_get_error(archive)));
}

} // namespace qm::sources
