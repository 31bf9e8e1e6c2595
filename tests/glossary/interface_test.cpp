/*
 * Asks the built-in glossary one question through each of three ways in: exact key lookup, text
 * scan and similar-term search.
 */
#include "common/glossary/aca.h"
#include "common/glossary/fuzzy.h"
#include "common/glossary/terms.h"

#include <gtest/gtest.h>

TEST(GlossaryInterface, BuiltInGlossaryAnswers)
{
    using namespace qm::glossary;
    EXPECT_TRUE(TERMS().contains(QStringLiteral("Orange")));
    EXPECT_FALSE(global_aca().find(QStringLiteral("Spruce Picket Fence")).empty());
    EXPECT_FALSE(find_similar_terms(QStringLiteral("Spruce Fence"), TERMS()).empty());
}
