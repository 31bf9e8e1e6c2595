// What a failure text gives away of the secrets: every run of 8 of their characters it holds.
#pragma once

#include <QStringList>

namespace qm::test {

inline QStringList quoted_pieces(const QString &text, const QStringList &secrets)
{
    QStringList found;
    for (const QString &secret : secrets)
        for (int i = 0; i + 8 <= secret.size(); ++i)
            if (text.contains(secret.mid(i, 8)))
                found << secret.mid(i, 8);
    return found;
}

} // namespace qm::test
