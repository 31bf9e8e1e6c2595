// Reading files of any kind a game folder may hold: only regular files are read, nothing blocks,
// and nothing larger than the bound is taken in. A read that blocked would hang this program;
// ctest's time-out then fails it.
#include "common/error.h"
#include "common/text/regular_file.h"
#include "common/text/utf8.h"
#include "support/file_fixtures.h"
#include "support/hostile_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using qm::text::FileRefused;
using qm::text::kFileSizeLimit;
using qm::text::RegularFile;

namespace {

class HostileFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_NO_FATAL_FAILURE(qm::test::make_hostile_entries(dir.path(), QStringLiteral(".json")));
    }
    QString at(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

// The message of what `read` throws; empty when it throws nothing.
QString refusal(const std::function<void()> &read)
{
    try {
        read();
    } catch (const FileRefused &e) {
        // The reason alone, for callers that name the file their own way.
        EXPECT_FALSE(e.reason().isEmpty());
        EXPECT_FALSE(e.reason().contains(QLatin1Char('/'))) << e.reason().toStdString();
        return e.message();
    } catch (const qm::Error &e) {
        ADD_FAILURE() << "not a FileRefused: " << e.message().toStdString();
        return e.message();
    }
    return QString();
}

} // namespace

TEST_F(HostileFolder, OnlyRegularFilesAreOpenedAndEachRefusalNamesThePathAndWhy)
{
    struct Case
    {
        QString path;
        const char *reason;
    };
    std::vector<Case> cases;
    for (const auto &entry : qm::test::kHostileEntries)
        cases.push_back({at(QString::fromUtf8(entry.stem) + QStringLiteral(".json")), entry.reason});
    cases.push_back({QStringLiteral("/dev/zero"), "设备文件"});
    cases.push_back({at(QStringLiteral("missing.json")), "文件不存在"});
    cases.push_back({at(QStringLiteral("fifo.json/below.json")), "文件不存在"});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_FALSE(qm::text::is_regular_file(c.path));
        const QString message = refusal([&] { qm::text::read_file_bytes(c.path); });
        EXPECT_TRUE(message.startsWith(QStringLiteral("无法打开文件 ") + c.path + QStringLiteral("："))) << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.reason))) << message.toStdString();
        EXPECT_EQ(refusal([&] { RegularFile file(c.path); }), message);
    }
}

TEST_F(HostileFolder, RegularFilesAndLinksToThemAreRead)
{
    const QString plain = at(QStringLiteral("plain.json"));
    qm::test::write_bytes(plain, "{\"a\": \"b\"}");
    qm::test::make_link(plain, at(QStringLiteral("link.json")));
    qm::test::write_bytes(at(QStringLiteral("empty.json")), QByteArray());
    EXPECT_EQ(qm::text::read_file_bytes(plain), QByteArray("{\"a\": \"b\"}"));
    EXPECT_EQ(qm::text::read_file_bytes(at(QStringLiteral("link.json"))), QByteArray("{\"a\": \"b\"}"));
    EXPECT_EQ(qm::text::read_file_bytes(at(QStringLiteral("empty.json"))), QByteArray());
    EXPECT_TRUE(qm::text::is_regular_file(at(QStringLiteral("link.json"))));
}

TEST_F(HostileFolder, ReadsStopAtTheBound)
{
    // Sparse: a file of the bound's size and one byte more take no room on the disk.
    const QString over = at(QStringLiteral("over.json"));
    qm::test::make_sparse(over, kFileSizeLimit + 1);
    const QString message = refusal([&] { qm::text::read_file_bytes(over); });
    EXPECT_TRUE(message.contains(over)) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("67108865 字节"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("64 MiB"))) << message.toStdString();

    const QString at_bound = at(QStringLiteral("at-bound.json"));
    qm::test::make_sparse(at_bound, 4096);
    EXPECT_EQ(RegularFile(at_bound).read_all(4096).size(), 4096);
    const QString small = refusal([&] { RegularFile(at_bound).read_all(4095); });
    EXPECT_TRUE(small.contains(QStringLiteral("4096 字节"))) << small.toStdString();
    EXPECT_TRUE(small.contains(QStringLiteral("4095 字节"))) << small.toStdString();
}

TEST_F(HostileFolder, AFileThatGrowsPastTheBoundWhileReadStops)
{
    const QString path = at(QStringLiteral("growing.json"));
    qm::test::write_bytes(path, "{}");
    for (const qint64 limit : {qint64(4096), kFileSizeLimit}) {
        SCOPED_TRACE(limit);
        ASSERT_TRUE(QFile::resize(path, 2));
        RegularFile file(path);
        EXPECT_EQ(file.size(), 2);
        // Grown after its size was taken: the read finds out by itself.
        ASSERT_TRUE(QFile::resize(path, limit + 100));
        const QString message = refusal([&] { file.read_all(limit); });
        EXPECT_TRUE(message.contains(path)) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("增长"))) << message.toStdString();
    }
    // Grown, but within the bound: read whole.
    ASSERT_TRUE(QFile::resize(path, 2));
    RegularFile file(path);
    ASSERT_TRUE(QFile::resize(path, 3000));
    EXPECT_EQ(file.read_all(4096).size(), 3000);
}

TEST(RegularFile, SizesAreWrittenForATranslator)
{
    EXPECT_EQ(qm::text::size_text(512), QStringLiteral("512 字节"));
    EXPECT_EQ(qm::text::size_text(13107200), QStringLiteral("12.5 MiB（13107200 字节）"));
    EXPECT_EQ(qm::text::too_large_message(QStringLiteral("/w/a.json"), kFileSizeLimit + 1),
              QStringLiteral("文件 /w/a.json 过大：64.0 MiB（67108865 字节），超过 64 MiB 的上限，已拒绝读取"));
}
