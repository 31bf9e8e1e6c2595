// The scan and extraction workers on their own threads: every report in order, exactly one end
// report and it comes last, a failure alone, and a stopped worker ends with none.
#include "extract_fixtures.h"

#include "common/modpack/check_thread.h"
#include "common/modpack/process_thread.h"

#include <QDir>
#include <QFileInfo>

#include <mutex>

using qm::modpack::CheckThread;
using qm::modpack::ProcessThread;

namespace {

// The reports as "signal:text", written by the worker thread and read after wait() (the lock
// orders the two for the thread checker, which cannot see QThread's own hand-over).
struct Reports
{
    std::mutex lock;
    QStringList list;
    void add(const QString &line)
    {
        std::lock_guard held(lock);
        list << line;
    }
    QStringList all()
    {
        std::lock_guard held(lock);
        return list;
    }
    void watch(CheckThread &w)
    {
        QObject::connect(&w, &CheckThread::info, [this](const QString &t) { add("info:" + t); });
        QObject::connect(&w, &CheckThread::finished, [this](const QString &t) { add("finished:" + t); });
        QObject::connect(&w, &CheckThread::error, [this](const QString &t) { add("error:" + t); });
    }
    void watch(ProcessThread &w)
    {
        QObject::connect(&w, &ProcessThread::progress, [this](int p) { add("progress:" + QString::number(p)); });
        QObject::connect(&w, &ProcessThread::finished, [this](const QString &t) { add("finished:" + t); });
        QObject::connect(&w, &ProcessThread::error, [this](const QString &t) { add("error:" + t); });
    }
};

class WorkerTest : public qm::test::ModpackTest
{
};

TEST_F(WorkerTest, ScanReportsThenFinishesOnce)
{
    jar(QStringLiteral("game/mods/a.jar"), "a", "en_us.json", "{\"k\": \"a text\"}");
    file(QStringLiteral("game/mods/b.jar"), "no zip");
    CheckThread worker(at(QStringLiteral("game")));
    Reports r;
    r.watch(worker);
    worker.start();
    worker.wait();
    EXPECT_EQ(r.all(), (QStringList{"info:检测到模组，正在处理中...", "info:模组：a", "info:模组处理完成",
                                  "finished:初始化完成"}));
    ASSERT_EQ(worker.result().un_trans_mod_list.size(), 1u);
    ASSERT_EQ(worker.result().skipped.size(), 1u);
    EXPECT_EQ(QFileInfo(worker.result().skipped[0].path).fileName(), QStringLiteral("b.jar"));
}

TEST_F(WorkerTest, MissingFolderFailsAlone)
{
    CheckThread worker(at(QStringLiteral("nowhere")));
    Reports r;
    r.watch(worker);
    worker.start();
    worker.wait();
    EXPECT_EQ(r.all(), QStringList{"error:所选目录不存在：" + at(QStringLiteral("nowhere"))});
}

TEST_F(WorkerTest, ExtractionReportsProgressThenFinishes)
{
    std::vector<qm::sources::Mod> mods;
    for (const char *id : {"a", "b", "c"})
        mods.emplace_back(jar(QStringLiteral("game/mods/%1.jar").arg(id), id, "en_us.json", "{\"k\": \"text\"}"));
    ProcessThread worker(mods, {}, {});
    EXPECT_EQ(worker.work_folder, work());
    Reports r;
    r.watch(worker);
    worker.start();
    worker.wait();
    EXPECT_EQ(r.all(), (QStringList{"progress:33", "progress:66", "progress:100",
                                  QStringLiteral("finished:完成，你可以在主工作台中查看! 😆")}));
    EXPECT_EQ(qm::test::tree(work()).size(), 3);
}

// A work folder that cannot be written ends the job with its failure alone.
TEST_F(WorkerTest, ExtractionFailureIsTheOnlyReport)
{
    std::vector<qm::sources::Mod> mods;
    mods.emplace_back(jar(QStringLiteral("game/mods/a.jar"), "a", "en_us.json", "{\"k\": \"text\"}"));
    file(QStringLiteral("work"), "a file where the work folder should be");
    ProcessThread worker(mods, {}, {});
    Reports r;
    r.watch(worker);
    worker.start();
    worker.wait();
    const QStringList all = r.all();
    ASSERT_EQ(all.size(), 2) << all.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(all[0], QStringLiteral("progress:100"));
    EXPECT_TRUE(all[1].startsWith(QLatin1String("error:")) && all[1].contains(work())) << all[1].toStdString();
}

// What used to stop the job, mods sharing an id and quest files sharing a target, now ends it
// with its end report; the report names the skipped files and counts the merged ones.
TEST_F(WorkerTest, SharedIdsAndTargetsFinish)
{
    std::vector<qm::sources::Mod> mods;
    mods.emplace_back(jar(QStringLiteral("game/mods/a.jar"), "same", "en_us.json", "{\"k1\": \"text\"}"));
    mods.emplace_back(jar(QStringLiteral("game/mods/b.jar"), "same", "en_us.json", "{\"k2\": \"text\"}"));
    const QString q1 = file(QStringLiteral("game/one/x.snbt"), "{ title: \"one\" }");
    const QString q2 = file(QStringLiteral("game/two/x.snbt"), "{ title: \"two\" }");
    ProcessThread worker(mods, {q1, q2}, {});
    Reports r;
    r.watch(worker);
    worker.start();
    worker.wait();
    EXPECT_EQ(r.all().last(), QStringLiteral("finished:完成，你可以在主工作台中查看! 😆"));
    EXPECT_EQ(worker.report().merged_files, 2);
    ASSERT_EQ(worker.report().skipped.size(), 2u);
    EXPECT_EQ(worker.report().skipped[0].path, q1);
    EXPECT_EQ(worker.report().skipped[1].path, q2);
}

// The stop is asked from the worker's own first report, so it lands between two items.
TEST_F(WorkerTest, StoppedWorkersSendNoEndReport)
{
    const QString a = jar(QStringLiteral("game/mods/a.jar"), "a", "en_us.json", "{\"k\": \"a text\"}");
    const QString b = jar(QStringLiteral("game/mods/b.jar"), "b", "en_us.json", "{\"k\": \"b text\"}");
    {
        CheckThread scan(at(QStringLiteral("game")));
        Reports r;
        r.watch(scan);
        QObject::connect(&scan, &CheckThread::info, [&scan] { scan.requestInterruption(); });
        scan.start();
        scan.wait();
        EXPECT_EQ(r.all(), QStringList{"info:检测到模组，正在处理中..."});
    }
    ProcessThread extract({qm::sources::Mod(a), qm::sources::Mod(b)}, {}, {});
    Reports r;
    r.watch(extract);
    QObject::connect(&extract, &ProcessThread::progress, [&extract] { extract.requestInterruption(); });
    extract.start();
    extract.wait();
    EXPECT_EQ(r.all(), QStringList{"progress:50"});
    EXPECT_FALSE(QFileInfo::exists(work()));
}

} // namespace
