/*
 * Sends an address to a replaceable function kept in a function-local static, or to the desktop
 * while that is empty.
 */
#include "url_opener.h"

#include <QDesktopServices>

namespace {
std::function<void(const QUrl &)> &opener()
{
    static std::function<void(const QUrl &)> f;
    return f;
}
} // namespace

void qm::open_url(const QUrl &url)
{
    if (opener())
        opener()(url);
    else
        QDesktopServices::openUrl(url);
}

void qm::set_url_opener(std::function<void(const QUrl &)> f)
{
    opener() = std::move(f);
}
