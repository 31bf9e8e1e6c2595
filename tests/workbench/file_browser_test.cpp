// The work folder's file browser, offscreen in a shown, active window over a real temporary
// folder tree: construction, opening and stepping, both context menus, the change of work
// folder, and rename / new folder / delete / conversions with their bars and their effect on disk.
#include "unprivileged.h"

#include "common/config/config.h"
#include "kit/icons/icon.h"
#include "kit/widgets/info_bar.h"
#include "kit/widgets/item_views.h"
#include "kit/widgets/menu.h"
#include "kit/widgets/message_box.h"
#include "resource/register_resources.h"
#include "support/browser_dialogs.h"
#include "support/browser_harness.h"
#include "support/file_fixtures.h"
#include "support/test_config.h"
#include "view/work/file_browser.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QShortcut>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace qm::kit;

namespace {

// The folder tree every case starts from; the model lists folders first, then files.
//   alpha/ (inner1.lang, inner2.lang), beta/, a.lang, b.json, c.txt
void make_tree(const QString &root)
{
    // mkpath also creates missing parents, so the first call makes the root itself.
    QDir(root).mkpath(QStringLiteral("alpha"));
    QDir(root).mkpath(QStringLiteral("beta"));
    // Two files in the subfolder let a step succeed inside it and a further step run into its end.
    qm::test::write_bytes(root + "/alpha/inner1.lang", "x=1\n");
    qm::test::write_bytes(root + "/alpha/inner2.lang", "x=2\n");
    qm::test::write_bytes(root + "/a.lang", "a=b\n");
    qm::test::write_bytes(root + "/b.json", "{\"k\": \"v\"}");
    qm::test::write_bytes(root + "/c.txt", "text");
}

// QIcon has no equality operator, so the rendered 16-pixel images are compared. Two different
// icons that draw the same would count as equal.
bool same_icon(const QIcon &a, Icon expected)
{
    return a.pixmap(16).toImage() == qm::kit::icon(expected).pixmap(16).toImage();
}

using qm::test::Bar;
using qm::test::bars_on;
using qm::test::bytes_of;
using qm::test::describe;

// The browser over a fresh copy of the tree (or what `fill` makes), shown and active, its root
// listed by start().
struct Harness : qm::test::BrowserHarness
{
    // A case that passes its own fill cannot use start(), which waits for the default tree. It
    // shows the host itself and calls wait_listed() with its own names.
    explicit Harness(const std::function<void(const QString &)> &fill = make_tree) : BrowserHarness(fill) {}

    // False means the listing did not arrive as named, so callers wrap this in QVERIFY before they
    // touch any index.
    bool start() { return BrowserHarness::start({"alpha", "beta", "a.lang", "b.json", "c.txt"}); }
};

// Texts of the menu's own level in display order; the contents of a submenu are not included and
// need a second call on that submenu.
QStringList entries(const QMenu *menu)
{
    QStringList out;
    for (QAction *a : menu->actions())
        out << a->text();
    return out;
}

// Searches depth first and gives the first match or null. A submenu's title is tried before its
// contents, so an entry inside the tools submenu can be found from the top menu.
QAction *entry(const QMenu *menu, const QString &text)
{
    for (QAction *a : menu->actions()) {
        if (a->text() == text)
            return a;
        if (a->menu())
            if (QAction *inner = entry(a->menu(), text))
                return inner;
    }
    return nullptr;
}

struct DialogAnswer
{
    bool ok;
    QString text;
};

} // namespace

// Cases call the browser's methods, or send mouse and key events to it, then look at three things:
// the current item, the bars on the browser or on its host, and the files on disk. Dialogs never
// wait for a user, because the text, folder and message box hooks answer them. These hooks are
// static and outlive a case, so init() and cleanup() reset state around each one. The model lists
// folders asynchronously; a case must wait for the listing before it uses an index or a row.
class FileBrowserTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Without a fade, bars from one step cannot linger half shown while the next check counts
        // them.
        InfoBar::setFadeDuration(0);
        // textDialog and folderDialog are static members, so one set by an earlier case would
        // still be in place. A case that expects a dialog installs its own answer after this.
        qm::test::refuse_browser_dialogs();
    }

    // Several hooks capture locals of their test by reference. Clearing the hook keeps a later
    // message box from calling into a finished test.
    void cleanup() { MessageBoxBase::setExecHook(nullptr); }

    void buildsThePanelAndTouchesNothing()
    {
        Harness h([](const QString &root) {
            make_tree(root);
        });
        // The row and height checks below need the listed root and a laid-out window, which is why
        // the panel is started before it is examined.
        QVERIFY(h.start());
        FileBrowser &b = *h.browser;
        // The style sheet selects by class name and object name, so renaming the class would
        // silently drop the panel's styling. The selector itself is checked further down.
        QCOMPARE(QString(b.metaObject()->className()), QStringLiteral("FileBrowser"));
        // Equal minimum, maximum and current width mean that the panel is fixed and a layout
        // cannot stretch it.
        QCOMPARE(b.width(), 256);
        QCOMPARE(b.minimumWidth(), 256);
        QCOMPARE(b.maximumWidth(), 256);
        QCOMPARE(b.label_choose_project_tip->text(), QStringLiteral("当前目录(点击下方地址切换)"));
        QCOMPARE(b.label_choose_project_tip->objectName(), QStringLiteral("label1"));
        QCOMPARE(b.label_choose_project->text(), h.root);
        QCOMPARE(b.label_choose_project->objectName(), QStringLiteral("label2"));
        QVERIFY(b.label_choose_project->wordWrap());
        QCOMPARE(b.tree_view->objectName(), QStringLiteral("treeView"));
        QVERIFY(b.tree_view->header()->isHidden());
        QVERIFY(!b.tree_view->isColumnHidden(0));
        // QFileSystemModel has four columns; size, type and date are hidden and the name stays.
        for (int c = 1; c <= 3; ++c)
            QVERIFY(b.tree_view->isColumnHidden(c));
        QCOMPARE(b.model->filePath(b.tree_view->rootIndex()), h.root);
        QCOMPARE(b.tree_view->contextMenuPolicy(), Qt::CustomContextMenu);
        QVERIFY(b.styleSheet().contains(QStringLiteral("FileBrowser#fileBrowser")));
        // A read-only model offers no editing of names in the tree, so renaming goes through
        // rename_file() with its dialog and bars.
        QVERIFY(b.model->isReadOnly());
        // The five rows are alpha, beta, a.lang, b.json and c.txt. None may be hidden when there
        // is no project folder among them.
        for (int r = 0; r < 5; ++r)
            QVERIFY(!b.tree_view->isRowHidden(r, b.tree_view->rootIndex()));
        // Building the panel must not create the project folder; that happens when a work folder
        // is chosen.
        QVERIFY(!QFileInfo::exists(h.path(".vesk")));
        // Labels first, then the tree taking the rest of the height.
        QCOMPARE(b.layout()->indexOf(b.label_choose_project_tip), 0);
        QCOMPARE(b.layout()->indexOf(b.label_choose_project), 1);
        QCOMPARE(b.layout()->indexOf(b.tree_view), 2);
        QVERIFY(b.tree_view->height() > 400);
    }

    void aRelativeWorkFolderIsShownAsHeldAndHandsOnAbsolutePaths()
    {
        Harness h;
        const QString before = QDir::currentPath();
        // With the parent of the root as current directory, the relative name "work" resolves to
        // the harness's root.
        QDir::setCurrent(QFileInfo(h.root).absolutePath());
        auto &cfg = qm::cfg();
        cfg.set(cfg.workFolder, QStringLiteral("work"));
        FileBrowser browser(cfg.workFolder, h.host.get());
        QSignalSpy loaded(browser.model, &QFileSystemModel::directoryLoaded);
        // Put back before the checks on purpose: the browser must have resolved the path while it
        // was built, and paths worked out later from the current directory would now be wrong. It
        // also keeps later cases unaffected.
        QDir::setCurrent(before);
        // The label shows the setting as it is held, while the model and the emitted paths use the
        // absolute form.
        QCOMPARE(browser.label_choose_project->text(), QStringLiteral("work"));
        QCOMPARE(browser.model->filePath(browser.tree_view->rootIndex()), h.root);
        // The model reads folders on a thread of its own and reports through the event loop, so a
        // spy made after the constructor still catches the signal.
        QVERIFY(loaded.wait());
        // The model sorts the arrived rows on a zero timer.
        QTRY_COMPARE(browser.model->index(h.path("b.json")).row(), browser.model->index(h.path("a.lang")).row() + 1);
        QSignalSpy files(&browser, &FileBrowser::chooseFile);
        browser.tree_view->setCurrentIndex(browser.model->index(h.path("a.lang")));
        // An argument of 1 steps one row down, from a.lang to b.json, as Ctrl+S does.
        browser.handle_select_file(1);
        QCOMPARE(files.count(), 1);
        QCOMPARE(files.at(0).at(0).toString(), h.path("b.json"));
    }

    void doubleClickOpensFilesOnly()
    {
        Harness h;
        QVERIFY(h.start());
        QSignalSpy files(h.browser, &FileBrowser::chooseFile);
        QSignalSpy folders(h.browser, &FileBrowser::chooseFolder);
        // An item view receives its mouse events on the viewport, and visualRect() is given in the
        // viewport's coordinates.
        QWidget *viewport = h.browser->tree_view->viewport();

        // A double-click as the platform delivers it: press, release, then the double-click.
        const QPoint file = h.browser->tree_view->visualRect(h.at("b.json")).center();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, file);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, file);
        // One signal for the whole gesture: the single click that comes first must not open the
        // file as well.
        QCOMPARE(files.count(), 1);
        QCOMPARE(files.at(0).at(0).toString(), h.path("b.json"));

        const QPoint folder = h.browser->tree_view->visualRect(h.at("alpha")).center();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, folder);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, folder);
        // The double-click on a folder keeps its usual effect of expanding it and emits neither
        // signal.
        QVERIFY(h.browser->tree_view->isExpanded(h.at("alpha")));
        QCOMPARE(files.count(), 1);
        QCOMPARE(folders.count(), 0);

        // A file deleted behind the model's back is no file any more.
        const QModelIndex gone = h.at("c.txt");
        QVERIFY(QFile::remove(h.path("c.txt")));
        // The slot is called straight after the removal, with no event loop in between, so the
        // model can still know the file. The browser has to look at the disk before it opens
        // anything.
        h.browser->tree_clicked(gone);
        QCOMPARE(files.count(), 1);
    }

    // Each letter in keys is one press with Ctrl, W for up and S for down. The root's rows run
    // alpha, beta, a.lang, b.json, c.txt; a step looks at the neighbouring row only and opens it
    // if it is a file. From a.lang, "SS" therefore opens b.json and then c.txt, while "W" meets
    // beta and changes nothing.
    void ctrlWAndCtrlSStepThroughTheFilesOfOneFolder_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("expectedCurrent");
        QTest::addColumn<QStringList>("opened");

        QTest::newRow("next file") << "a.lang" << "S" << "tree" << "b.json" << QStringList{"b.json"};
        QTest::newRow("two steps") << "a.lang" << "SS" << "tree" << "c.txt" << QStringList{"b.json", "c.txt"};
        QTest::newRow("previous file") << "c.txt" << "W" << "tree" << "b.json" << QStringList{"b.json"};
        QTest::newRow("no wrap at the end") << "c.txt" << "S" << "tree" << "c.txt" << QStringList{};
        QTest::newRow("no wrap at the start") << "alpha" << "W" << "tree" << "alpha" << QStringList{};
        QTest::newRow("a folder before the first file stops") << "a.lang" << "W" << "tree" << "a.lang" << QStringList{};
        // What matters is the row stepped onto, not the one left: from beta the next row is a file
        // and opens.
        QTest::newRow("last folder current: next file opens") << "beta" << "S" << "tree" << "a.lang" << QStringList{"a.lang"};
        QTest::newRow("folder onto folder stops") << "alpha" << "S" << "tree" << "alpha" << QStringList{};
        QTest::newRow("inside an expanded subfolder") << "alpha/inner1.lang" << "S" << "tree" << "alpha/inner2.lang"
                                                      << QStringList{"alpha/inner2.lang"};
        QTest::newRow("never leaves the subfolder") << "alpha/inner2.lang" << "S" << "tree" << "alpha/inner2.lang"
                                                    << QStringList{};
        // An empty start means no current index. Both keys must then do nothing rather than pick a
        // first row.
        QTest::newRow("no current item") << "" << "SW" << "tree" << "" << QStringList{};
        QTest::newRow("focus in another widget") << "a.lang" << "S" << "editor" << "b.json" << QStringList{"b.json"};
        QTest::newRow("browser hidden") << "a.lang" << "S" << "hidden" << "a.lang" << QStringList{};
    }

    void ctrlWAndCtrlSStepThroughTheFilesOfOneFolder()
    {
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(QString, focus);
        QFETCH(QString, expectedCurrent);
        QFETCH(QStringList, opened);

        Harness h;
        QVERIFY(h.start());
        if (start.contains('/')) {
            h.browser->tree_view->expand(h.at("alpha"));
            // Children of a folder are read only once it is expanded, so their indexes are not
            // usable before this wait.
            QVERIFY(h.wait_listed(h.path("alpha"), {"inner1.lang", "inner2.lang"}));
        }
        if (focus == "editor")
            h.otherEditor->setFocus();
        else if (focus == "hidden")
            h.browser->hide();
        else
            h.browser->tree_view->setFocus();
        // (A tree that takes the focus by the keyboard makes its first row current by itself.)
        h.browser->tree_view->setCurrentIndex(start.isEmpty() ? QModelIndex() : h.at(start));
        // Confirms the starting point, because a focus change can move the current item and make
        // the steps below meaningless.
        QCOMPARE(h.current(), start);

        QSignalSpy files(h.browser, &FileBrowser::chooseFile);
        // The press goes to the widget with the focus, as a real one would, so the editor row
        // shows that the shortcut works across the window. The host stands in when nothing has the
        // focus.
        for (QChar k : keys)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : h.host.get(),
                            k == 'S' ? Qt::Key_S : Qt::Key_W, Qt::ControlModifier);
        QStringList got;
        for (const auto &args : files)
            got << QDir(h.root).relativeFilePath(args.at(0).toString());
        // The paths and their order are compared, so a file opened twice or skipped over fails
        // even if the final row is right.
        QCOMPARE(got, opened);
        QCOMPARE(h.current(), expectedCurrent);
        // The editor stays empty: the shortcut took the keys and passed no text on.
        if (focus == "editor")
            QCOMPARE(h.otherEditor->text(), QString());
    }

    // Qt treats one key sequence bound to two enabled shortcuts in the same window as ambiguous
    // and triggers neither normally. A second binding, even as the shortcut of an action, would
    // break stepping, so the whole window is searched.
    void theTwoKeysAreBoundOnceInTheWindow()
    {
        Harness h;
        QVERIFY(h.start());
        int ctrlW = 0, ctrlS = 0;
        for (QShortcut *s : h.host->findChildren<QShortcut *>()) {
            // The comparison adds 1 or 0, so each counter ends as the number of bindings for its
            // sequence.
            ctrlW += s->key() == QKeySequence(QStringLiteral("Ctrl+W"));
            ctrlS += s->key() == QKeySequence(QStringLiteral("Ctrl+S"));
            QCOMPARE(s->parent(), h.browser->tree_view);
            QCOMPARE(s->context(), Qt::WindowShortcut);
        }
        for (QAction *a : h.host->findChildren<QAction *>())
            QVERIFY(a->shortcut() != QKeySequence("Ctrl+W") && a->shortcut() != QKeySequence("Ctrl+S"));
        QCOMPARE(ctrlW, 1);
        QCOMPARE(ctrlS, 1);
    }

    void contextMenusHoldTheirEntriesAndActOnTheItemTheyOpenedOn()
    {
        Harness h;
        QVERIFY(h.start());
        QTreeView *tree = h.browser->tree_view;

        // On a file: the file menu, with the tools submenu.
        h.context_click(tree->visualRect(h.at("a.lang")).center());
        RoundMenu *menu = h.open_menu();
        QVERIFY(menu);
        // A new menu is made for each opening and frees itself on closing; otherwise the menus
        // would pile up as children of the browser.
        QVERIFY(menu->testAttribute(Qt::WA_DeleteOnClose));
        // The menu's actions work on the current item, so opening it must first move the current
        // item to the one clicked.
        QCOMPARE(h.current(), QStringLiteral("a.lang"));
        QCOMPARE(entries(menu), (QStringList{"重命名", "新建文件夹", "删除", "额外工具"}));
        const QList<QAction *> actions = menu->actions();
        QVERIFY(same_icon(actions[0]->icon(), Icon::Sync));
        QVERIFY(same_icon(actions[1]->icon(), Icon::Add));
        QVERIFY(same_icon(actions[2]->icon(), Icon::Close));
        QVERIFY(same_icon(actions[3]->icon(), Icon::BookShelf));
        QMenu *tools = actions[3]->menu();
        QVERIFY(qobject_cast<RoundMenu *>(tools));
        QCOMPARE(entries(tools), (QStringList{"JSON转LANG", "LANG转JSON"}));
        QVERIFY(same_icon(tools->actions()[0]->icon(), Icon::CaretDownSolid));
        QVERIFY(same_icon(tools->actions()[1]->icon(), Icon::CaretUpSolid));
        const QPoint shownAt = menu->pos();
        // Checks that the position was mapped from the viewport to the screen; unmapped
        // coordinates would place the menu elsewhere.
        QVERIFY(QRect(tree->viewport()->mapToGlobal(QPoint(0, 0)), tree->viewport()->size()).contains(shownAt));
        // A QPointer turns null when its object is destroyed, which lets the test see deletion
        // without touching freed memory.
        QPointer<RoundMenu> closed = menu;
        QPointer<QMenu> closedTools = tools;
        h.close_menus();
        QVERIFY(closed.isNull());
        // The submenu has to go together with the menu that holds it.
        QVERIFY(closedTools.isNull());

        // On a folder's expand arrow: the folder becomes current first, and its menu hands it on.
        tree->setCurrentIndex(h.at("c.txt"));
        const QRect alpha = tree->visualRect(h.at("alpha"));
        // visualRect() starts to the right of the branch area, so half an indentation further left
        // lands on the arrow. The next line confirms that this point still belongs to alpha's row.
        const QPoint arrow(alpha.left() - tree->indentation() / 2, alpha.center().y());
        QCOMPARE(tree->indexAt(arrow), h.at("alpha"));
        h.context_click(arrow);
        menu = h.open_menu();
        QVERIFY(menu);
        QCOMPARE(h.current(), QStringLiteral("alpha"));
        QCOMPARE(entries(menu), (QStringList{"重命名", "新建文件夹", "删除", "批量预翻译"}));
        QVERIFY(same_icon(menu->actions()[3]->icon(), Icon::Car));
        QSignalSpy folders(h.browser, &FileBrowser::chooseFolder);
        QSignalSpy files(h.browser, &FileBrowser::chooseFile);
        entry(menu, "批量预翻译")->trigger();
        QCOMPARE(folders.count(), 1);
        // The folder is handed on as an absolute path, and the file signal stays silent.
        QCOMPARE(folders.at(0).at(0).toString(), h.path("alpha"));
        QCOMPARE(files.count(), 0);
        MessageBoxBase::setExecHook([](MessageBoxBase &) { return int(QDialog::Accepted); });
        entry(menu, "删除")->trigger();
        QVERIFY(!QFileInfo::exists(h.path("alpha")));
        // c.txt was current before the click. Had the menu kept the old current item, c.txt would
        // have been deleted instead of alpha.
        QVERIFY(QFileInfo::exists(h.path("c.txt")));
        h.close_menus();

        // Below the last row: no menu, and the current item stays.
        h.context_click(QPoint(20, tree->viewport()->height() - 5));
        // The point lies in the empty part of the tree, near the bottom edge of the viewport,
        // where indexAt() finds no row.
        QVERIFY(!h.open_menu());
        QCOMPARE(h.current(), QStringLiteral("alpha"));

        // A symbolic link to a folder counts as a folder.
        QVERIFY(QFile::link(h.path("beta"), h.path("zlink")));
        // The link sorts among the folders, after beta and before the files.
        QVERIFY(h.wait_listed(h.root, {"beta", "zlink", "a.lang", "b.json", "c.txt"}));
        h.context_click(tree->visualRect(h.at("zlink")).center());
        QVERIFY(h.open_menu());
        QVERIFY(entry(h.open_menu(), "批量预翻译"));
        h.close_menus();
    }

    // ok and text are what the dialog answers; for a deletion only ok counts. In bar, a leading 1
    // marks success and 2 an error. An empty name is treated like a cancelled dialog and shows no
    // bar, whereas a name already in use is tried and reported as a failure.
    void fileOperations_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("current");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("bar");      // "kind|title|content", empty: no bar
        QTest::addColumn<QString>("host");     // "parent" or "browser"
        QTest::addColumn<QStringList>("exist"); // entries that must exist afterwards
        QTest::addColumn<QStringList>("absent");

        // The complete starting tree, for rows in which nothing may disappear.
        const QStringList all{"alpha/inner1.lang", "alpha/inner2.lang", "beta", "a.lang", "b.json", "c.txt"};
        QTest::newRow("rename a file") << "rename" << "a.lang" << true << "renamed.lang" << "1|成功|文件重命名成功！"
                                       << "parent" << QStringList{"renamed.lang"} << QStringList{"a.lang"};
        QTest::newRow("rename a folder with its contents")
            << "rename" << "alpha" << true << "gamma" << "1|成功|文件重命名成功！" << "parent"
            << QStringList{"gamma/inner1.lang", "gamma/inner2.lang"} << QStringList{"alpha"};
        // Renaming to the unchanged name is reported as a failure, not quietly accepted.
        QTest::newRow("rename to the same name") << "rename" << "a.lang" << true << "a.lang" << "2|错误|文件重命名失败！"
                                                 << "parent" << all << QStringList{};
        QTest::newRow("rename onto an existing entry") << "rename" << "a.lang" << true << "b.json"
                                                       << "2|错误|文件重命名失败！" << "parent" << all << QStringList{};
        QTest::newRow("rename cancelled") << "rename" << "a.lang" << false << "x" << "" << "" << all << QStringList{"x"};
        QTest::newRow("rename to nothing") << "rename" << "a.lang" << true << "" << "" << "" << all << QStringList{};
        QTest::newRow("new folder") << "mkdir" << "alpha" << true << "New Folder" << "1|成功|文件夹创建成功！"
                                    << "parent" << QStringList{"alpha/New Folder"} << QStringList{};
        QTest::newRow("new folder of an existing name") << "mkdir" << "alpha" << true << "inner1.lang"
                                                        << "2|错误|文件创建失败！" << "parent" << all << QStringList{};
        // The new folder goes below the current item and nowhere else: with a file current it
        // fails and is not made beside that file.
        QTest::newRow("new folder inside a file") << "mkdir" << "a.lang" << true << "x" << "2|错误|文件创建失败！"
                                                  << "parent" << all << QStringList{"a.lang/x"};
        QTest::newRow("new folder cancelled") << "mkdir" << "alpha" << false << "New Folder" << "" << "" << all
                                              << QStringList{"alpha/New Folder"};
        QTest::newRow("new folder named nothing") << "mkdir" << "alpha" << true << "" << "" << "" << all << QStringList{};
        QTest::newRow("delete a file") << "delete" << "a.lang" << true << "" << "1|成功|删除成功！" << "parent"
                                       << QStringList{"b.json"} << QStringList{"a.lang"};
        QTest::newRow("delete a folder") << "delete" << "alpha" << true << "" << "1|成功|删除成功！" << "parent"
                                         << QStringList{"beta"} << QStringList{"alpha"};
        QTest::newRow("delete cancelled") << "delete" << "alpha" << false << "" << "" << "" << all << QStringList{};
        QTest::newRow("lang to json") << "toJson" << "a.lang" << true << "" << "1|成功|转化成功！" << "parent"
                                      << QStringList{"a.json", "a.lang"} << QStringList{};
        QTest::newRow("json to lang") << "toLang" << "b.json" << true << "" << "1|成功|转化成功！" << "parent"
                                      << QStringList{"b.lang", "b.json"} << QStringList{};
        // A conversion looks at the ending first. On a file of another kind it does nothing and
        // shows no bar.
        QTest::newRow("json to lang on a .lang file") << "toLang" << "a.lang" << true << "" << "" << "" << all
                                                      << QStringList{"a.lang.lang", "a.json"};
        QTest::newRow("lang to json on a .json file") << "toJson" << "b.json" << true << "" << "" << "" << all
                                                      << QStringList{"b.lang"};
        QTest::newRow("lang to json on another file") << "toJson" << "c.txt" << true << "" << "" << "" << all
                                                      << QStringList{"c.json"};
    }

    void fileOperations()
    {
        QFETCH(QString, operation);
        QFETCH(QString, current);
        QFETCH(bool, ok);
        QFETCH(QString, text);
        QFETCH(QString, bar);
        QFETCH(QString, host);
        QFETCH(QStringList, exist);
        QFETCH(QStringList, absent);

        Harness h;
        QVERIFY(h.start());
        // The operations take no argument; they act on the current item.
        h.browser->tree_view->setCurrentIndex(h.at(current));
        QStringList asked;
        FileBrowser::textDialog = [&](QWidget *parent, const QString &title, const QString &label,
                                      const QString &proposal, bool *accepted) {
            // The three texts are logged for comparison. A wrong parent adds a fourth entry, so
            // the same comparison fails for it.
            asked << title << label << proposal;
            if (parent != h.browser)
                asked << "wrong parent";
            *accepted = ok;
            return text;
        };
        QWidget *boxOwner = nullptr;
        QStringList boxTexts;
        // The hook runs in place of the box's own event loop, so the call returns at once with the
        // chosen answer.
        MessageBoxBase::setExecHook([&](MessageBoxBase &box) {
            boxOwner = box.parentWidget();
            boxTexts << box.titleLabel()->text() << box.contentLabel()->text();
            return ok ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        QSignalSpy files(h.browser, &FileBrowser::chooseFile);
        QSignalSpy folders(h.browser, &FileBrowser::chooseFolder);

        if (operation == "rename") {
            h.browser->rename_file();
            // The dialog proposes the present name, so a user can change part of it.
            QCOMPARE(asked, (QStringList{"重命名", "请输入新的文件名：", current}));
        } else if (operation == "mkdir") {
            h.browser->create_folder();
            QCOMPARE(asked, (QStringList{"新建文件夹", "请输入文件夹名称：", "New Folder"}));
        } else if (operation == "delete") {
            h.browser->delete_file();
            QCOMPARE(boxTexts, (QStringList{"确认删除？", "你会永远失去它"}));
            // The confirmation belongs to the host window, whereas the text dialogs belong to the
            // browser.
            QCOMPARE(boxOwner, h.host.get());
        } else if (operation == "toJson") {
            h.browser->lang_to_json();
        } else {
            h.browser->json_to_lang();
        }

        const QList<Bar> onParent = bars_on(h.host.get());
        const QList<Bar> onBrowser = bars_on(h.browser);
        // The widget not named in the row must have no bar, so a message shown in the wrong place
        // fails on both comparisons.
        const QString expectedParent = host == "parent" ? bar : QString();
        const QString expectedBrowser = host == "browser" ? bar : QString();
        QCOMPARE(describe(onParent), expectedParent);
        QCOMPARE(describe(onBrowser), expectedBrowser);
        for (const QString &e : exist)
            QVERIFY2(QFileInfo::exists(h.path(e)), qPrintable(e));
        for (const QString &a : absent)
            QVERIFY2(!QFileInfo::exists(h.path(a)), qPrintable(a));
        // The line a=b becomes an object with one entry, indented by four spaces and without a
        // final newline.
        if (exist.contains("a.json"))
            QCOMPARE(bytes_of(h.path("a.json")), QByteArray("{\n    \"a\": \"b\"\n}"));
        // The reverse direction ends its line with a newline: {"k": "v"} gives k=v.
        if (exist.contains("b.lang"))
            QCOMPARE(bytes_of(h.path("b.lang")), QByteArray("k=v\n"));
        // Where a.lang survives, its bytes must be unchanged; this covers refused renames as well
        // as the conversion that reads it.
        if (current == "a.lang" && !absent.contains("a.lang"))
            QCOMPARE(bytes_of(h.path("a.lang")), QByteArray("a=b\n"));
        // None of these operations may open a document or start a batch as a side effect.
        QCOMPARE(files.count() + folders.count(), 0);
        // No wait stands before this check, so the new row must be in the model as soon as
        // create_folder() returns.
        if (operation == "mkdir" && bar.startsWith("1|")) {
            // The model inserts the new folder under the current item at once.
            QVERIFY(h.at("alpha/New Folder").isValid());
            QCOMPARE(h.at("alpha/New Folder").parent(), h.at("alpha"));
        }
    }

    void aFailedConversionSaysWhyOnTheBrowserAndKeepsTheEarlierOutput()
    {
        Harness h([](const QString &root) {
            make_tree(root);
            // A .lang line is split at "=", so a key that contains the sign cannot be written and
            // the conversion has to stop.
            qm::test::write_bytes(root + "/bad.json", "{\"a=b\": \"c\"}");
            qm::test::write_bytes(root + "/bad.lang", "earlier\n");
        });
        // The spy must exist before the host is shown, since the listing may be reported soon
        // after; wait_listed() relies on it.
        QSignalSpy loaded(h.browser->model, &QFileSystemModel::directoryLoaded);
        h.host->show();
        QVERIFY(h.wait_listed(h.root, {"alpha", "beta", "a.lang", "b.json", "bad.json", "bad.lang", "c.txt"}, &loaded));
        h.browser->tree_view->setCurrentIndex(h.at("bad.json"));
        // Replacing the earlier output is agreed to; the conversion fails before writing.
        MessageBoxBase::setExecHook([](MessageBoxBase &) { return int(QDialog::Accepted); });
        h.browser->json_to_lang();
        // A failed conversion reports on the browser, unlike a successful one, whose bar appears
        // on the host.
        const QList<Bar> bars = bars_on(h.browser);
        QCOMPARE(bars.size(), 1);
        QCOMPARE(bars[0].kind, InfoBarIcon::Error);
        QCOMPARE(bars[0].title, QStringLiteral("错误"));
        QVERIFY2(bars[0].content.startsWith("bad.json：") && bars[0].content.contains("含有“=”"),
                 qPrintable(bars[0].content));
        QVERIFY(bars_on(h.host.get()).isEmpty());
        // Agreeing to the replacement does not clear the old file in advance: its bytes remain
        // when the conversion fails.
        QCOMPARE(bytes_of(h.path("bad.lang")), QByteArray("earlier\n"));
    }

    void deletingALinkNeverTouchesItsTarget()
    {
        QTemporaryDir outside;
        qm::test::write_bytes(outside.filePath("keep.txt"), "keep");
        Harness h([&](const QString &root) {
            QDir(root).mkpath("holder");
            // One link sits inside a folder that is deleted whole, the other is deleted itself. A
            // recursive delete that followed either would empty the outside folder.
            QFile::link(outside.path(), root + "/holder/out");
            QFile::link(outside.path(), root + "/direct");
            qm::test::write_bytes(root + "/z.txt", "z");
        });
        QSignalSpy loaded(h.browser->model, &QFileSystemModel::directoryLoaded);
        h.host->show();
        QVERIFY(h.wait_listed(h.root, {"direct", "holder", "z.txt"}, &loaded));
        MessageBoxBase::setExecHook([](MessageBoxBase &) { return int(QDialog::Accepted); });

        h.browser->tree_view->setCurrentIndex(h.at("direct"));
        h.browser->delete_file();
        // exists() follows links and would also be false for a link left dangling, so the link
        // itself is asked for.
        QVERIFY(!QFileInfo(h.path("direct")).isSymLink());
        h.browser->tree_view->setCurrentIndex(h.at("holder"));
        h.browser->delete_file();
        QVERIFY(!QFileInfo::exists(h.path("holder")));
        // Bars on the same widget are joined by "; ", one for each deletion.
        QCOMPARE(describe(bars_on(h.host.get())), QStringLiteral("1|成功|删除成功！; 1|成功|删除成功！"));
        QCOMPARE(bytes_of(outside.filePath("keep.txt")), QByteArray("keep"));
    }

    // The button column varies so that the label is shown to react to the left, right and middle
    // button alike. The answer "work" is the harness's own root, which tests choosing the folder
    // already in use.
    void changingTheWorkFolder_data()
    {
        QTest::addColumn<QString>("answer");    // "" cancels; else a folder below the temporary one
        QTest::addColumn<QString>("present");   // what stands at <answer>/.vesk before: "", "folder", "file"
        QTest::addColumn<QString>("button");

        QTest::newRow("cancelled") << "" << "" << "left";
        QTest::newRow("new folder: .vesk made") << "other" << "" << "right";
        QTest::newRow(".vesk already a folder") << "other" << "folder" << "left";
        QTest::newRow(".vesk already a file") << "other" << "file" << "middle";
        QTest::newRow("the same folder again") << "work" << "" << "left";
    }

    void changingTheWorkFolder()
    {
        QFETCH(QString, answer);
        QFETCH(QString, present);
        QFETCH(QString, button);

        Harness h;
        QVERIFY(h.start());
        // The root lies directly in this folder, so a chosen name becomes its sibling, or the root
        // itself for "work".
        const QString base = QFileInfo(h.root).absolutePath();
        const QString chosen = answer.isEmpty() ? QString() : base + '/' + answer;
        if (!chosen.isEmpty()) {
            QDir().mkpath(chosen);
            // A file of its own lets the later listing show that the tree really moved to the
            // chosen folder.
            qm::test::write_bytes(chosen + "/only.lang", "k=v\n");
        }
        if (present == "folder")
            QDir().mkpath(chosen + "/.vesk/cache");
        if (present == "folder")
            qm::test::write_bytes(chosen + "/.vesk/cache/kept.json", "{}");
        if (present == "file")
            qm::test::write_bytes(chosen + "/.vesk", "a file");

        QStringList asked;
        FileBrowser::folderDialog = [&](QWidget *parent, const QString &title, const QString &dir) {
            asked << title << dir << (parent == h.browser ? "browser" : "other");
            return chosen;
        };
        const Qt::MouseButton b = button == "left" ? Qt::LeftButton : button == "right" ? Qt::RightButton : Qt::MiddleButton;
        // Only a press is sent, with no release: the dialog must open on the press.
        QTest::mousePress(h.browser->label_choose_project, b, {}, QPoint(3, 3));
        QCOMPARE(asked, (QStringList{"请选择工作目录(存放待翻译的文件)", "./", "browser"}));

        auto &cfg = qm::cfg();
        // After a cancelled dialog the setting, the label and the tree's root keep the old folder.
        const QString shown = chosen.isEmpty() ? h.root : chosen;
        QCOMPARE(cfg.get(cfg.workFolder).toString(), shown);
        QCOMPARE(h.browser->label_choose_project->text(), shown);
        QCOMPARE(h.browser->model->filePath(h.browser->tree_view->rootIndex()), shown);
        // No warning appears even when .vesk is a plain file: the name being taken is accepted.
        QVERIFY(bars_on(h.browser).isEmpty());
        if (chosen.isEmpty()) {
            // Cancelling must not make a project folder in the old work folder either.
            QVERIFY(!QFileInfo::exists(h.path(".vesk")));
            return;
        }
        if (present == "file")
            QCOMPARE(bytes_of(chosen + "/.vesk"), QByteArray("a file"));
        else
            QVERIFY(QFileInfo(chosen + "/.vesk").isDir());
        // An existing project folder keeps its contents, here a cached file.
        if (present == "folder")
            QVERIFY(QFileInfo::exists(chosen + "/.vesk/cache/kept.json"));
        // Every entry of the new folder stays listed: nothing is hidden by its position.
        if (answer == "work") {
            QVERIFY(h.wait_listed(h.root, {"alpha", "beta", "a.lang", "b.json", "c.txt", "only.lang"}));
            for (int r = 0; r < 6; ++r)
                QVERIFY(!h.browser->tree_view->isRowHidden(r, h.browser->tree_view->rootIndex()));
        } else {
            // .vesk is there too but is not listed, because the model's default filter leaves out
            // hidden names.
            QVERIFY(h.wait_listed(chosen, {"only.lang"}));
            QVERIFY(!h.browser->tree_view->isRowHidden(0, h.browser->tree_view->rootIndex()));
        }
    }

    void followsOnlyItsOwnLabel()
    {
        Harness h;
        QVERIFY(h.start());
        auto &cfg = qm::cfg();
        // The setting is changed here without the label. The browser must not follow, since only a
        // choice made through its own label moves it.
        cfg.set(cfg.workFolder, h.dir.path());
        QCOMPARE(h.browser->label_choose_project->text(), h.root);
        QCOMPARE(h.browser->model->filePath(h.browser->tree_view->rootIndex()), h.root);
    }

    void theProjectFolderIsHiddenByItsNameWhereTheModelListsDotNames()
    {
        Harness h([](const QString &root) {
            QDir(root).mkpath(".vesk/cache");
            QDir(root).mkpath(".assets");
            qm::test::write_bytes(root + "/a.lang", "a=b\n");
        });
        // Dot names become rows only with this filter, so hiding the project folder in the tree
        // has a visible effect here.
        h.browser->model->setFilter(h.browser->model->filter() | QDir::Hidden);
        QSignalSpy loaded(h.browser->model, &QFileSystemModel::directoryLoaded);
        h.host->show();
        QVERIFY(h.wait_listed(h.root, {".assets", ".vesk", "a.lang"}, &loaded));
        const QModelIndex root = h.browser->tree_view->rootIndex();
        QVERIFY(!h.browser->tree_view->isRowHidden(h.at(".assets").row(), root));
        // Only .vesk is hidden. The other dot folder stays visible, so the name decides and not
        // the leading dot.
        QVERIFY(h.browser->tree_view->isRowHidden(h.at(".vesk").row(), root));
        QVERIFY(!h.browser->tree_view->isRowHidden(h.at("a.lang").row(), root));
        // A new entry sorted in before it moves it down; the hidden row is still the project folder.
        QDir(h.root).mkpath(".a");
        // The order changes from .assets, .vesk to .a, .assets, .vesk, which moves .vesk from row
        // 1 to row 2. Hiding by a remembered row number would now hide .assets.
        QVERIFY(h.wait_listed(h.root, {".a", ".assets", ".vesk", "a.lang"}));
        QVERIFY(h.browser->tree_view->isRowHidden(h.at(".vesk").row(), root));
        QVERIFY(!h.browser->tree_view->isRowHidden(h.at(".a").row(), root));
        QVERIFY(!h.browser->tree_view->isRowHidden(h.at(".assets").row(), root));
    }

    void permissionFailures()
    {
        // Root ignores permission bits, so nothing below would fail as it should. The case then
        // runs again in a process without those rights.
        if (qm::test::running_as_root()) {
            QString output;
            const int code = qm::test::rerun_as_nobody({"permissionFailures"}, &output);
            // Qt Test counts its own initTestCase and cleanupTestCase, so one selected function
            // gives three passes. Checking the total also catches a run that selected nothing.
            QVERIFY2(code == 0 && output.contains("Totals: 3 passed, 0 failed"), qPrintable(output));
            return;
        }
        // A folder that cannot be deleted whole: the part that can goes, the bar is on the browser.
        Harness h([](const QString &root) {
            QDir(root).mkpath("locked/inner");
            qm::test::write_bytes(root + "/locked/free.txt", "x");
            qm::test::write_bytes(root + "/locked/inner/held.txt", "y");
            // Removing an entry needs write permission on its folder, not on the file. Without it
            // held.txt must stay, and so must inner and locked, while free.txt can still go.
            QFile::setPermissions(root + "/locked/inner", QFile::ReadOwner | QFile::ExeOwner);
        });
        QSignalSpy loaded(h.browser->model, &QFileSystemModel::directoryLoaded);
        h.host->show();
        QVERIFY(h.wait_listed(h.root, {"locked"}, &loaded));
        MessageBoxBase::setExecHook([](MessageBoxBase &) { return int(QDialog::Accepted); });
        h.browser->tree_view->setCurrentIndex(h.at("locked"));
        h.browser->delete_file();
        QCOMPARE(describe(bars_on(h.browser)), QStringLiteral("2|错误|文件删除失败！"));
        QVERIFY(bars_on(h.host.get()).isEmpty());
        QVERIFY(QFileInfo::exists(h.path("locked/inner/held.txt")));
        // The deletion is not undone on failure: what was removed before or after the obstacle
        // stays removed.
        QVERIFY(!QFileInfo::exists(h.path("locked/free.txt")));
        // Write permission is given back so that the temporary tree can be removed at the end.
        QFile::setPermissions(h.path("locked/inner"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The bar of the failed deletion is removed by hand, because the count further down
        // expects one bar on the browser.
        qDeleteAll(InfoBar::barsOn(h.browser, InfoBarPosition::BottomRight));

        // A work folder where the project folder cannot be made: it is set and shown all the same.
        const QString readOnly = QFileInfo(h.root).absolutePath() + "/readonly";
        QDir().mkpath(readOnly);
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner);
        FileBrowser::folderDialog = [&](QWidget *, const QString &, const QString &) { return readOnly; };
        QTest::mousePress(h.browser->label_choose_project, Qt::LeftButton);
        auto &cfg = qm::cfg();
        // The choice stands although .vesk could not be made: setting, label and tree all move,
        // and the failure is only a warning.
        QCOMPARE(cfg.get(cfg.workFolder).toString(), readOnly);
        QCOMPARE(h.browser->label_choose_project->text(), readOnly);
        QCOMPARE(h.browser->model->filePath(h.browser->tree_view->rootIndex()), readOnly);
        const QList<Bar> bars = bars_on(h.browser);
        QCOMPARE(bars.size(), 1);
        QCOMPARE(bars[0].kind, InfoBarIcon::Warning);
        QVERIFY2(bars[0].content.contains(readOnly + "/.vesk") && bars[0].content.contains("没有写入权限"),
                 qPrintable(bars[0].content));
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void checkBoxDelegateEditsTheCheckState()
    {
        QStandardItemModel m(1, 1);
        m.setData(m.index(0, 0), Qt::Checked, Qt::CheckStateRole);
        CheckBoxDelegate d;
        QWidget parent;
        // The editor has two owners, parent and the unique_ptr. It is declared after parent and so
        // destroyed first, which takes it off the parent's child list and avoids a second delete.
        std::unique_ptr<QWidget> editor(d.createEditor(&parent, {}, m.index(0, 0)));
        auto *box = qobject_cast<QCheckBox *>(editor.get());
        QVERIFY(box);
        QCOMPARE(box->styleSheet(), QStringLiteral("margin-left: 5px"));
        d.setEditorData(box, m.index(0, 0));
        QVERIFY(box->isChecked());
        // Changing the box alone leaves the model as it was; setModelData() is the step that
        // writes the state back.
        box->setChecked(false);
        d.setModelData(box, &m, m.index(0, 0));
        QCOMPARE(m.data(m.index(0, 0), Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        m.setData(m.index(0, 0), Qt::PartiallyChecked, Qt::CheckStateRole);
        d.setEditorData(box, m.index(0, 0));
        // The box knows two states here: a partly checked item is shown as unchecked, not as
        // checked.
        QVERIFY(!box->isChecked());
    }
};

int main(int argc, char **argv)
{
    qm::register_resources();
    QApplication app(argc, argv);
    // Set before a case reads qm::cfg(): several of them change the work folder, and that must not
    // reach the user's own settings.
    qm::test::use_temporary_config();
    FileBrowserTest test;
    // The result is the number of failed tests, so the process exits with zero only when none
    // failed.
    return QTest::qExec(&test, argc, argv);
}

#include "file_browser_test.moc"
