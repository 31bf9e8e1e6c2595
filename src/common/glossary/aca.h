// The glossary term matcher: an Aho-Corasick automaton over the lower-cased glossary keys
// of more than three characters. The automaton itself is made at build time and lives in
// the glossary image, so every ACA over the same glossary shares it and construction only
// sets up two small lookup tables. find() keeps its state per call: the GUI thread and the
// translation worker may call it at the same time without a lock.
#pragma once

#include "common/glossary/terms.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace qm::glossary {

struct Hit
{
    // Code-point index of the occurrence's last character in the lower-cased text.
    qsizetype end = 0;
    // The key as matched (lower-cased) and the renderings of the entry it came from.
    QString key;
    QStringList renderings;
    // Position of that entry in the glossary.
    qsizetype term = -1;
};

class ACA
{
public:
    static constexpr int MAX_HITS = 5;

    // The matcher over TERMS().
    ACA();
    // The matcher over another glossary (its image carries its own automaton); terms must
    // outlive the matcher.
    explicit ACA(const Terms &terms);
    ~ACA();
    ACA(const ACA &) = delete;
    ACA &operator=(const ACA &) = delete;

    // At most MAX_HITS hits of the keys inside text (lower-cased first): every occurrence,
    // overlapping and nested ones too, longest key first, equal lengths in text order.
    std::vector<Hit> find(const QString &text) const;

    // Distinct keys in the automaton and its trie nodes (root included).
    qsizetype key_count() const;
    qsizetype node_count() const;

private:
    std::uint32_t letter_of(char32_t cp) const;
    std::uint32_t step(std::uint32_t state, std::uint32_t letter) const;
    template <bool LowerOnTheWay>
    std::vector<Hit> scan(const QString &text) const;

    const Terms *m_terms;
    std::uint32_t m_deepest; // no walk down failure links is longer
    // Letter of each BMP character (NO_LETTER when no key uses it) and the root's
    // transitions, so that the common steps need no search.
    std::vector<std::uint16_t> m_bmp_letter;
    std::vector<std::uint32_t> m_root;
    // The lower-cased text of each key, made the first time the key is found (no lock:
    // the first thread to publish it wins).
    std::unique_ptr<LazySlots<QString>> m_keys;
};

// Builds the single matcher over TERMS(); start-up calls it right after loading TERMS().
void init_global_aca();
// The single matcher (made on first use if start-up has not made it yet).
const ACA &global_aca();

} // namespace qm::glossary
