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

void settle(MainWindow &w)
{
    QElapsedTimer t;
    t.start();
    while (w.stackWidget->view->isAnimating() && t.elapsed() < 3000)
        QTest::qWait(20);
    QTest::qWait(250);
}

bool save(MainWindow &w, const QString &dir, const QString &name)
{
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    if (!w.grab().save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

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
    auto &cfg = qm::cfg();
    cfg.load_file(configDir.filePath(QStringLiteral("config/config.json")));
    qm::kit::set_config_store(&cfg);
    cfg.attach_credentials(credentials);
    qm::kit::MessageBoxBase::setExecHook([](qm::kit::MessageBoxBase &) { return int(QDialog::Accepted); });

    bool ok = true;
    for (const auto theme : {qm::kit::Theme::Light, qm::kit::Theme::Dark}) {
        cfg.set(cfg.themeMode, QVariant::fromValue(theme));
        qm::kit::setTheme(theme);
        const QString prefix = theme == qm::kit::Theme::Dark ? QStringLiteral("dark_") : QStringLiteral("light_");

        MainWindow w;
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        w.setGeometry(screen.x(), screen.y(), screen.width(), screen.height() - 40);
        w.show();
        if (!QTest::qWaitForWindowExposed(&w))
            return 1;
        GenerateResourcepackInterface *page = w.generateResourcepackInterface;
        StillWorker *worker = nullptr;
        page->workerFactory = [&worker](const QString &folder) { return worker = new StillWorker(folder); };
        w.switchTo(page);
        settle(w);
        ok = save(w, out, prefix + QStringLiteral("respack_idle")) && ok;

        page->buttonBoxCard->button()->click();
        emit worker->progress(42);
        settle(w);
        ok = save(w, out, prefix + QStringLiteral("respack_job")) && ok;

        emit worker->progress(100);
        emit worker->finished();
        settle(w);
        ok = save(w, out, prefix + QStringLiteral("respack_done")) && ok;

        page->buttonBoxCard->button()->click();
        emit worker->error(QStringLiteral("无法写入压缩包 /home/player/Quillmere-Pack.zip：Permission denied"));
        settle(w);
        ok = save(w, out, prefix + QStringLiteral("respack_failed")) && ok;
        // Once the kit has closed the done tool tip, the error bar stands alone.
        QTest::qWait(2000);
        ok = save(w, out, prefix + QStringLiteral("respack_failed_later")) && ok;
        page->stop_and_wait();

        if (argc == 3 && theme == qm::kit::Theme::Light) {
            page->packFolder = QString::fromLocal8Bit(argv[2]);
            page->workerFactory = [](const QString &folder) { return new GenerateResourcePackThread(folder); };
            page->buttonBoxCard->button()->click();
            QElapsedTimer t;
            t.start();
            while (!page->buttonBoxCard->button()->isEnabled() && t.elapsed() < 30000)
                QTest::qWait(20);
            ok = save(w, out, prefix + QStringLiteral("respack_real")) && ok;
        }
    }
    return ok ? 0 : 1;
}
