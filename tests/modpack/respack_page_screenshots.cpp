// Saves the main window on the resource-pack page, idle, during a job, after a success and
// after a failure, in the light and the dark theme, as PNG files:
//   respack_page_screenshots OUTPUT_DIR [FOLDER]
// With a FOLDER, the light theme also packs it for real (the zip lands in the working directory)
// and shows the page at the job's end.
// Run it on a real X server to look at the result:
//   xvfb-run -a -s "-screen 0 1920x1080x24" env -u QT_QPA_PLATFORM build/dev/tests/modpack/respack_page_screenshots OUT
#include "app/main_window.h"
#include "app/stacked_widget.h"
#include "common/config/config.h"
#include "common/modpack/resource_pack_thread.h"
#include "kit/theme/theme_manager.h"
#include "kit/settings/push_setting_card.h"
#include "kit/widgets/button.h"
#include "kit/widgets/message_box.h"
#include "kit/widgets/stacked_widget.h"
#include "kit/widgets/state_tool_tip.h"
#include "resource/register_resources.h"
#include "view/resourcepack/generate_resourcepack_interface.h"
#include "support/screenshot_support.h"
#include "support/test_config.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

// Its thread does nothing: the program sends the reports a job would.
class StillWorker : public GenerateResourcePackThread
{
public:
    using GenerateResourcePackThread::GenerateResourcePackThread;

protected:
    void run() override {}
};

} // namespace

using qm::test::save_png;
using qm::test::settle;

int main(int argc, char **argv)
{
    qm::register_resources();
    QApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: respack_page_screenshots OUTPUT_DIR [FOLDER]\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);

    QTemporaryDir configDir;
    static qm::config::MemoryCredentialStore credentials;
    qm::test::use_test_config(configDir.path(), credentials);
    qm::kit::MessageBoxBase::setExecHook([](qm::kit::MessageBoxBase &) { return int(QDialog::Accepted); });

    bool ok = true;
    for (const auto theme : {qm::kit::Theme::Light, qm::kit::Theme::Dark}) {
        const QString prefix = qm::test::use_theme(theme);
        MainWindow w;
        if (!qm::test::show_as_at_start(w))
            return 1;
        GenerateResourcepackInterface *page = w.generateResourcepackInterface;
        StillWorker *worker = nullptr;
        page->workerFactory = [&worker](const QString &folder) { return worker = new StillWorker(folder); };
        w.switchTo(page);
        settle(w);
        ok = save_png(w, out, prefix + QStringLiteral("respack_idle")) && ok;

        page->buttonBoxCard->button()->click();
        emit worker->progress(42);
        settle(w);
        ok = save_png(w, out, prefix + QStringLiteral("respack_job")) && ok;

        emit worker->progress(100);
        emit worker->finished(QStringLiteral("/home/player/.local/share/Quillmere/Quillmere-Pack.zip"), {});
        settle(w);
        ok = save_png(w, out, prefix + QStringLiteral("respack_done")) && ok;

        // Files that could not go into the pack: the bar names ten.
        page->buttonBoxCard->button()->click();
        settle(w, 400);
        qm::util::SkippedList skipped;
        for (int i = 0; i < 14; ++i) {
            const QString path = QStringLiteral("/home/player/.local/share/Quillmere/work/mods/some_long_mod_id_%1/lang/zh_cn.json").arg(i);
            skipped.push_back({path, QStringLiteral("无法打开文件 %1：不是普通文件，而是命名管道").arg(path)});
        }
        // The full list goes beside the zip, so the zip is put where that can be written.
        emit worker->finished(configDir.filePath(QStringLiteral("Quillmere-Pack.zip")), skipped);
        settle(w);
        ok = save_png(w, out, prefix + QStringLiteral("respack_skipped")) && ok;

        page->buttonBoxCard->button()->click();
        settle(w, 400);
        emit worker->error(QStringLiteral("无法写入压缩包 /home/player/.local/share/Quillmere/packs/Quillmere-Pack.zip："
                                          "文件 /home/player/.local/share/Quillmere/work/mods/create/lang/zh_cn.json 过大"
                                          "（64.0 MiB（67108865 字节）），超过 64 MiB 的上限，已拒绝读取"));
        settle(w);
        ok = save_png(w, out, prefix + QStringLiteral("respack_failed")) && ok;
        // Once the kit has closed the done tool tip, the error bar stands alone.
        QTest::qWait(2000);
        ok = save_png(w, out, prefix + QStringLiteral("respack_failed_later")) && ok;
        page->stop_and_wait();

        if (argc == 3 && theme == qm::kit::Theme::Light) {
            page->packFolder = QString::fromLocal8Bit(argv[2]);
            page->workerFactory = [](const QString &folder) { return new GenerateResourcePackThread(folder); };
            page->buttonBoxCard->button()->click();
            QElapsedTimer t;
            t.start();
            while (!page->buttonBoxCard->button()->isEnabled() && t.elapsed() < 30000)
                QTest::qWait(20);
            // The last job's bars have faded by then.
            QTest::qWait(400);
            ok = save_png(w, out, prefix + QStringLiteral("respack_real")) && ok;
        }
    }
    return ok ? 0 : 1;
}
