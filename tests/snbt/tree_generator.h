// Random SNBT trees of the kind the reader makes from well-formed quest text: bare, quoted
// and number-like keys, typed arrays, quoted texts with escapes and line breaks, bare words
// and numbers. Deterministic for a given seed.
#pragma once

#include "snbt/value.h"

#include <random>

namespace qm::snbt::test {

class TreeGenerator
{
public:
    explicit TreeGenerator(unsigned seed) : m_rng(seed) {}

    // A dictionary or a list nested at most `depth` levels deep.
    Value document(int depth);

private:
    Value value(int depth);
    Dict dict(int depth);
    List list(int depth);
    QString key();
    Value text();
    QString quoted();
    QString bareWord();
    QString number();

    int pick(int below) { return std::uniform_int_distribution<int>(0, below - 1)(m_rng); }

    std::mt19937 m_rng;
};

// The tree written in the comma-separated layout that quest files also use (entries ended by
// commas, short lists on one line, texts in single quotes where that keeps their meaning).
QString commaLayout(const Value &value);

} // namespace qm::snbt::test
