// Saves the main window on the work page with a document open, during a run and after it, after
// a stopped run and with a bar of the file browser, in the light and the dark theme, as PNG
// files:  work_page_screenshots OUTPUT_DIR
// Run it on a real X server (tests/work_page/screenshots.sh starts Xvfb) to look at the result.
#include "gate.h"

#include "app/main_window.h"
#include "app/stacked_widget.h"
#include "common/config/config.h"
#include "kit/theme/theme_manager.h"
#include "kit/widgets/item_views.h"
#include "kit/widgets/message_box.h"
#include "kit/widgets/stacked_widget.h"
#include "kit/widgets/state_tool_tip.h"
#include "resource/register_resources.h"
#include "support/screenshot_support.h"
#include "support/test_config.h"
#include "translate/scripted_translator.h"
#include "view/work/file_browser.h"
#include "view/work/pivot_interface.h"
#include "view/work/work_interface.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

namespace {

// Builds a small work folder on disk and drives the real main window through the states of its
// work page, saving one picture after each. The whole sequence runs once per theme with a new
// window, after a shorter pass that shows a missing work folder. Two gates hold a scripted
// translator inside a chosen call, so the pictures of a running and of a stopped run are taken at
// a known point. The steps build on each other: the document must be open before a run starts, and
// the review pictures need the finished run.
const char *const kDocument = R"({
  "block.tinkers.tin_ore": "Tin Ore",
  "item.tinkers.tin_ingot": "Tin Ingot",
  "item.tinkers.tin_ingot.tooltip": "§6Smelted§r from §aTin Ore§r in a furnace",
  "tooltip.tinkers.pattern": "Used to shape &bparts&r at the Part Builder",
  "gui.tinkers.smeltery.fuel": "Fuel: %s mB",
  "advancement.tinkers.first_tool": "Make your first tool <player>!",
  "book.tinkers.page.intro": "Welcome to Tinkers' Construct. This book will guide you through building your first smeltery and forging tools from molten metal.",
  "item.tinkers.hammer": "Hammer",
  "item.tinkers.pickaxe": "Pickaxe",
  "item.tinkers.sword": "Broadsword",
  "item.tinkers.obsidian.tooltip": "§0Obsidian§r melts at §e1000°C&r; §fwhite§r hot, §8cooled§r to &0black&r again",
  "book.tinkers.page.casting": "Casting tables and basins shape molten metal poured from a faucet; a §6gold cast§r is kept, a §fsand cast§r breaks after one use, and both need the smeltery's heat."
})";

} // namespace

int main(int argc, char **argv)
{
    qm::register_resources();
    QApplication app(argc, argv);
    // Without an output folder the program ends with 2, which sets it apart from the 1 for a
    // picture or a window that failed.
    const QString out = qm::test::picture_folder(argc, argv, "work_page_screenshots");
    if (out.isEmpty())
        return 2;

    // Comes before the first qm::cfg() call in main, because the work folder setting is changed
    // twice below.
    qm::test::use_temporary_config();
    auto &cfg = qm::cfg();
    QTemporaryDir dir;
    const QString work = dir.filePath(QStringLiteral("work"));
    const QString document = work + QStringLiteral("/mods/tinkers/lang/en_us.json");
    // QFile creates no missing folders, so the path has to exist before the document is opened for
    // writing.
    QDir().mkpath(QFileInfo(document).path());
    QDir().mkpath(work + QStringLiteral("/mods/create/lang"));
    QDir().mkpath(work + QStringLiteral("/config/ftbquests/quests/chapters"));
    {
        // The inner block closes the file and so flushes it before any window reads it.
        QFile f(document);
        f.open(QIODevice::WriteOnly);
        f.write(kDocument);
    }
    cfg.set(cfg.workFolder, work);
    qm::kit::StateToolTip::setDoneDelay(600000);

    // Each result stands to the left of "&& ok", so a step still runs after an earlier one has
    // failed, and one failure keeps ok false to the end.
    bool ok = true;
    // The first start: the work folder the settings name does not exist yet.
    cfg.set(cfg.workFolder, dir.filePath(QStringLiteral("not_yet")));
    for (const auto theme : {qm::kit::Theme::Light, qm::kit::Theme::Dark}) {
        const QString prefix = qm::test::use_theme(theme);
        MainWindow w;
        if (!qm::test::show_as_at_start(w))
            return 1;
        qm::test::settle(w);
        ok = qm::test::save_png(w, out, prefix + QStringLiteral("work_no_folder")) && ok;
    }
    // The settings must name the real folder again before the next window is constructed.
    cfg.set(cfg.workFolder, work);

    for (const auto theme : {qm::kit::Theme::Light, qm::kit::Theme::Dark}) {
        const QString prefix = qm::test::use_theme(theme);
        // Each theme translates the document afresh.
        QDir(work + QStringLiteral("/.vesk/cache")).removeRecursively();

        MainWindow w;
        if (!qm::test::show_as_at_start(w))
            return 1;
        qm::test::settle(w);
        WorkInterface *page = w.workInterface;
        ok = qm::test::save_png(w, out, prefix + QStringLiteral("work_first")) && ok;

        FileBrowser *browser = page->fileBrowser;
        // QFileSystemModel reads folders in the background, so the index or its row may be missing
        // at first. Each try scrolls again, which also expands the parents, until the row has a
        // rectangle.
        ok = QTest::qWaitFor([&] {
            const QModelIndex index = browser->model->index(document);
            browser->tree_view->scrollTo(index);
            return index.isValid() && browser->tree_view->visualRect(index).isValid();
        }) && ok;
        browser->tree_view->setCurrentIndex(browser->model->index(document));
        // The page is told directly to open the document; the line before only moves the tree's
        // current row. The runs below take page->lang from here.
        page->handle_choose_file(document);
        QTest::qWait(300);
        ok = qm::test::save_png(w, out, prefix + QStringLiteral("work_open")) && ok;

        // The worker's script holds this gate by reference, so the run has to end within this loop
        // pass.
        workpage_test::Gate gate;
        page->set_worker_factory([&gate](const WorkInterface::Worker::Documents &documents) {
            return std::make_unique<WorkInterface::Worker>(
                documents, std::make_unique<qm::test::ScriptedTranslator>(
                               [&gate](const QString &text, int call, qm::test::ScriptedTranslator &self) {
                                   // Calls count from 1: with call 4 held, three have returned and
                                   // work_running shows a run that is partly done.
                                   if (call == 4)
                                       gate.pass(call);
                                   if (text.contains(QLatin1String("§")))
                                       self.notice(QStringLiteral("注意:检测到彩色字符已预处理，不保证100%保留"));
                                   return qm::translate::Translation{QStringLiteral("【译】") + text};
                               }));
        });
        page->handle_translate_start(page->lang);
        gate.waitUntilReached(4);
        // qWait keeps the event loop going, so what the worker has reported so far reaches the
        // widgets before the picture.
        QTest::qWait(300);
        ok = qm::test::save_png(w, out, prefix + QStringLiteral("work_running")) && ok;
        // The worker stays inside call 4 until this, so waiting for the end first would only time
        // out.
        gate.open();
        ok = QTest::qWaitFor([&] { return !page->is_translating(); }) && ok;
        QTest::qWait(300);
        ok = qm::test::save_png(w, out, prefix + QStringLiteral("work_done")) && ok;
        // Rows count from 0 in the order of kDocument: 2 is the ingot tooltip with colour codes,
        // 10 the obsidian tooltip with several colours, 11 the long casting text.
        page->langBrowser->handleJumpToReview(2);
        QTest::qWait(300);
        ok = qm::test::save_png(w, out, prefix + QStringLiteral("work_review")) && ok;
        page->langBrowser->handleJumpToReview(10);
        QTest::qWait(300);
        ok = qm::test::save_png(w, out, prefix + QStringLiteral("work_review_colours")) && ok;
        page->langBrowser->handleJumpToReview(11);
        QTest::qWait(300);
        ok = qm::test::save_png(w, out, prefix + QStringLiteral("work_review_long")) && ok;

        // "JSON转LANG" beside a language file of the translator's own: the question first.
        const QString own = work + QStringLiteral("/mods/tinkers/lang/en_us.lang");
        {
            QFile f(own);
            f.open(QIODevice::WriteOnly);
            f.write("# mine\n");
        }
        browser->tree_view->setCurrentIndex(browser->model->index(document));
        // The timer is armed first because json_to_lang() does not return while its question is
        // open. It fires inside that dialog's event loop, takes the picture and rejects the box,
        // which lets the call below return.
        QTimer::singleShot(300, &w, [&] {
            ok = qm::test::save_png(w, out, prefix + QStringLiteral("work_replace_question")) && ok;
            for (auto *box : w.findChildren<qm::kit::MessageBox *>())
                box->reject();
        });
        browser->json_to_lang();
        // Later pictures and the next theme's start should not show this file in the tree.
        QFile::remove(own);

        // A second run stopped with F2 during its third row: the tool tip tells so.
        workpage_test::Gate held;
        // Replaces the first factory, whose run is over, so the new run waits at its own gate.
        page->set_worker_factory([&held](const WorkInterface::Worker::Documents &documents) {
            return std::make_unique<WorkInterface::Worker>(
                documents, std::make_unique<qm::test::ScriptedTranslator>(
                               [&held](const QString &text, int call, qm::test::ScriptedTranslator &) {
                                   if (call == 3)
                                       held.pass(call);
                                   return qm::translate::Translation{QStringLiteral("【译】") + text};
                               }));
        });
        page->langBrowser->handleJumpToReview(0);
        page->handle_translate_start(page->lang);
        held.waitUntilReached(3);
        // The stop is asked for while call 3 is held. Were the gate opened first, the worker could
        // go on to further rows before the stop arrived.
        page->handle_translate_stop();
        held.open();
        ok = QTest::qWaitFor([&] { return !page->is_translating(); }) && ok;
        QTest::qWait(300);
        ok = qm::test::save_png(w, out, prefix + QStringLiteral("work_stopped")) && ok;

        // A bar of the file browser (a new folder), with the page scrolled as far as it goes.
        page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
        // Stands in for the name prompt: it accepts at once with a fixed name, so create_folder()
        // runs through without a dialog.
        FileBrowser::textDialog = [](QWidget *, const QString &, const QString &, const QString &, bool *accepted) {
            *accepted = true;
            return QStringLiteral("新建文件夹");
        };
        browser->tree_view->setCurrentIndex(browser->model->index(work + QStringLiteral("/mods/create")));
        browser->create_folder();
        QTest::qWait(300);
        ok = qm::test::save_png(w, out, prefix + QStringLiteral("work_browser_bar")) && ok;
        // The next theme creates the same folder again and must not find it already there.
        QDir(work + QStringLiteral("/mods/create/新建文件夹")).removeRecursively();
    }
    return ok ? 0 : 1;
}
