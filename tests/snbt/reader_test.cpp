#include "snbt/snbt.h"

#include <gtest/gtest.h>

using namespace qm::snbt;

TEST(SnbtReader, ReadsADictionary)
{
    const auto tree = loads(u"{a: 1, b: x}");
    ASSERT_TRUE(tree && tree->isDict());
    EXPECT_EQ(tree->dict().size(), 2u);
}
