// The GUI thread and the translation worker call the matcher at the same time, and the GUI
// thread's fuzzy lookup reads the same glossary; their first calls also fill the shared
// caches of lists and keys. All of it must stay race-free.
#include "common/glossary/aca.h"
#include "common/glossary/builtin_image.h"
#include "common/glossary/fuzzy.h"
#include "common/glossary/image.h"

#include <gtest/gtest.h>

#include <latch>
#include <thread>

using namespace qm::glossary;

namespace {

const QStringList LINES = {
    "Hold SHIFT for more info about the Spruce Picket Fence",
    "Right-click with an Iron Ingot to upgrade the Copper Chest.",
    "ORANGE and Normal",
    QStringLiteral(u"\u039f\u0394\u039f\u03a3 \u0130ron Orange"),
    "Smelts ores twice as fast as a regular furnace",
    "%s \U0001FAA3 / sec",
    "",
};

struct Seen
{
    qsizetype end;
    QString key;
    QStringList renderings;
    bool operator==(const Seen &) const = default;
};

std::vector<std::vector<Seen>> run(const ACA &aca)
{
    std::vector<std::vector<Seen>> out;
    for (const QString &line : LINES) {
        std::vector<Seen> hits;
        for (const Hit &h : aca.find(line))
            hits.push_back({h.end, h.key, h.renderings});
        out.push_back(std::move(hits));
    }
    return out;
}

} // namespace

TEST(TermMatcherThreads, ConcurrentFindsAgreeWithOneThread)
{
    const Terms reference_terms(Image::open_static(builtin_image()));
    const ACA reference(reference_terms);
    const auto expected = run(reference);

    // A fresh glossary and matcher, so that the threads race to fill the empty caches.
    const Terms terms(Image::open_static(builtin_image()));
    const ACA aca(terms);
    const QStringList fuzzy_terms = {"Orange", "Normal", "Spruce Picket Fence"};
    std::vector<std::vector<std::pair<QString, QStringList>>> fuzzy_expected;
    for (const QString &term : fuzzy_terms) {
        fuzzy_expected.emplace_back();
        for (const SimilarTerm &s : find_similar_terms(term, reference_terms))
            fuzzy_expected.back().emplace_back(s.key, s.renderings);
    }

    constexpr int THREADS = 4;
    std::latch start(THREADS + 1);
    std::vector<std::vector<std::pair<QString, QStringList>>> fuzzy_results;
    std::thread gui([&] {
        start.arrive_and_wait();
        for (const QString &term : fuzzy_terms) {
            fuzzy_results.emplace_back();
            for (const SimilarTerm &s : find_similar_terms(term, terms))
                fuzzy_results.back().emplace_back(s.key, s.renderings);
        }
    });
    std::vector<std::vector<std::vector<Seen>>> results(THREADS);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([&, t] {
            start.arrive_and_wait();
            for (int round = 0; round < 50; ++round)
                results[t] = run(aca);
        });
    for (std::thread &t : threads)
        t.join();
    gui.join();
    EXPECT_EQ(fuzzy_results, fuzzy_expected);
    for (int t = 0; t < THREADS; ++t)
        EXPECT_EQ(results[t], expected) << t;
}
