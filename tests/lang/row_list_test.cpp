// The row list keeps its rows in chunks: a snapshot keeps the rows of its moment, whatever is
// changed afterwards and in whichever chunk, and the list itself always shows the latest rows.
#include "common/error.h"
#include "common/lang/row_list.h"

#include <gtest/gtest.h>

#include <set>

using qm::lang::Row;
using qm::lang::RowList;
using qm::lang::RowSnapshot;

namespace {

QVector<Row> numbered_rows(qsizetype n)
{
    QVector<Row> rows;
    for (qsizetype i = 0; i < n; ++i)
        rows.append({QStringLiteral("key.%1").arg(i), QStringLiteral("Source %1").arg(i), QString(), QString()});
    return rows;
}

// The snapshot by index and by iteration against the expected rows.
void expect_rows(const RowSnapshot &snapshot, const QVector<Row> &expected)
{
    ASSERT_EQ(snapshot.size(), expected.size());
    EXPECT_EQ(snapshot.isEmpty(), expected.isEmpty());
    qsizetype i = 0;
    for (const Row &row : snapshot) {
        ASSERT_LT(i, expected.size());
        EXPECT_EQ(row, expected[i]) << "row " << i;
        EXPECT_EQ(&row, &snapshot[i]);
        ++i;
    }
    EXPECT_EQ(i, expected.size());
}

} // namespace

TEST(RowListChunks, SnapshotsKeepTheirRowsAcrossChunkBorders)
{
    // Sizes around one chunk of rows and several chunks with a short last one.
    for (const qsizetype n : {0, 1, 511, 512, 513, 1300}) {
        SCOPED_TRACE(n);
        const QVector<Row> original = numbered_rows(n);
        RowList rows(original);
        EXPECT_EQ(rows.size(), n);
        const RowSnapshot before = rows.snapshot();

        // The first and last row of each chunk and the list's last row, each through another setter.
        QVector<Row> expected = original;
        int k = 0;
        for (const qsizetype i : std::set<qsizetype>{0, 511, 512, 1023, 1024, n - 1}) {
            if (i < 0 || i >= n)
                continue;
            const QString text = QStringLiteral("译 %1").arg(i);
            switch (k++ % 4) {
            case 0: rows.set_translation(i, text); expected[i].translation = text; break;
            case 1: rows.set_machine_translation(i, text); expected[i].machine_translation = text; break;
            case 2: rows.set_machine_result(i, text); expected[i].translation = expected[i].machine_translation = text; break;
            default: rows.set_translations(i, text, text + "!"); expected[i].translation = text; expected[i].machine_translation = text + "!";
            }
        }
        expect_rows(before, original);
        const RowSnapshot after = rows.snapshot();
        expect_rows(after, expected);
        for (qsizetype i = 0; i < n; ++i)
            ASSERT_EQ(rows.row(i), expected[i]) << "row " << i;
        EXPECT_THROW(rows.row(n), qm::Error);
        EXPECT_THROW(rows.set_translation(n, QStringLiteral("x")), qm::Error);

        // A copy of a snapshot is a snapshot of the same moment; changes after it stay out of both.
        if (n > 0) {
            const RowSnapshot copy = after;
            rows.set_translation(n / 2, QStringLiteral("再改"));
            expect_rows(after, expected);
            expect_rows(copy, expected);
            EXPECT_EQ(rows.value(n / 2, qm::lang::Column::Translation), QStringLiteral("再改"));
        }
    }
}

TEST(RowListChunks, AnEmptyListHasAnEmptySnapshot)
{
    RowList rows;
    const RowSnapshot snapshot = rows.snapshot();
    EXPECT_TRUE(snapshot.isEmpty());
    EXPECT_EQ(snapshot.begin(), snapshot.end());
    EXPECT_THROW(rows.value(0, qm::lang::Column::Key), qm::Error);
}
