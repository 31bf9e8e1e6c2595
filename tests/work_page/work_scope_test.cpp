// The rule that keeps the file browser's operations inside the work folder, over a real tree
// with links: what lies below the folder on disk, whatever the spelling.
//   root/work/      a.lang, sub/x, inner -> sub, out -> ../outside, outfile -> ../outside/o.txt,
//                   dangling -> ../outside/new.txt, loop -> loop, up -> ..
//   root/work2/, root/outside/o.txt, root/worklink -> work
#include "common/util/work_scope.h"
#include "support/hostile_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using qm::util::FinalLink;
using qm::util::is_below_work_folder;

namespace {

class WorkScope : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = QDir(dir.path()).canonicalPath();
        QDir r(root);
        ASSERT_TRUE(r.mkpath("work/sub") && r.mkpath("work2") && r.mkpath("outside"));
        for (const char *file : {"work/a.lang", "work/sub/x", "outside/o.txt"}) {
            QFile f(r.filePath(file));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        const std::pair<const char *, const char *> links[] = {
            {"sub", "work/inner"},          {"../outside", "work/out"},
            {"../outside/o.txt", "work/outfile"}, {"../outside/new.txt", "work/dangling"},
            {"loop", "work/loop"},          {"..", "work/up"},
            {"work", "worklink"},
        };
        for (const auto &[target, link] : links)
            ASSERT_NO_FATAL_FAILURE(qm::test::make_link(target, r.filePath(link)));
    }

    QTemporaryDir dir;
    QString root;
};

TEST_F(WorkScope, OnlyWhatLiesBelowTheFolderOnDisk)
{
    struct Case
    {
        const char *folder;
        const char *path;
        FinalLink last;
        bool below;
    };
    const FinalLink E = FinalLink::Entry, T = FinalLink::Target;
    const Case cases[] = {
        {"work", "work/a.lang", E, true},
        {"work", "work/sub/x", E, true},
        {"work", "work/sub", E, true},
        {"work", "work/new folder", E, true},           // need not exist
        {"work", "work/sub/new/deeper", E, true},
        {"work", "work//sub/./x", E, true},
        {"work", "work/sub/../a.lang", E, true},
        // The folder itself is not below it, however spelt.
        {"work", "work", E, false},
        {"work", "work/", E, false},
        {"work", "work/.", E, false},
        {"work", "work/sub/..", E, false},
        {"work", "worklink", E, false},
        // A name that merely begins like the folder.
        {"work", "work2", E, false},
        {"work", "work2/f", E, false},
        {"work", "work/../work2/f", E, false},
        {"work", "work/../outside/o.txt", E, false},
        {"work", "", E, false},
        {"work", "/", E, false},
        // Links on the way are followed; ".." after a link leaves what it points at.
        {"work", "work/inner/x", E, true},
        {"work", "work/out/o.txt", E, false},
        {"work", "work/out/../work/a.lang", E, true},
        {"work", "work/out/../work2", E, false},
        {"work", "work/up/work2/f", E, false},
        {"work", "work/up/work/a.lang", E, true},
        {"work", "work/loop/x", E, false},
        {"work", "worklink/a.lang", E, true},
        {"worklink", "work/a.lang", E, true},
        {"worklink", "worklink", E, false},
        // A link as the last part: itself, or what it points at.
        {"work", "work/out", E, true},
        {"work", "work/out", T, false},
        {"work", "work/outfile", E, true},
        {"work", "work/outfile", T, false},
        {"work", "work/dangling", E, true},
        {"work", "work/dangling", T, false},
        {"work", "work/inner", T, true},
        {"work", "work/up", T, false},
        {"work", "work/loop", E, true},
        {"work", "work/loop", T, false},
        {"work", "work/a.lang", T, true},
        // A folder that is not there, or not a folder, holds nothing.
        {"missing", "missing/a", E, false},
        {"work/a.lang", "work/a.lang/x", E, false},
        {"", "work/a.lang", E, false},
    };
    for (const Case &c : cases) {
        const QString folder = *c.folder ? root + '/' + c.folder : QString();
        const QString path = *c.path == '/' ? QString(c.path) : *c.path ? root + '/' + c.path : QString();
        EXPECT_EQ(is_below_work_folder(folder, path, c.last), c.below)
            << c.folder << " / " << c.path << (c.last == T ? " (target)" : "");
    }
}

TEST_F(WorkScope, RelativePathsAreTakenFromTheCurrentFolder)
{
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root));
    const bool inside = is_below_work_folder("work", "work/sub/x");
    const bool mixed = is_below_work_folder("work", root + "/work/a.lang");
    const bool sibling = is_below_work_folder("work", "work2/f");
    const bool itself = is_below_work_folder(root + "/work", "work");
    QDir::setCurrent(before);
    EXPECT_TRUE(inside);
    EXPECT_TRUE(mixed);
    EXPECT_FALSE(sibling);
    EXPECT_FALSE(itself);
}

} // namespace
