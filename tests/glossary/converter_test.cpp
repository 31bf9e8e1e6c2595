// The build-time converter as the build runs it: a good source gives an image that the
// program accepts; a malformed one makes the step fail with the reason and leaves no image
// (nor a half-written one) for the build to link in.
#include "common/error.h"
#include "common/glossary/image.h"
#include "common/glossary/terms.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <vector>

using namespace qm::glossary;
using namespace qm::glossary::image_format;

namespace {

// Outcome of one run of the tool. The -1 stays when the process does not start, crashes or takes
// over 60 seconds, so it matches neither code the tests expect, 0 or 1.
struct ToolRun
{
    int exit_code = -1;
    QString errors;
};

// Runs the tool on a source and waits for it to end. Standard error is read as UTF-8, since the
// tests look for Chinese text and the source path in it.
ToolRun convert(const QString &source, const QString &target)
{
    QProcess p;
    p.start(QStringLiteral(QM_GLOSSARY_TOOL), {source, target});
    if (!p.waitForStarted() || !p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

// The same run in checking mode, which takes an image and no target.
ToolRun check(const QString &image)
{
    QProcess p;
    p.start(QStringLiteral(QM_GLOSSARY_TOOL), {QStringLiteral("--check"), image});
    if (!p.waitForStarted() || !p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

// ASSERT leaves only this helper: after a failure here the calling test is marked failed but goes
// on. The file is closed on return, so the tool started next sees all the bytes.
void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

} // namespace

TEST(GlossaryConverter, GoodSourceGivesAnImageTheProgramReads)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath(QStringLiteral("terms.json")), target = dir.filePath(QStringLiteral("g.img"));
    // Four entries that are easy to merge or lose: two keys that differ only in case, a key with
    // blanks at both ends and an empty rendering, and a single backslash, escaped for JSON.
    write(source, R"({"Orange": ["橙色", "橙子"], "orange": ["橙色"], " tin ": [""], "\\": ["反斜杠"]})");
    const ToolRun run = convert(source, target);
    ASSERT_EQ(run.exit_code, 0) << qPrintable(run.errors);
    QFile img(target);
    ASSERT_TRUE(img.open(QIODevice::ReadOnly));
    const Terms terms(Image::open(img.readAll()));
    ASSERT_EQ(terms.size(), 4);
    // Index 2 is the third entry of the source: order and outer blanks are both kept.
    EXPECT_EQ(terms.key(2), QStringLiteral(" tin "));
    // One empty rendering stays a list of one empty string, not an empty list.
    EXPECT_EQ(terms.renderings(2), QStringList{QString()});
    // Lookup by key respects case: "Orange" has two renderings, "orange" just one.
    EXPECT_EQ(*terms.value(QStringLiteral("Orange")), (QStringList{"橙色", "橙子"}));
}

// Runs each bad source against a target that does not exist and one that does. Exit code 1 means
// the tool itself refused the source; a crash would show as -1.
TEST(GlossaryConverter, MalformedSourceFailsTheStepAndWritesNothing)
{
    struct Case
    {
        const char *name;
        QByteArray json; // empty: no source file at all
        // A fragment that the error output must contain, next to the source's path.
        const char *reason;
    };
    const std::vector<Case> cases = {
        {"missing source", {}, "无法读取"},
        {"value not a list", R"({"Iron": "铁"})", "“Iron”"},
        {"not an object", R"(["Iron"])", "顶层"},
        {"cut short", R"({"Iron": ["铁")", "JSON"},
        {"byte-order mark", "\xEF\xBB\xBF{}", "BOM"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString source = dir.filePath(QStringLiteral("terms.json"));
        if (!c.json.isEmpty())
            write(source, c.json);
        // No image at all, and an image of an earlier build that must stay as it was.
        const QString fresh = dir.filePath(QStringLiteral("fresh.img")), old = dir.filePath(QStringLiteral("old.img"));
        // The content need not be a real image, as it is only compared byte for byte afterwards.
        write(old, "earlier image");
        for (const QString &target : {fresh, old}) {
            const ToolRun run = convert(source, target);
            EXPECT_EQ(run.exit_code, 1);
            EXPECT_TRUE(run.errors.contains(source)) << qPrintable(run.errors);
            EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.reason))) << qPrintable(run.errors);
        }
        EXPECT_FALSE(QFile::exists(fresh));
        QFile kept(old);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("earlier image"));
        // Expected are old.img and, unless the case has no source, terms.json. A partial output
        // left beside them would raise the count.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), c.json.isEmpty() ? 1 : 2);
    }
}

// The program checks the image it links in by its header only; the build step that checks the
// image file whole is what refuses one damaged inside.
TEST(GlossaryConverter, ImageDamagedInsideFailsTheBuildCheckThatStartUpSkips)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath(QStringLiteral("terms.json")), target = dir.filePath(QStringLiteral("g.img"));
    write(source, R"({"Iron": ["铁"], "Iron Ingot": ["铁锭"], "Smelt": ["熔炼"], "Gold": ["金"]})");
    ASSERT_EQ(convert(source, target).exit_code, 0);
    const ToolRun good = check(target);
    EXPECT_EQ(good.exit_code, 0) << qPrintable(good.errors);

    QFile img(target);
    ASSERT_TRUE(img.open(QIODevice::ReadOnly));
    const QByteArray bytes = img.readAll();
    img.close();
    // Copied out rather than cast, because the byte array does not promise the alignment that
    // Header needs.
    Header h;
    std::memcpy(&h, bytes.constData(), sizeof h);
    // Start-up reads the bytes in place, aligned as the linker aligns them.
    const auto open_builtin = [](const QByteArray &b) {
        // Words of 64 bits give the alignment; their number is rounded up, so 20 bytes take (20 +
        // 7) / 8 = 3 words. The span still carries the true size, so a cut image stays cut.
        std::vector<std::uint64_t> words((std::size_t(b.size()) + 7) / 8);
        std::memcpy(words.data(), b.constData(), std::size_t(b.size()));
        Image::open_builtin({reinterpret_cast<const std::byte *>(words.data()), std::size_t(b.size())});
    };
    // The intact image must pass first, or a later throw would prove nothing about the damage.
    ASSERT_NO_THROW(open_builtin(bytes));

    QByteArray broken_link = bytes;
    Node node;
    // Byte position of the third node: the section's offset from the header plus two nodes.
    const std::size_t at = h.sections[Nodes].offset + 2 * sizeof(Node);
    std::memcpy(&node, broken_link.constData() + at, sizeof node);
    // About a thousand million, far beyond the nodes that four short keys can give. Header and
    // file size stay as they were.
    node.fail = 1u << 30;
    std::memcpy(broken_link.data() + at, &node, sizeof node);
    QByteArray other_version = bytes;
    // One above the version this test is built with, so it differs whatever that version is.
    const std::uint32_t version = VERSION + 1;
    std::memcpy(other_version.data() + offsetof(Header, version), &version, sizeof version);

    const struct
    {
        const char *what;
        QByteArray bytes;
        // Whether start-up must refuse the image as well; the full check must refuse all three.
        bool header_sees_it;
    } cases[] = {
        {"failure link past the nodes", broken_link, false},
        {"cut short", bytes.left(bytes.size() - 8), true},
        {"image of another version", other_version, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString damaged = dir.filePath(QStringLiteral("damaged.img"));
        QFile::remove(damaged);
        write(damaged, c.bytes);
        const ToolRun run = check(damaged);
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_TRUE(run.errors.contains(QStringLiteral("术语库已损坏"))) << qPrintable(run.errors);
        if (c.header_sees_it) {
            EXPECT_THROW(open_builtin(c.bytes), qm::Error);
        } else {
            EXPECT_NO_THROW(open_builtin(c.bytes));
        }
    }
}
