// Fuzzy glossary lookup: the keys closest to a typed term by the Ratcliff/Obershelp
// similarity, computed exactly as Python's difflib does (code points, case-sensitive,
// the earliest of equally long common blocks), so ratios agree with that implementation.
#pragma once

#include "common/glossary/terms.h"

#include <QString>
#include <QStringList>

#include <string_view>
#include <vector>

namespace qm::glossary {

struct SimilarTerm
{
    QString key;
    QStringList renderings;
    qsizetype index = -1; // position of the entry in the glossary
    int matches = 0;      // M: characters in common blocks
    int total = 0;        // T: characters of key and term together
    double ratio() const { return total == 0 ? 1.0 : 2.0 * matches / total; }
};

constexpr int MAX_SIMILAR_TERMS = 50;

// The at most 50 entries whose keys have a ratio of at least 0.6 with term, best first;
// equal ratios keep glossary order.
std::vector<SimilarTerm> find_similar_terms(const QString &term, const Terms &terms);

// M of difflib's matching blocks for a (the key) against b (the term), in code points.
int matching_characters(std::u32string_view a, std::u32string_view b);

} // namespace qm::glossary
