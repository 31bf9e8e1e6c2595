#include "common/lang/lang_convert.h"

#include <gtest/gtest.h>

TEST(LangConvert, Placeholder) { EXPECT_EQ(qm::lang::conversion_target("a.lang", qm::lang::Conversion::LangToJson), "a.json"); }
