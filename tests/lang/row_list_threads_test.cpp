#include "common/lang/lang.h"
#include "common/lang/row_list.h"
#include "lang_fixture.h"

#include <atomic>
#include <thread>

class RowListThreads : public LangFixture {};

// The translation worker fills both translation columns of every row and writes the cache,
// while the GUI thread reads rows, edits one and takes snapshots.
TEST_F(RowListThreads, WorkerAndViewsShareOneList)
{
    QByteArray text;
    const int n = 2000;
    for (int i = 0; i < n; ++i)
        text += "key." + QByteArray::number(i) + "=Source " + QByteArray::number(i) + "\n";
    write(QStringLiteral("en_us.lang"), text);
    qm::lang::Lang lang;
    lang.read_lang(QStringLiteral("en_us.lang"));
    const qm::lang::RowListPtr rows = lang.lang_bilingual_list;

    std::atomic<bool> done{false};
    QString savedPath;
    std::thread worker([&] {
        for (int i = 0; i < n; ++i)
            rows->set_machine_result(i, QStringLiteral("译文 %1").arg(i));
        savedPath = lang.save_cache();
        done = true;
    });

    int torn = 0;
    while (!done.load()) {
        for (const auto &row : rows->snapshot()) {
            // A row is either untouched or holds the result in both columns, never half of it.
            if (row.translation != row.machine_translation)
                ++torn;
        }
        (void)rows->value(n / 2, qm::lang::Column::Translation);
    }
    worker.join();
    EXPECT_EQ(torn, 0);

    rows->set_translation(7, QStringLiteral("人工修改"));
    for (int i = 0; i < n; ++i) {
        const auto row = rows->row(i);
        EXPECT_EQ(row.machine_translation, QStringLiteral("译文 %1").arg(i));
        if (i != 7) {
            EXPECT_EQ(row.translation, row.machine_translation);
        }
    }
    EXPECT_EQ(savedPath, lang.cache_file_path);
    qm::lang::Lang reopened;
    reopened.read_lang(QStringLiteral("en_us.lang"));
    EXPECT_EQ(reopened.cache_dic.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(reopened.lang_bilingual_list->row(n - 1).translation, QStringLiteral("译文 %1").arg(n - 1));
}

// F5 on the GUI thread while the worker saves the end of its run: the saves take turns and the
// file always holds one whole cache.
TEST_F(RowListThreads, SavesOfOneDocumentTakeTurns)
{
    QByteArray text;
    const int n = 500;
    for (int i = 0; i < n; ++i)
        text += "k" + QByteArray::number(i) + "=v\n";
    write(QStringLiteral("en_us.lang"), text);
    qm::lang::Lang lang;
    lang.read_lang(QStringLiteral("en_us.lang"));
    qm::lang::Lang workerCopy = lang; // the worker may hold its own copy: rows are shared
    EXPECT_EQ(workerCopy.lang_bilingual_list, lang.lang_bilingual_list);

    std::thread worker([&] {
        for (int i = 0; i < n; ++i) {
            workerCopy.lang_bilingual_list->set_machine_result(i, QStringLiteral("译%1").arg(i));
            if (i % 50 == 0)
                workerCopy.save_cache();
        }
        workerCopy.save_cache();
    });
    for (int round = 0; round < 20; ++round)
        lang.save_cache();
    worker.join();
    lang.save_cache();

    qm::lang::Lang reopened;
    reopened.read_lang(QStringLiteral("en_us.lang"));
    ASSERT_EQ(reopened.cache_dic.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(reopened.lang_bilingual_list->row(n - 1).translation, QStringLiteral("译%1").arg(n - 1));
}

// A snapshot held on two threads keeps its rows while a third writes every row of the list, and
// snapshots taken meanwhile never show a row half-written.
TEST(RowListChunkThreads, ASnapshotKeepsItsRowsWhileAnotherThreadWrites)
{
    const int n = 3000;
    QVector<qm::lang::Row> original;
    for (int i = 0; i < n; ++i)
        original.append({QStringLiteral("k%1").arg(i), QStringLiteral("v%1").arg(i), QString(), QString()});
    qm::lang::RowList rows(original);
    const qm::lang::RowSnapshot before = rows.snapshot();

    const auto changed_rows = [&] {
        int changed = 0;
        for (int i = 0; i < n; ++i)
            changed += !(before[i] == original[i]);
        return changed;
    };
    std::thread writer([&] {
        for (int i = 0; i < n; ++i)
            rows.set_machine_result(i, QStringLiteral("译%1").arg(i));
    });
    int torn = 0;
    int changed_on_reader = 0;
    std::thread reader([&] {
        for (int pass = 0; pass < 20; ++pass) {
            changed_on_reader += changed_rows();
            for (const auto &row : rows.snapshot())
                torn += row.translation != row.machine_translation;
        }
    });
    int changed_here = 0;
    for (int pass = 0; pass < 20; ++pass)
        changed_here += changed_rows();
    writer.join();
    reader.join();

    EXPECT_EQ(torn, 0);
    EXPECT_EQ(changed_on_reader, 0);
    EXPECT_EQ(changed_here, 0);
    const auto after = rows.snapshot();
    for (int i = 0; i < n; ++i)
        ASSERT_EQ(after[i].machine_translation, QStringLiteral("译%1").arg(i));
}
