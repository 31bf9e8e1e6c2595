// A translator's road through both pages, offscreen, with the real workers: a game folder is
// scanned, one mod struck from the list, the rest extracted into the work folder, one language
// file translated by hand, and the work folder packed. The pack holds exactly the translation,
// and nothing in the game folder changed.
#include "extract_fixtures.h"
#include "resource_pack_zip_reading.h"

#include "common/config/config.h"
#include "common/json/json.h"
#include "common/lang/lang_file.h"
#include "common/util/time_zone.h"
#include "kit/settings/expand_setting_card.h"
#include "kit/settings/push_setting_card.h"
#include "kit/widgets/button.h"
#include "kit/widgets/info_bar.h"
#include "kit/widgets/message_box.h"
#include "kit/widgets/state_tool_tip.h"
#include "resource/register_resources.h"
#include "support/test_config.h"
#include "view/extract/folder_list_card.h"
#include "view/extract/modpack_extract_interface.h"
#include "view/resourcepack/generate_resourcepack_interface.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace qm::kit;

namespace {

// Holds readable text in three places, the chapter title, a quest title and a description line, in
// the comma-free layout of a quest file.
const QByteArray kChapter = "{\n"
                            "\tid: \"0001\"\n"
                            "\ttitle: \"Getting Started\"\n"
                            "\tquests: [\n"
                            "\t\t{ title: \"First steps\", description: [\"Mine some ore\"] }\n"
                            "\t]\n"
                            "}\n";

// Sets up what is global to the process for the run, the working directory and the static hooks
// and durations of the kit, and puts the directory and the hooks back afterwards.
class RespackEndToEnd : public qm::test::ModpackTest
{
protected:
    void SetUp() override
    {
        ModpackTest::SetUp();
        // Kept because the working directory belongs to the whole process, not to this test.
        old_current = QDir::currentPath();
        // The pack lands in the working directory, as in the program.
        ASSERT_TRUE(QDir::setCurrent(dir.path()));
        // Answers a message box at once with yes. A real modal box would wait for a click that
        // nobody makes here.
        MessageBoxBase::setExecHook([](MessageBoxBase &) { return int(QDialog::Accepted); });
        InfoBar::setFadeDuration(0);
        StateToolTip::setFadeDuration(0);
    }
    void TearDown() override
    {
        MessageBoxBase::setExecHook({});
        // The chooser set in the test captures this, so it must not outlive the fixture.
        ModpackExtractInterface::folderChooser = {};
        QDir::setCurrent(old_current);
    }

    QString game() const { return at(QStringLiteral("game")); }

    QString old_current;
};

TEST_F(RespackEndToEnd, ScanStrikeExtractTranslatePack)
{
    // The three mods ship English only, so each would be listed for translation if nothing else
    // supplied the Chinese text.
    jar("game/mods/alpha.jar", "alpha", "en_us.json", "{\n  \"item.alpha.gem\": \"Gem\",\n  \"item.alpha.ore\": \"Ore\"\n}\n");
    jar("game/mods/beta.jar", "beta", "en_us.json", "{\n  \"item.beta.rod\": \"Fishing rod\"\n}\n");
    jar("game/mods/gamma.jar", "gamma", "en_us.json", "{\n  \"item.gamma.saw\": \"A long saw\"\n}\n");
    // Holds gamma's single key in Chinese, which is enough to take gamma.jar off the list.
    zip("game/resourcepacks/i18n.zip", {{"assets/gamma/lang/zh_cn.json", "{\"item.gamma.saw\": \"长锯\"}"}});
    file("game/config/ftbquests/quests/chapters/start.snbt", kChapter);
    file("game/config/ftbquests/quests/reward_tables/loot.snbt",
         "{\n\tloot_size: 1\n\ttitle: \"Loot\"\n\trewards: [{ item: \"minecraft:apple\" }]\n}\n");
    file("game/config/betterquesting/DefaultQuests.json",
         "{\"questDatabase:9\": {\"0:10\": {\"properties:10\": {\"betterquesting:10\": "
         "{\"name:8\": \"Quest one\", \"desc:8\": \"Do it\"}}}}}");
    // Taken after the last fixture file is written and before the first click, so that the
    // comparison at the end shows only what the jobs did to the game folder.
    const auto game_before = qm::test::tree(game(), true);

    QWidget window;
    window.resize(1200, 900);
    // The first page added is the one shown, so the extract page is up from the start and the pack
    // page stays hidden until the switch further down.
    auto *stack = new QStackedWidget(&window);
    (new QVBoxLayout(&window))->addWidget(stack);
    auto *extractPage = new ModpackExtractInterface(stack);
    auto *packPage = new GenerateResourcepackInterface(stack);
    stack->addWidget(extractPage);
    stack->addWidget(packPage);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // Scan: choosing the game folder starts it.
    ModpackExtractInterface::folderChooser = [this](QWidget *, const QString &, const QString &) { return game(); };
    QTest::mouseClick(extractPage->packFolderCard->button(), Qt::LeftButton);
    // The condition is tested right away, so the job has to count as running by the time the click
    // returns; otherwise the list would be read before the scan filled it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !extractPage->jobRunning(); }, 60000));
    QStringList listed;
    for (const QString &path : extractPage->modFolderCard->folders)
        listed << QFileInfo(path).fileName();
    // Also fixes the order, on which the click on row 1 relies to hit beta.
    ASSERT_EQ(listed, QStringList({"alpha.jar", "beta.jar"})); // gamma is covered by the pack zip
    EXPECT_EQ(extractPage->ftbqFolderCard->folders.size(), 2);
    EXPECT_EQ(extractPage->bqFolderCard->folders.size(), 1);

    // Strike beta from the list, then extract.
    QTest::mouseClick(extractPage->modFolderCard->rows().at(1)->removeButton(), Qt::LeftButton);
    // Waits until the row is really gone, because extraction works from this list and must not
    // start with beta still in it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return extractPage->modFolderCard->folders.size() == 1; }, 10000));
    QTest::mouseClick(extractPage->buttonBoxCard->button(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !extractPage->jobRunning(); }, 60000));
    ASSERT_TRUE(InfoBar::barsOn(extractPage, InfoBarPosition::TopRight).isEmpty());
    const QString english = work() + "/mods/alpha/lang/en_us.json";
    ASSERT_TRUE(QFileInfo::exists(english));
    EXPECT_FALSE(QFileInfo::exists(work() + "/mods/beta"));

    // Translate the one file by hand and save it as the work page does.
    boost::json::object chinese = qm::lang::parse_json_file(english).as_object();
    // The object starts as a copy of the English file, so both of its keys are kept and only their
    // values change.
    chinese["item.alpha.gem"] = "宝石";
    chinese["item.alpha.ore"] = "矿石";
    const QString translated = work() + "/mods/alpha/lang/zh_cn.json";
    qm::lang::save_lang_file(chinese, translated);

    // Pack the work folder.
    stack->setCurrentWidget(packPage);
    ASSERT_TRUE(QTest::qWaitFor([&] { return packPage->buttonBoxCard->button()->isVisible(); }, 5000));
    QCoreApplication::processEvents();
    // No folder was chosen on this page: it has to find the work folder by itself, the same one
    // the extraction wrote to.
    ASSERT_EQ(packPage->packFolder, work());
    QTest::mouseClick(packPage->buttonBoxCard->button(), Qt::LeftButton);
    // Proves that the job has begun. Without this check the wait for an enabled button would pass
    // at once if the click had done nothing.
    ASSERT_FALSE(packPage->buttonBoxCard->button()->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return packPage->buttonBoxCard->button()->isEnabled(); }, 60000));
    // A failure puts its bar at the top right, but files passed over are told at the top, so this
    // rules out a failure only. A file left out would show in the entry names below.
    EXPECT_TRUE(InfoBar::barsOn(packPage, InfoBarPosition::TopRight).isEmpty());
    // The done text names the zip wherever it went.
    QStringList tips;
    // The window may still hold the tool tip of an extract job too, so the text is looked for
    // among all of them instead of expecting just one.
    for (StateToolTip *t : window.findChildren<StateToolTip *>())
        tips << t->title() + "|" + t->content();
    EXPECT_TRUE(tips.contains("生成中|完成，资源包已生成：" + QDir::toNativeSeparators(at("Quillmere-Pack.zip"))))
        << tips.join(", ").toStdString();

    const auto entries = qm::test::read_zip_listing(at("Quillmere-Pack.zip"));
    QStringList names;
    for (const auto &e : entries) {
        names << e.name;
        // Method 0 means stored: the entries are not compressed.
        EXPECT_EQ(e.method, 0u) << e.name.toStdString();
    }
    // Fixes count and order together, and stops the test before entries[2] could be out of range.
    ASSERT_EQ(names, QStringList({"pack.mcmeta", "pack.png", "assets/alpha/lang/zh_cn.json"}));
    // Compares raw bytes, so a reformatted file would fail even with the same content; the parse
    // after it shows that those bytes hold the translated values.
    EXPECT_EQ(entries[2].data, qm::test::read_file_bytes(translated));
    const auto packed = qm::json::parse(entries[2].data.toStdString()).as_object();
    EXPECT_EQ(packed.at("item.alpha.gem").as_string(), "宝石");
    EXPECT_EQ(packed.at("item.alpha.ore").as_string(), "矿石");

    EXPECT_EQ(qm::test::tree(game(), true), game_before);
    // Both pages end their threads before the window, which owns them through the stack, is
    // destroyed.
    extractPage->stop_and_wait();
    packPage->stop_and_wait();
}

} // namespace

int main(int argc, char **argv)
{
    qm::util::name_local_time_zone();
    qm::register_resources();
    // Created before the test runs, because the pages are widgets and need a living application
    // object.
    QApplication app(argc, argv);
    QTemporaryDir config;
    if (!config.isValid())
        return 1;
    // Static, so the store stays in being after the locals of main are gone.
    static qm::config::MemoryCredentialStore credentials;
    qm::test::use_test_config(config.path(), credentials);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
