#include "common/json/json.h"
#include "common/util/merge_dicts.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using qm::util::merge_dicts;
using qm::util::merge_into;

namespace {

boost::json::object obj(const char *text)
{
    return boost::json::parse(text).as_object();
}

struct FoldCase
{
    const char *name;
    std::vector<const char *> maps; // folded left to right
    const char *expected;           // the fold as one line of JSON
};

class MergeInto : public ::testing::TestWithParam<FoldCase>
{
};

} // namespace

// Folding in place gives, after every step, exactly what the copying merge gives.
TEST_P(MergeInto, AgreesWithMergeDictsAtEveryStep)
{
    const FoldCase &c = GetParam();
    boost::json::object copied;
    boost::json::object in_place;
    for (const char *m : c.maps) {
        copied = merge_dicts(copied, obj(m));
        merge_into(in_place, obj(m));
        ASSERT_EQ(qm::json::dumps(in_place), qm::json::dumps(copied)) << "after " << m;
    }
    EXPECT_EQ(qm::json::dumps(in_place), c.expected);

    // The moving form, from maps on the accumulator's own storage, ends the same.
    const auto arena = qm::json::make_arena();
    boost::json::object moved(arena);
    for (const char *m : c.maps)
        merge_into(moved, boost::json::object(obj(m), arena));
    EXPECT_EQ(qm::json::dumps(moved), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, MergeInto, ::testing::Values(
    FoldCase{"empty", {"{}", "{}"}, "{}"},
    FoldCase{"disjoint", {R"({"a": 1})", R"({"b": 2})"}, R"({"a": 1, "b": 2})"},
    // The first value stays under its key, the latest under key + "_", in its first place.
    FoldCase{"three_files_one_key", {R"({"k": 1, "x": 0})", R"({"k": 2})", R"({"k": 3, "y": 0})"},
             R"({"k": 1, "x": 0, "k_": 3, "y": 0})"},
    // Only one "_" is ever added: a "k_" already there is replaced, not moved on to "k__".
    FoldCase{"underscore_taken", {R"({"k_": "own", "k": 1})", R"({"k": 2})"}, R"({"k_": 2, "k": 1})"},
    // Within one map, a "k_" that follows a colliding "k" collides with what "k" just left.
    FoldCase{"underscore_in_same_map", {R"({"k": 1})", R"({"k": 2, "k_": 3})"}, R"({"k": 1, "k_": 2, "k__": 3})"},
    FoldCase{"into_empty_keeps_order", {"{}", R"({"z": 1, "a": 2, "m": 3})"}, R"({"z": 1, "a": 2, "m": 3})"},
    FoldCase{"nested_values_whole", {R"({"e": {"ori": "Stone", "trans": "石头"}})", R"({"e": {"ori": "Stone", "trans": "石"}})"},
             R"({"e": {"ori": "Stone", "trans": "石头"}, "e_": {"ori": "Stone", "trans": "石"}})"},
    FoldCase{"empty_key", {R"({"": 1})", R"({"": 2, "_": 3})"}, R"({"": 1, "_": 2, "__": 3})"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MergeIntoArguments, TheCopyingFormLeavesItsSourceAlone)
{
    boost::json::object acc = obj(R"({"k": 1})");
    const boost::json::object more = obj(R"({"k": 2, "n": [1, 2]})");
    merge_into(acc, more);
    EXPECT_EQ(qm::json::dumps(more), R"({"k": 2, "n": [1, 2]})");
    EXPECT_EQ(qm::json::dumps(acc), R"({"k": 1, "k_": 2, "n": [1, 2]})");
}
