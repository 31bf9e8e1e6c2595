// Runs every view test object inside one offscreen QApplication, with the built-in resources
// registered as the program registers them, a configuration in a temporary folder and the
// credentials in memory.
#include "views_registry.h"

#include "common/config/config.h"
#include "glossary/glossary_fixture.h"
#include "kit/widgets/info_bar.h"
#include "resource/register_resources.h"
#include "support/test_config.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// Points at a local of main, which sets it before any test object is made. work_folder
// dereferences it, so it must not be called earlier, for example from a static initialiser.
QTemporaryDir *g_dir = nullptr;
}

std::vector<viewstest::Factory> &viewstest::factories()
{
    // A function-local static is built on the first call, so the list is ready even for callers
    // that run before main.
    static std::vector<Factory> all;
    return all;
}

QString viewstest::work_folder()
{
    return g_dir->filePath(QStringLiteral("work"));
}

const qm::glossary::ACA &viewstest::matcher()
{
    static const qm::glossary::Terms terms =
        qm::glossary::testing::make_terms(QStringList{QStringLiteral("stone"), QStringLiteral("cobblestone")});
    static const qm::glossary::ACA aca(terms);
    return aca;
}

qm::lang::RowListPtr viewstest::rows(const std::vector<std::vector<QString>> &quads)
{
    QVector<qm::lang::Row> out;
    for (const auto &q : quads) {
        // Short rows are allowed: columns that are not given become empty strings.
        const auto at = [&](std::size_t i) { return i < q.size() ? q[i] : QString(); };
        out.push_back({at(0), at(1), at(2), at(3)});
    }
    return std::make_shared<qm::lang::RowList>(out);
}

qm::lang::RowListPtr viewstest::numbered_rows(int n)
{
    QVector<qm::lang::Row> out;
    // Numbering starts at 1, and an n of 0 or less gives an empty list.
    for (int i = 1; i <= n; ++i)
        out.push_back({QStringLiteral("key.%1").arg(i), QStringLiteral("Source %1").arg(i), {}, {}});
    return std::make_shared<qm::lang::RowList>(out);
}

qm::lang::RowListPtr viewstest::help_rows()
{
    return rows({{{}, QStringLiteral("双击左侧文件打开")}, {{}, QStringLiteral("F1 开始机翻")}, {{}, QStringLiteral("F3 保存")}});
}

int main(int argc, char **argv)
{
    qm::register_resources();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    g_dir = &dir;
    // The test configuration is put in place before the first use of qm::cfg here, so the settings
    // below go to the temporary folder.
    qm::test::use_test_config(dir.path());
    auto &cfg = qm::cfg();
    QDir().mkpath(viewstest::work_folder());
    cfg.set(cfg.workFolder, viewstest::work_folder());
    qm::kit::InfoBar::setFadeDuration(0);

    int failed = 0;
    for (const auto &make : viewstest::factories()) {
        // Each object is created just before its run and destroyed before the next one starts.
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    // The failures are reduced to 0 or 1 because many systems keep only the low 8 bits of an exit
    // status, where 256 failures would read as success.
    return failed == 0 ? 0 : 1;
}
