// Not a test: saves pictures of the extraction page for a person to look at, in the light and
// the dark theme: the cards filled by a scan of a generated modpack with the skipped-files
// warning, the removal dialog, the extraction's confirmation, the end of an extraction and a
// long failure text.
//   xvfb-run -a -s "-screen 0 1920x1080x24" extract_screenshots OUTPUT_DIR
#include "support/file_fixtures.h"

#include "app/main_window.h"
#include "app/stacked_widget.h"
#include "common/config/config.h"
#include "kit/settings/push_setting_card.h"
#include "kit/theme/theme_manager.h"
#include "kit/widgets/button.h"
#include "kit/widgets/message_box.h"
#include "kit/widgets/stacked_widget.h"
#include "resource/register_resources.h"
#include "view/extract/folder_list_card.h"
#include "view/extract/modpack_extract_interface.h"
#include "support/screenshot_support.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

using qm::test::settle;

namespace {

bool g_ok = true;
QString g_out;

void shot(const QString &name)
{
    const QString path = QDir(g_out).filePath(name + QStringLiteral(".png"));
    if (!QGuiApplication::primaryScreen()->grabWindow(0).save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        g_ok = false;
        return;
    }
    std::printf("%s\n", qPrintable(path));
}

void wait_for(QThread *worker)
{
    if (worker)
        worker->wait();
    QTest::qWait(300);
}

// Takes the picture while the modal box is open, then closes it with the given answer.
void shot_when_open(const QString &name, bool accept)
{
    QTimer::singleShot(500, [name, accept] {
        shot(name);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<qm::kit::MessageBoxBase *>(w); box && box->isVisible())
                accept ? box->accept() : box->reject();
        for (QWidget *w : QApplication::allWidgets())
            if (auto *box = qobject_cast<qm::kit::MessageBoxBase *>(w); box && box->isVisible())
                accept ? box->accept() : box->reject();
    });
}

QString make_modpack(const QString &root)
{
    const QString game = root + QStringLiteral("/.minecraft");
    QDir().mkpath(game + "/mods");
    const char *ids[] = {"create", "mekanism", "thermal_expansion", "applied_energistics_2", "botania"};
    for (const char *id : ids)
        qm::test::write_zip(QStringLiteral("%1/mods/%2-1.20.1-5.2.jar").arg(game, QLatin1String(id)),
                            {{QByteArray("assets/") + id + "/lang/en_us.json", "{\"k\": \"some long text\"}"}});
    // Many broken downloads: the skipped-files bar names ten and points to the full report.
    for (int i = 0; i < 30; ++i)
        qm::test::write_bytes(QStringLiteral("%1/mods/broken-download-of-a-long-named-mod-%2.jar").arg(game).arg(i),
                              "<html>not found</html>");
    const QString quests = game + "/config/ftbquests/quests";
    QDir().mkpath(quests + "/chapters");
    qm::test::write_bytes(quests + "/data.snbt", "{ disable_gui: false, title: \"Pack\" }");
    for (const char *c : {"getting_started", "the_nether", "automation"})
        qm::test::write_bytes(QStringLiteral("%1/chapters/%2.snbt").arg(quests, QLatin1String(c)), "{ title: \"Chapter\" }");
    qm::test::write_bytes(quests + "/chapters/broken.snbt", "{ title: \"B\\");
    QDir().mkpath(game + "/config/betterquesting");
    qm::test::write_bytes(game + "/config/betterquesting/DefaultQuests.json", "{\"name:8\": \"Quest\"}");
    return game;
}

} // namespace

int main(int argc, char **argv)
{
    qm::register_resources();
    QApplication app(argc, argv);
    g_out = qm::test::picture_folder(argc, argv, "extract_screenshots");
    if (g_out.isEmpty())
        return 2;

    QTemporaryDir home;
    static qm::config::MemoryCredentialStore credentials;
    auto &cfg = qm::cfg();
    cfg.load_file(home.filePath(QStringLiteral("config/config.json")));
    qm::kit::set_config_store(&cfg);
    cfg.attach_credentials(credentials);
    cfg.set(cfg.workFolder, home.filePath(QStringLiteral("work")));
    const QString game = make_modpack(home.path());
    ModpackExtractInterface::folderChooser = [game](QWidget *, const QString &, const QString &) { return game; };

    for (const auto theme : {qm::kit::Theme::Light, qm::kit::Theme::Dark}) {
        const QString prefix = qm::test::use_theme(theme);

        MainWindow w;
        if (!qm::test::show_as_at_start(w))
            return 1;
        settle(w, 300);
        ModpackExtractInterface *page = w.modpackExtractInterface;
        w.switchTo(page);
        settle(w, 300);

        page->packFolderCard->button()->click();
        wait_for(page->checkThread.get());
        page->modFolderCard->setExpand(true);
        page->ftbqFolderCard->setExpand(true);
        page->bqFolderCard->setExpand(true);
        QTest::qWait(300);
        shot(prefix + QStringLiteral("extract_rows"));

        shot_when_open(prefix + QStringLiteral("extract_remove_dialog"), false);
        page->modFolderCard->rows().at(1)->removeButton()->click();
        QTest::qWait(800);

        shot_when_open(prefix + QStringLiteral("extract_confirm"), true);
        page->buttonBoxCard->button()->click();
        wait_for(page->processThread.get());
        shot(prefix + QStringLiteral("extract_done"));

        // A long failure text, as a job that stops on two files would give it (the job's own
        // start would have closed the last done tool tip).
        QTest::qWait(1500);
        page->on_failed(QStringLiteral("两个任务文件的输出位置相同：%1/config/ftbquests/quests/chapters/apotheosis_2.snbt 与 "
                                       "%1/config/ftbquests/quests/lang/en_us/chapters/apotheosis_2.snbt，"
                                       "两者都会写入 %2/ftbquests/local/chapters/apotheosis_2.snbt。"
                                       "请在上方列表中移除其中一个文件后重试。")
                            .arg(game, cfg.get(cfg.workFolder).toString()));
        QTest::qWait(300);
        shot(prefix + QStringLiteral("extract_failed"));
        w.stopWorkers();
    }
    return g_ok ? 0 : 1;
}
