/*
 * Pins down how two JSON objects merge: the first object's values and key order stay, and a key
 * met again puts the later value under that key plus an underscore. Results are compared as
 * serialized text, so member order counts too.
 */
#include "common/util/merge_dicts.h"

#include <boost/json.hpp>
#include <gtest/gtest.h>

using qm::util::merge_dicts;

TEST(MergeDicts, KeepsTheFirstAndTheLatestValueOfAKey)
{
    const boost::json::object a = boost::json::parse(R"({"k": 1, "x": "a"})").as_object();
    const boost::json::object b = boost::json::parse(R"({"k": 2, "y": "b"})").as_object();
    const boost::json::object c = boost::json::parse(R"({"k": 3})").as_object();
    const auto ab = merge_dicts(a, b);
    EXPECT_EQ(boost::json::serialize(ab), R"({"k":1,"x":"a","k_":2,"y":"b"})");
    // k collides a second time, so 3 overwrites the 2 under k_ and no further key appears.
    EXPECT_EQ(boost::json::serialize(merge_dicts(ab, c)), R"({"k":1,"x":"a","k_":3,"y":"b"})");
    // The arguments stay as they were.
    EXPECT_EQ(boost::json::serialize(a), R"({"k":1,"x":"a"})");
    EXPECT_EQ(boost::json::serialize(b), R"({"k":2,"y":"b"})");
}

TEST(MergeDicts, CollisionsReplaceKeysThatAlreadyEndInUnderscore)
{
    const boost::json::object a = boost::json::parse(R"({"k_": "own", "k": 1})").as_object();
    // The parser keeps the last of two equal keys, so n is already 9 before the merge.
    const boost::json::object b = boost::json::parse(R"({"k": 2, "n": 0, "n": 9})").as_object();
    EXPECT_EQ(boost::json::serialize(merge_dicts(a, b)), R"({"k_":2,"k":1,"n":9})");
    EXPECT_TRUE(merge_dicts({}, {}).empty());
}
