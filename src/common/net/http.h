// The one HTTP client of the program (translation back ends, update check). Each call makes its
// network access object and event loop on the calling thread, so it works on any thread, and
// blocks until the reply is in, the request time-out passes or the caller's deadline comes.
// Every query value is percent-encoded, TLS peers are verified, redirects are not followed and
// a reply body is capped. Failures throw qm::Error with our own wording and never carry the
// address, the query or the headers (they may hold keys and tokens); a deadline that runs out
// throws qm::translate::TimeoutError.
#pragma once

#include "common/translate/deadline.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

namespace qm::net {

struct HttpResponse
{
    int status = 0; // the HTTP status code; any status counts as an answer
    QByteArray body;
};

using Query = QList<QPair<QString, QString>>;
using Headers = QList<QPair<QByteArray, QByteArray>>;

// Largest reply body accepted; a longer one fails the call.
inline constexpr qint64 kMaxReplyBytes = 8 * 1024 * 1024;

HttpResponse http_get(const QUrl &url, const Query &query, int timeout_ms,
                      const qm::translate::Deadline &deadline = qm::translate::Deadline::never());

// POSTs body as "application/json" unless headers name another Content-Type.
HttpResponse http_post_json(const QUrl &url, const Query &query, const Headers &headers,
                            const QByteArray &body, int timeout_ms,
                            const qm::translate::Deadline &deadline = qm::translate::Deadline::never());

// "name=value&..." with every name and value percent-encoded (all but letters, digits and
// "-._~"), so that "+", "&", "=" and "/" in a value arrive as they are.
QByteArray encode_query(const Query &query);

} // namespace qm::net
