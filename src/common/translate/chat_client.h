// A small client of an OpenAI-compatible chat-completions service on our HTTP helper:
// POST <base>/chat/completions with a Bearer key, one JSON body, one reply.
#pragma once

#include "common/translate/deadline.h"

#include <QList>
#include <QString>
#include <QUrl>

namespace qm::translate {

struct ChatMessage
{
    QString role;
    QString content;
};

class ChatClient
{
public:
    // The organisation goes out as a header only when it is a real value (not empty and not the
    // settings' placeholder). Throws qm::Error for an unusable address or a key that cannot be a
    // header value.
    ChatClient(const QString &base_url, const QString &organization, const QString &api_key, int timeout_ms);

    // The content of the first choice's message, unchanged. Throws qm::Error for a failed
    // request, an error status, or a reply without that content; TimeoutError at the deadline.
    QString create_completion(const QString &model, const QList<ChatMessage> &messages,
                              const Deadline &deadline = Deadline::never()) const;

    const QUrl &endpoint() const { return m_endpoint; }

private:
    QUrl m_endpoint;
    QByteArray m_organization;
    QByteArray m_key;
    int m_timeout_ms;
};

// The placeholder the settings hold until an organisation is entered.
inline const QString kOrgIdPlaceholder = QStringLiteral("Your OrgId");

} // namespace qm::translate
