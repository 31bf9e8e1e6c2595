// Keeping keys, secrets and tokens out of the texts that failures show. A service may echo a
// key whole, cut short or in pieces, and a text may be cut before it is shown, so what counts
// is any run of kSecretPiece characters of a secret, not only the whole of it.
#pragma once

#include <QString>
#include <QStringView>

#include <initializer_list>

namespace qm::translate {

// Shorter values would blot out ordinary words; no real key or token is that short.
inline constexpr int kShortestSecret = 4;
// A run this long of a secret's characters counts as quoting it (a shorter secret: the whole).
inline constexpr int kSecretPiece = 8;

using Secrets = std::initializer_list<QStringView>;

// True when `text` holds a piece of one of the secrets.
bool quotes_secret(QStringView text, Secrets secrets);

// `text` with every stretch made of pieces of the secrets replaced by "***".
QString scrub_secrets(const QString &text, Secrets secrets);

} // namespace qm::translate
