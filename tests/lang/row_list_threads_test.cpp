#include "common/lang/lang.h"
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
