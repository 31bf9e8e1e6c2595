// Small hand-made glossaries for the glossary tests, built through the same image builder
// as the shipped one.
#pragma once

#include "common/glossary/image.h"
#include "common/glossary/image_builder.h"
#include "common/glossary/terms.h"

#include <QStringList>

#include <string>
#include <utility>
#include <vector>

namespace qm::glossary::testing {

// Entries given as keys; each key's single rendering is "<key>的译文" unless given.
inline std::vector<Entry> entries_of(const QStringList &keys)
{
    std::vector<Entry> out;
    for (const QString &k : keys)
        out.push_back({k, {k + QStringLiteral("的译文")}});
    return out;
}

inline Terms make_terms(const std::vector<Entry> &entries)
{
    return Terms(Image::open(build_image(entries)));
}

inline Terms make_terms(const QStringList &keys)
{
    return make_terms(entries_of(keys));
}

// A code-point string from UTF-8 source text.
inline std::u32string u32(const QString &s)
{
    std::u32string out;
    for (uint c : s.toUcs4())
        out.push_back(char32_t(c));
    return out;
}

} // namespace qm::glossary::testing
