// The build-time converter as the build runs it: a good source gives an image that the
// program accepts; a malformed one makes the step fail with the reason and leaves no image
// (nor a half-written one) for the build to link in.
#include "common/glossary/image.h"
#include "common/glossary/terms.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qm::glossary;

namespace {

struct ToolRun
{
    int exit_code = -1;
    QString errors;
};

ToolRun convert(const QString &source, const QString &target)
{
    QProcess p;
    p.start(QStringLiteral(QM_GLOSSARY_TOOL), {source, target});
    if (!p.waitForStarted() || !p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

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
    write(source, R"({"Orange": ["橙色", "橙子"], "orange": ["橙色"], " tin ": [""], "\\": ["反斜杠"]})");
    const ToolRun run = convert(source, target);
    ASSERT_EQ(run.exit_code, 0) << qPrintable(run.errors);
    QFile img(target);
    ASSERT_TRUE(img.open(QIODevice::ReadOnly));
    const Terms terms(Image::open(img.readAll()));
    ASSERT_EQ(terms.size(), 4);
    EXPECT_EQ(terms.key(2), QStringLiteral(" tin "));
    EXPECT_EQ(terms.renderings(2), QStringList{QString()});
    EXPECT_EQ(*terms.value(QStringLiteral("Orange")), (QStringList{"橙色", "橙子"}));
}

TEST(GlossaryConverter, MalformedSourceFailsTheStepAndWritesNothing)
{
    struct Case
    {
        const char *name;
        QByteArray json; // empty: no source file at all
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
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), c.json.isEmpty() ? 1 : 2);
    }
}
