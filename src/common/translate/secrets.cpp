/*
 * Finds pieces of secrets in a text by sliding a fixed-length window over each secret and
 * searching for every position of it. Detection and scrubbing share this search, so both agree on
 * what counts as a piece.
 */
#include "common/translate/secrets.h"

#include <algorithm>
#include <vector>

namespace qm::translate {

namespace {

// Marks every character of `text` that lies in a piece of a secret; true when any does.
bool mark_pieces(QStringView text, Secrets secrets, std::vector<bool> *marked)
{
    bool any = false;
    for (const QStringView secret : secrets) {
        if (secret.size() < kShortestSecret)
            continue;
        // A secret of 10 characters yields three pieces of 8, starting at 0, 1 and 2; one of 5 is
        // searched whole.
        const qsizetype piece = std::min<qsizetype>(secret.size(), kSecretPiece);
        for (qsizetype start = 0; start + piece <= secret.size(); ++start) {
            const QStringView part = secret.mid(start, piece);
            // Advancing by one character also finds overlapping occurrences.
            for (qsizetype at = text.indexOf(part); at >= 0; at = text.indexOf(part, at + 1)) {
                if (!marked)
                    return true;
                any = true;
                std::fill(marked->begin() + at, marked->begin() + at + piece, true);
            }
        }
    }
    return any;
}

} // namespace

bool quotes_secret(QStringView text, Secrets secrets)
{
    return mark_pieces(text, secrets, nullptr);
}

QString scrub_secrets(const QString &text, Secrets secrets)
{
    std::vector<bool> marked(std::size_t(text.size()), false);
    if (!mark_pieces(text, secrets, &marked))
        return text;
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size();) {
        if (!marked[std::size_t(i)]) {
            out.append(text[i++]);
            continue;
        }
        // One mask stands for a whole marked run, so its length does not show how much was hidden.
        out.append(QStringLiteral("***"));
        while (i < text.size() && marked[std::size_t(i)])
            ++i;
    }
    return out;
}

} // namespace qm::translate
