/*
 * Checks the dictionary and the value type on their own, without reader or writer. One lambda
 * verifies size, order and lookups of a wide dictionary, and runs on the original, on a copy and
 * on an assigned one, so lookup data that did not follow its entries would show.
 */
#include "snbt/value.h"

#include <gtest/gtest.h>

using namespace qm::snbt;

namespace {

QString key(int i)
{
    return QStringLiteral("k%1").arg(i);
}

} // namespace

TEST(SnbtDict, WideDictionaryKeepsOrderAndFindsEveryKey)
{
    // Crosses the point where lookups switch from a scan to the hash index.
    constexpr int kKeys = 5000;
    Dict dict;
    for (int i = 0; i < kKeys; ++i)
        dict.set(key(i), Value::number(QString::number(i)));
    // Setting an existing key must replace the value in place: k3 stays at position 3, now holds
    // "again 3", and the size remains 5000.
    for (int i = 0; i < kKeys; i += 3)
        dict.set(key(i), Value::quoted(QStringLiteral("again %1").arg(i)));

    const auto check = [](const Dict &d) {
        ASSERT_EQ(d.size(), static_cast<std::size_t>(kKeys));
        for (int i = 0; i < kKeys; ++i) {
            ASSERT_EQ(d.at(i).key(), key(i));
            const Value *v = d.find(key(i));
            ASSERT_NE(v, nullptr) << i;
            const QString expected = i % 3 == 0 ? QStringLiteral("again %1").arg(i)
                                                : QStringLiteral("$number$%1").arg(i);
            ASSERT_EQ(v->text().value, expected) << i;
            // Compares addresses, not contents: lookup by key and by position must reach the same
            // stored object, inside this very dictionary.
            ASSERT_EQ(v, &d.at(i).value);
        }
        EXPECT_FALSE(d.contains(QStringLiteral("k-1")));
    };
    check(dict);

    Dict copy = dict;
    check(copy);
    EXPECT_EQ(copy, dict);
    copy.set(key(1), Value::bareWord(QStringLiteral("changed")));
    EXPECT_EQ(dict.find(key(1))->text().value, QStringLiteral("$number$1"));
    EXPECT_FALSE(copy == dict);

    Dict moved = std::move(copy);
    EXPECT_EQ(moved.find(key(1))->text().value, QStringLiteral("changed"));
    // A moved-to dictionary must still accept entries; the new one lands right behind the 5000 old
    // ones, at index kKeys.
    moved.set(QStringLiteral("new"), Value());
    EXPECT_EQ(moved.at(kKeys).key(), QStringLiteral("new"));

    Dict small;
    small.set(QStringLiteral("a"), Value());
    // The target already holds an entry. Assignment must drop it along with its lookup data, or
    // the size check fails.
    small = dict;
    check(small);
}

TEST(SnbtValue, SetTextMakesAQuotedText)
{
    Value v = Value::bareWord(QStringLiteral("true"));
    v.setText(QStringLiteral("{key}"));
    EXPECT_EQ(v, Value::quoted(QStringLiteral("{key}")));

    Value list = Value(List{Value::number(u"4L")});
    EXPECT_EQ(list.asText(), nullptr);
    EXPECT_THROW(list.dict(), std::bad_variant_access);
    list.setText(QStringLiteral("x"));
    EXPECT_TRUE(list.isText());
    EXPECT_EQ(Value::number(u"4L").text().numberChars(), u"4L");
}
