// Saves pictures of the work page's command bar with each menu open, of its two message boxes
// (the update prompt, the migration notice) and of the bar naming the files a batch skipped, in
// the light and the dark theme:
//   work_save_screenshots OUTPUT_DIR
// Run it on a real X server (screenshots.sh beside it starts Xvfb): menus are windows of their
// own, so the whole screen is grabbed.
#include "app/main_window.h"
#include "app/stacked_widget.h"
#include "common/config/config.h"
#include "common/update_checker.h"
#include "kit/theme/theme_manager.h"
#include "kit/widgets/button.h"
#include "kit/widgets/message_box.h"
#include "kit/widgets/menu.h"
#include "kit/widgets/stacked_widget.h"
#include "resource/register_resources.h"
#include "support/test_config.h"
#include "translate/scripted_translator.h"
#include "view/work/work_interface.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

bool savePixmap(const QPixmap &pixmap, const QString &dir, const QString &name)
{
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    if (!pixmap.save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// The whole screen, and, when given, the part around `detail` at twice its size.
bool saveScreen(const QString &dir, const QString &name, QRect detail = {})
{
    QTest::qWait(300); // menus and boxes fade in
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
    bool ok = savePixmap(shot, dir, name);
    if (!detail.isNull())
        ok = savePixmap(shot.copy(detail).scaled(detail.size() * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation), dir,
                        name + QStringLiteral("_detail")) &&
             ok;
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    qm::register_resources();
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: work_save_screenshots OUTPUT_DIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);

    QTemporaryDir dir;
    qm::test::use_test_config(dir.path());
    auto &cfg = qm::cfg();
    cfg.set(cfg.checkUpdateAtStartUp, false);
    qm::update_checker(); // made now, without asking the endpoint
    cfg.set(cfg.checkUpdateAtStartUp, true);
    const QString work = dir.filePath(QStringLiteral("work"));
    cfg.set(cfg.workFolder, work);
    const QString file = work + QStringLiteral("/mods/examplemod/lang/en_us.json");
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) ||
        f.write("{\"block.examplemod.ore\": \"Tin Ore\", \"item.examplemod.ingot\": \"Tin Ingot\"}") < 0)
        return 1;
    f.close();
    for (int i = 0; i < 12; ++i) {
        const QString broken = work + QStringLiteral("/broken/mods/mod%1/lang/en_us.json").arg(i, 2, 10, QLatin1Char('0'));
        QDir().mkpath(QFileInfo(broken).path());
        QFile b(broken);
        if (!b.open(QIODevice::WriteOnly) || b.write("// generated\n{\"a\": \"A\"}\n") < 0)
            return 1;
    }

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
        QTest::qWait(500);
        WorkInterface *page = w.workInterface;
        page->handle_choose_file(file);
        QTest::qWait(300);

        QWidget *bar = page->pre_trans_btn->parentWidget();
        const QRect around(bar->mapToGlobal(QPoint(0, -120)), QSize(700, bar->height() + 130));
        for (auto *button : {page->pre_trans_btn, page->save_btn}) {
            button->click();
            ok = saveScreen(out,
                            prefix + (button == page->pre_trans_btn ? QStringLiteral("menu_pre_trans")
                                                                    : QStringLiteral("menu_save")),
                            around) &&
                 ok;
            while (QWidget *popup = QApplication::activePopupWidget())
                popup->close();
        }

        // A batch over a folder with more unreadable files than the warning bar names.
        page->set_worker_factory([](const WorkInterface::Worker::Documents &documents) {
            return std::make_unique<WorkInterface::Worker>(
                documents, std::make_unique<qm::test::ScriptedTranslator>(
                               [](const QString &text, int, qm::test::ScriptedTranslator &) {
                                   return qm::translate::Translation{text};
                               }));
        });
        page->handle_choose_folder(work + QStringLiteral("/broken"));
        ok = saveScreen(out, prefix + QStringLiteral("skipped_files")) && ok;
        QTest::qWait(300);

        // The boxes are shown as they are, pictured, and answered "cancel".
        QString name;
        qm::kit::MessageBoxBase::setExecHook([&](qm::kit::MessageBoxBase &box) {
            box.show();
            ok = saveScreen(out, prefix + name) && ok;
            box.hide();
            return int(QDialog::Rejected);
        });
        qm::UpdateChecker &checker = qm::update_checker();
        checker.need_update = true;
        checker.latest_version = QStringLiteral("v1.2.0");
        checker.logs = QStringLiteral("1. 新增批量预翻译的进度显示\n2. 修复了保存 .lang 文件时丢失换行的问题\n3. <b>标记</b>按原样显示");
        checker.link = QStringLiteral("https://quillmere.example/download");
        page->first_update_flag = true;
        name = QStringLiteral("update_prompt");
        page->check_update();
        name = QStringLiteral("migrate_notice");
        page->handle_migrate();
        qm::kit::MessageBoxBase::setExecHook({});
    }
    return ok ? 0 : 1;
}
