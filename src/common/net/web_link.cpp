/*
 * Parses trimmed text strictly, so malformed addresses are rejected instead of repaired, then
 * requires http or https and a host.
 */
#include "common/net/web_link.h"

namespace qm::net {

std::optional<QUrl> web_link(const QString &text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        return std::nullopt;
    return url;
}

} // namespace qm::net
