/*
 * Builds trees from 2000 fixed seeds and checks that writer and reader agree on them. One test
 * sends the output of dumps back through loads, the other feeds loads the comma layout of the same
 * kind of tree. A failure prints its seed, so the tree behind it can be generated again.
 */
#include "snbt/snbt.h"
#include "tree_generator.h"
#include "tree_notation.h"

#include <gtest/gtest.h>

using namespace qm::snbt;
using qm::snbt::test::describe;

TEST(SnbtRoundTrip, WrittenTreesReadBackAndWriteTheSameBytes)
{
    for (unsigned seed = 1; seed <= 2000; ++seed) {
        test::TreeGenerator generator(seed);
        const Value tree = generator.document(5);
        const QString text = dumps(tree);

        const auto again = loads(text);
        ASSERT_TRUE(again) << "seed " << seed;
        // The notation is compared before operator== so that a mismatch prints both trees in
        // readable form.
        ASSERT_EQ(describe(*again), describe(tree)) << "seed " << seed << "\n" << text.toStdString();
        ASSERT_TRUE(*again == tree) << "seed " << seed;
        ASSERT_EQ(dumps(*again), text) << "seed " << seed;
    }
}

TEST(SnbtRoundTrip, CommaLayoutReadsLikeTheWrittenLayout)
{
    for (unsigned seed = 1; seed <= 2000; ++seed) {
        test::TreeGenerator generator(seed);
        const Value tree = generator.document(5);
        const QString commas = test::commaLayout(tree);
        const auto read = loads(commas);
        ASSERT_TRUE(read) << "seed " << seed;
        ASSERT_EQ(describe(*read), describe(tree)) << "seed " << seed << "\n" << commas.toStdString();
        ASSERT_EQ(dumps(*read), dumps(tree)) << "seed " << seed;
    }
}
