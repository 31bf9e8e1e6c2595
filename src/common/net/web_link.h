// Addresses that come from outside (the update reply's link) and may be handed to the desktop's
// browser: only a well-formed http or https address with a host.
#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace qm::net {

// The address when `text` is a valid http(s) URL with a host; none for anything else (file:,
// javascript:, relative or malformed text, the empty text).
std::optional<QUrl> web_link(const QString &text);

} // namespace qm::net
