// Saves pictures of the work folder's file browser on the work page over a sample tree, in the
// light and the dark theme: the tree with a folder open, the file menu with its tools submenu,
// the folder menu, and the bars of a conversion and of a failed one:
//   workbench_file_browser_screenshots OUTPUT_DIR
// Run it on a real X server (tests/workbench/file_browser_screenshots.sh starts Xvfb).
#include "app/main_window.h"
#include "app/stacked_widget.h"
#include "common/config/config.h"
#include "kit/theme/theme_manager.h"
#include "kit/widgets/item_views.h"
#include "kit/widgets/menu.h"
#include "kit/widgets/stacked_widget.h"
#include "resource/register_resources.h"
#include "support/test_config.h"
#include "view/work/file_browser.h"
#include "view/work/work_interface.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// A work folder as a translator has it after an extraction.
void make_sample(const QString &root)
{
    for (const char *mod : {"appliedenergistics2", "botania", "create", "ironchest", "mekanism", "thermal"})
        write(root + "/assets/" + mod + "/lang/en_us.json", "{\"item.x\": \"X\"}");
    write(root + "/assets/ironchest/lang/en_us.lang", "tile.ironchest.name=Iron Chest\n");
    write(root + "/config/ftbquests/quests/chapters/getting_started.snbt", "{}");
    write(root + "/config/ftbquests/quests/chapters/一个很长的中文章节名称用来看换行.snbt", "{}");
    write(root + "/broken.json", "{\"a=b\": \"c\"}");
    write(root + "/en_us.lang", "a=b\n");
    write(root + "/zh_cn.json", "{}");
    write(root + "/.vesk/cache/x.json", "{}");
}

void settle(MainWindow &w, int ms = 150)
{
    QElapsedTimer t;
    t.start();
    while (w.stackWidget->view->isAnimating() && t.elapsed() < 3000)
        QTest::qWait(20);
    QTest::qWait(ms);
}

bool save(const QString &dir, const QString &name)
{
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    // The whole screen, so that the menus (windows of their own) are in the picture.
    if (!QGuiApplication::primaryScreen()->grabWindow(0).save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

void close_menus(FileBrowser *b)
{
    for (auto *m : b->findChildren<qm::kit::RoundMenu *>())
        m->close();
}

} // namespace

int main(int argc, char **argv)
{
    qm::register_resources();
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: workbench_file_browser_screenshots OUTPUT_DIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);

    qm::test::use_temporary_config();
    auto &cfg = qm::cfg();
    QTemporaryDir dir;
    const QString root = dir.filePath(QStringLiteral("work"));
    make_sample(root);
    cfg.set(cfg.workFolder, root);

    bool ok = true;
    for (const auto theme : {qm::kit::Theme::Light, qm::kit::Theme::Dark}) {
        cfg.set(cfg.themeMode, QVariant::fromValue(theme));
        qm::kit::setTheme(theme);
        const QString prefix = theme == qm::kit::Theme::Dark ? QStringLiteral("dark_") : QStringLiteral("light_");

        MainWindow w;
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        w.setGeometry(screen.x(), screen.y(), screen.width(), screen.height() - 40);
        // The work page's content area with the browser as its leftmost panel.
        auto *view = new QWidget;
        view->setObjectName(QStringLiteral("view"));
        auto *row = new QHBoxLayout(view);
        auto *browser = new FileBrowser(cfg.workFolder);
        browser->setObjectName(QStringLiteral("fileBrowser"));
        row->addWidget(browser);
        row->addStretch(1);
        w.workInterface->setWidget(view);
        w.workInterface->setWidgetResizable(true);
        w.show();
        if (!QTest::qWaitForWindowExposed(&w))
            return 1;
        w.switchTo(w.workInterface);
        settle(w);

        QTreeView *tree = browser->tree_view;
        QFileSystemModel *model = browser->model;
        for (const char *folder : {"/assets", "/assets/ironchest", "/assets/ironchest/lang", "/config",
                                   "/config/ftbquests", "/config/ftbquests/quests",
                                   "/config/ftbquests/quests/chapters"}) {
            QElapsedTimer t;
            t.start();
            while (!model->index(root + folder).isValid() && t.elapsed() < 3000)
                QTest::qWait(20);
            tree->expand(model->index(root + folder));
        }
        settle(w, 500);
        tree->setCurrentIndex(model->index(root + "/assets/ironchest/lang/en_us.lang"));
        settle(w);
        ok = save(out, prefix + QStringLiteral("browser")) && ok;

        // The file menu with "额外工具" open.
        const QModelIndex file = model->index(root + "/en_us.lang");
        tree->scrollTo(file);
        settle(w);
        browser->show_context_menu(tree->visualRect(file).center());
        settle(w, 300);
        for (auto *menu : browser->findChildren<qm::kit::RoundMenu *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!menu->isVisible())
                continue;
            for (QAction *a : menu->actions())
                if (a->menu()) {
                    menu->setActiveAction(a);
                    a->menu()->popup(menu->mapToGlobal(menu->actionGeometry(a).topRight()));
                }
        }
        settle(w, 300);
        ok = save(out, prefix + QStringLiteral("file_menu")) && ok;
        close_menus(browser);

        const QModelIndex folder = model->index(root + "/assets");
        tree->scrollTo(folder);
        browser->show_context_menu(tree->visualRect(folder).center());
        settle(w, 300);
        ok = save(out, prefix + QStringLiteral("folder_menu")) && ok;
        close_menus(browser);

        // A conversion and a refused one: the bars on the page and on the browser.
        tree->setCurrentIndex(model->index(root + "/en_us.lang"));
        browser->lang_to_json();
        tree->setCurrentIndex(model->index(root + "/broken.json"));
        browser->json_to_lang();
        settle(w, 400);
        ok = save(out, prefix + QStringLiteral("bars")) && ok;
        QTest::qWait(1600);
    }
    return ok ? 0 : 1;
}
