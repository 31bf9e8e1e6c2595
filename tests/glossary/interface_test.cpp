#include "common/glossary/aca.h"
#include "common/glossary/fuzzy.h"
#include "common/glossary/terms.h"

#include <gtest/gtest.h>

TEST(GlossaryInterface, EmptyTextHasNoHits)
{
    EXPECT_TRUE(qm::glossary::global_aca().find(QString()).empty());
    EXPECT_TRUE(qm::glossary::find_similar_terms(QString(), qm::glossary::TERMS()).empty());
}
