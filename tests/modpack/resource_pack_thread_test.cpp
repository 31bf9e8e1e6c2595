// The resource-pack worker: what it takes from the settings and when, and its reports: progress
// first, then exactly one end report, none at all for a job stopped through an interruption.
#include "resource_pack_zip_reading.h"

#include "common/config/config.h"
#include "common/modpack/resource_pack_thread.h"
#include "resource/register_resources.h"
#include "support/file_fixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>

namespace {

// Each test gets a fresh temporary folder holding a work folder with one mod, while the
// configuration behind c is one object for the whole process, so SetUp also puts the settings back
// to their defaults.
class ResourcePackThread : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { qm::register_resources(); }

    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        c.load_file(tmp.filePath("config/config.json"));
        // The cast names the pointer type the braced list is deduced from, which has to be the
        // same for every element. Without the reset, a name or version set by one test would reach
        // the next.
        for (qm::config::ConfigItem *item : {static_cast<qm::config::ConfigItem *>(&c.gameVersion), &c.metaDesc, &c.metaName})
            c.set(*item, item->defaultValue());
        ASSERT_TRUE(QDir().mkpath(tmp.filePath("work/somemod/lang")));
        qm::test::write_bytes(tmp.filePath("work/somemod/lang/zh_cn.json"), "{}");
        // Stays out of the pack: zh_cn.json, pack.mcmeta and pack.png make up the three entries
        // counted below.
        qm::test::write_bytes(tmp.filePath("work/somemod/lang/en_us.json"), "{}");
    }

    // Runs the worker to its end and gives its reports in order.
    QStringList run(GenerateResourcePackThread &worker, bool interrupt = false)
    {
        QStringList log;
        std::mutex m;
        auto add = [&](const QString &s) {
            std::lock_guard lock(m);
            log << s;
        };
        // A direct connection runs the lambda in the worker's thread at the moment of the emit. A
        // queued one would need an event loop in this thread, which is blocked in wait(). It also
        // means the interruption is set before the worker goes on from its report.
        QObject::connect(&worker, &GenerateResourcePackThread::progress, &worker,
                         [&](int p) {
                             add(QString::number(p));
                             // As the page's stop does when the window closes mid-job.
                             if (interrupt)
                                 worker.requestInterruption();
                         },
                         Qt::DirectConnection);
        QObject::connect(&worker, &GenerateResourcePackThread::finished, &worker,
                         [&](const QString &zip, const qm::util::SkippedList &skipped) {
                             add(QStringLiteral("finished %1, %2 skipped").arg(zip).arg(skipped.size()));
                         },
                         Qt::DirectConnection);
        QObject::connect(&worker, &GenerateResourcePackThread::error, &worker,
                         [&](const QString &e) { add("error: " + e); }, Qt::DirectConnection);
        worker.start();
        EXPECT_TRUE(worker.wait(60000));
        // Read under the lock too: the thread sanitizer does not see Qt's join.
        std::lock_guard lock(m);
        return log;
    }

    QTemporaryDir tmp;
    qm::config::Config &c = qm::cfg();
};

} // namespace

// Version and description are fixed when the worker is built, the name only when it writes. So 12
// stays in the pack although 3 is stored by the time the job runs, while the file is called
// Later.zip.
TEST_F(ResourcePackThread, FormatAndDescriptionAtConstructionNameAtZipTime)
{
    c.set(c.gameVersion, "12");
    c.set(c.metaDesc, QString::fromUtf8("§e汉化"));
    GenerateResourcePackThread worker(tmp.filePath("work"));
    worker.zip_base = tmp.path();
    EXPECT_EQ(worker.packmeta.pack_format, 12);
    c.set(c.gameVersion, "3");
    c.set(c.metaDesc, "later");
    c.set(c.metaName, "Later");

    EXPECT_EQ(run(worker), QStringList({"50", "100", "finished " + tmp.filePath("Later.zip") + ", 0 skipped"}));
    const auto entries = qm::test::read_zip_listing(tmp.filePath("Later.zip"));
    // Stops on a wrong count, since entries[0] of an empty list would be out of range.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].data, qm::modpack::pack_mcmeta({12, QString::fromUtf8("§e汉化")}));
}

// The log is compared whole, so a progress report before the error or a finished report after it
// would fail as well. The attempt must not create the missing folder either.
TEST_F(ResourcePackThread, AFailureEndsWithOneErrorAndNoFinished)
{
    GenerateResourcePackThread worker(tmp.filePath("missing"));
    worker.zip_base = tmp.path();
    EXPECT_EQ(run(worker), QStringList({"error: 所选目录不存在：" + tmp.filePath("missing")}));
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath("missing")));
}

// The interruption is requested inside the report of 50, so the log ends there: no 100, no
// finished, no error. The zip looked for bears the default name restored in SetUp.
TEST_F(ResourcePackThread, AnInterruptedJobReportsNothingAndWritesNoZip)
{
    GenerateResourcePackThread worker(tmp.filePath("work"));
    worker.zip_base = tmp.path();
    EXPECT_EQ(run(worker, true), QStringList({"50"}));
    EXPECT_FALSE(QFileInfo::exists(tmp.filePath("Quillmere-Pack.zip")));
}
