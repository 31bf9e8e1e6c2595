// The file browser keeps to the work folder: a work folder that does not exist shows an empty
// tree (never the file system), no operation changes anything outside the folder (through a
// link or a name with ".."), and a conversion asks before it replaces a file that exists.
// Offscreen, in a shown and active window over a real temporary tree.
//   root/work/   alpha/, a.lang, b.json, b.lang (the translator's own), out -> ../outside
//   root/outside/ o.txt, o.json
#include "common/config/config.h"
#include "kit/widgets/info_bar.h"
#include "kit/widgets/item_views.h"
#include "kit/widgets/menu.h"
#include "kit/widgets/message_box.h"
#include "resource/register_resources.h"
#include "support/browser_dialogs.h"
#include "support/browser_harness.h"
#include "support/file_fixtures.h"
#include "support/hostile_files.h"
#include "support/test_config.h"
#include "view/work/file_browser.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>


using namespace qm::kit;

namespace {

// Converting b.json would give "k=v", so these bytes tell whether b.lang was replaced or left
// alone.
const QByteArray OWN_LANG = "# translator's notes\n\nk=mine\n";

using qm::test::bar_lines;
using qm::test::bars_on;
using qm::test::bytes_of;

// The browser over the tree drawn at the top of this file, shown and active.
struct Harness : qm::test::BrowserHarness
{
    // work is the root of the base harness, and outside is its sibling under base, the same place
    // that fill() derives from the parent of the work path.
    QString work, outside;

    // `make` false leaves the work folder missing.
    explicit Harness(bool make = true) : BrowserHarness([make](const QString &folder) { fill(folder, make); })
    {
        work = root;
        outside = base + "/outside";
    }

    bool start() { return show_active(); }

    // Handed to the base constructor, before this struct's own members are set; it is therefore
    // static and works out every path from its argument.
    static void fill(const QString &work, bool make)
    {
        const QString outside = QFileInfo(work).path() + "/outside";
        QDir().mkpath(outside);
        qm::test::write_bytes(outside + "/o.txt", "outside");
        qm::test::write_bytes(outside + "/o.json", "{\"o\": \"x\"}");
        if (!make) {
            // rmdir removes only an empty folder, so nothing may be written into the work folder
            // before this point.
            QDir().rmdir(work);
            return;
        }
        QDir().mkpath(work + "/alpha");
        qm::test::write_bytes(work + "/a.lang", "a=b\n");
        qm::test::write_bytes(work + "/b.json", "{\"k\": \"v\"}");
        qm::test::write_bytes(work + "/b.lang", OWN_LANG);
        // The link target is relative to the folder the link lies in, so it finds the sibling
        // folder wherever the temporary tree is.
        qm::test::make_link(QStringLiteral("../outside"), work + "/out");
    }
};

} // namespace

// Each test builds its own Harness and so gets a fresh tree. What the tests do share is static:
// the text dialog function of the browser and the exec hook of the message boxes, which the tests
// replace with lambdas that often refer to their own locals.
class BrowserScopeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and, where there is a data table, before each
    // of its rows.
    void init()
    {
        InfoBar::setFadeDuration(0);
        qm::test::refuse_browser_dialogs();
    }
    // Runs after a failed test as well, so no hook is left behind that refers to locals of a test
    // that has ended.
    void cleanup() { MessageBoxBase::setExecHook({}); }

    void aMissingWorkFolderShowsAnEmptyTree()
    {
        Harness h(false);
        QVERIFY(h.start());
        FileBrowser &b = *h.browser;
        QCOMPARE(b.label_choose_project_tip->text(), QStringLiteral("当前目录(点击下方地址切换)"));
        QCOMPARE(b.label_choose_project->text(), h.work);
        // QFileSystemModel gives an invalid index for a missing path, and a view rooted at such an
        // index lists the top of the file system. Zero rows under the root index rule that out.
        QCOMPARE(b.tree_view->model()->rowCount(b.tree_view->rootIndex()), 0);
        QVERIFY(!b.tree_view->indexAt(QPoint(10, 10)).isValid());

        // No menu to offer, no key to step with, no operation to run.
        QWidget *viewport = b.tree_view->viewport();
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(10, 10), viewport->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(viewport, &menuEvent);
        QVERIFY(b.findChildren<RoundMenu *>().isEmpty());
        // Both spies start before the key press and the calls below and are read after the last of
        // them, so a signal from any of these would be counted.
        QSignalSpy files(&b, &FileBrowser::chooseFile);
        QSignalSpy folders(&b, &FileBrowser::chooseFolder);
        b.tree_view->setFocus();
        QTest::keyClick(b.tree_view, Qt::Key_S, Qt::ControlModifier);
        b.handle_select_folder(0);
        // A box here would wait for an answer that nobody gives, so the hook ends the program with
        // the box's title instead.
        MessageBoxBase::setExecHook([](MessageBoxBase &box) -> int {
            qFatal("unexpected box %s", qPrintable(box.titleLabel()->text()));
        });
        b.rename_file();
        b.create_folder();
        b.delete_file();
        b.json_to_lang();
        QCOMPARE(files.count() + folders.count(), 0);
        // With no current entry there is no path to refuse, so the operations return without even
        // a warning.
        QVERIFY(bars_on(h.host.get()).isEmpty());

        // Made since (an extraction, say): the tree shows it when the page shows again.
        h.host->hide();
        // The folder appears while the window is hidden, so it is the next show that has to notice
        // it and put the real model back into the view.
        QVERIFY(QDir().mkpath(h.work + "/made"));
        h.host->show();
        QCOMPARE(b.tree_view->model(), static_cast<QAbstractItemModel *>(b.model));
        QCOMPARE(b.model->filePath(b.tree_view->rootIndex()), h.work);
        // Columns 1 to 3 of a QFileSystemModel are size, type and date. They are checked here
        // because the view has just been given another model.
        for (int c = 1; c <= 3; ++c)
            QVERIFY(b.tree_view->isColumnHidden(c));
        // The model reads folders on a thread of its own, so the row for the new folder turns up
        // later and the check has to poll.
        QTRY_COMPARE(b.model->rowCount(b.tree_view->rootIndex()), 1);
    }

    // Here the tree is filled first, so its old rows have to go once the setting points to a
    // missing folder and the browser is refreshed.
    void choosingAMissingFolderEmptiesTheTree()
    {
        Harness h;
        QVERIFY(h.start());
        auto &cfg = qm::cfg();
        cfg.set(cfg.workFolder, h.base + "/gone");
        h.browser->fresh_file_browser();
        QCOMPARE(h.browser->label_choose_project->text(), h.base + "/gone");
        QCOMPARE(h.browser->tree_view->model()->rowCount(h.browser->tree_view->rootIndex()), 0);
    }

    void nothingOutsideTheWorkFolderChanges_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("current"); // relative to the work folder
        QTest::addColumn<QString>("name");    // the text typed into the dialog
        QTest::addColumn<QString>("refused"); // the path named in the warning, relative to root

        QTest::newRow("rename out with ..") << "rename" << "a.lang" << "../escaped.lang" << "work/../escaped.lang";
        QTest::newRow("rename through a link") << "rename" << "out/o.txt" << "p.txt" << "work/out/o.txt";
        // One ".." from alpha would still end inside the work folder; two climb to the folder
        // above it, so the new folder would land beside work. The warning shows the path as it was
        // joined, with the dots left in.
        QTest::newRow("new folder with ..") << "mkdir" << "alpha" << "../../escaped" << "work/alpha/../../escaped";
        QTest::newRow("new folder through a link") << "mkdir" << "out" << "x" << "work/out/x";
        QTest::newRow("delete through a link") << "delete" << "out/o.txt" << "" << "work/out/o.txt";
        // The path refused is the file that would be written, o.lang, not the source that was
        // chosen.
        QTest::newRow("convert through a link") << "toLang" << "out/o.json" << "" << "work/out/o.lang";
        // The current entry is the link itself. Choosing it would pass on the folder behind it, so
        // it is refused here, although deleting the same entry is allowed.
        QTest::newRow("batch through a link") << "batch" << "out" << "" << "work/out";
    }
    void nothingOutsideTheWorkFolderChanges()
    {
        QFETCH(QString, operation);
        QFETCH(QString, current);
        QFETCH(QString, name);
        QFETCH(QString, refused);
        Harness h;
        QVERIFY(h.start());
        const QModelIndex index = h.at(current);
        QVERIFY(index.isValid());
        h.browser->tree_view->setCurrentIndex(index);
        int dialogs = 0;
        // The dialog and the box below both answer yes, so nothing but the browser's own check can
        // stop the operation. The counters tell how far it got before that.
        FileBrowser::textDialog = [&](QWidget *, const QString &, const QString &, const QString &, bool *ok) {
            ++dialogs;
            *ok = true;
            return name;
        };
        int boxes = 0;
        MessageBoxBase::setExecHook([&](MessageBoxBase &) {
            ++boxes;
            return int(QDialog::Accepted);
        });
        QSignalSpy folders(h.browser, &FileBrowser::chooseFolder);

        if (operation == "rename")
            h.browser->rename_file();
        else if (operation == "mkdir")
            h.browser->create_folder();
        else if (operation == "delete")
            h.browser->delete_file();
        else if (operation == "toLang")
            h.browser->json_to_lang();
        else
            h.browser->handle_select_folder(0);

        // Exactly one bar may appear. The three strings go into a single arg call, so a percent
        // sign in a path is not taken for a place marker.
        QCOMPARE(bar_lines(bars_on(h.host.get())),
                 QStringList{QStringLiteral("2|错误|只能更改工作目录之内的文件：%1/%2 不在 %3 之内").arg(h.base, refused, h.work)});
        QCOMPARE(boxes, 0); // refused before any question
        QCOMPARE(folders.count(), 0);
        // Hidden entries are listed too, so a stray file with a leading dot would also be found.
        QCOMPARE(QDir(h.outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{"o.json", "o.txt"}));
        QCOMPARE(bytes_of(h.outside + "/o.txt"), QByteArray("outside"));
        // "../escaped.lang" typed for work/a.lang and "../../escaped" typed for work/alpha would
        // both end up in this folder, so its listing must still hold just the two original names.
        QCOMPARE(QDir(h.base).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{"outside", "work"}));
        QVERIFY(QFileInfo::exists(h.work + "/a.lang"));
        // A rename asks for the name first when its own entry is inside.
        QCOMPARE(dialogs, operation == "rename" ? int(current == "a.lang") : operation == "mkdir" ? 1 : 0);
    }

    // The counterpart to the refusals: a check that turned everything down would pass the test
    // above but fail here.
    void insideTheFolderTheOperationsStillAct()
    {
        Harness h;
        QVERIFY(h.start());
        FileBrowser::textDialog = [](QWidget *, const QString &, const QString &, const QString &, bool *ok) {
            *ok = true;
            return QStringLiteral("c.lang");
        };
        h.browser->tree_view->setCurrentIndex(h.at("a.lang"));
        h.browser->rename_file();
        QVERIFY(QFileInfo::exists(h.work + "/c.lang"));
        QSignalSpy folders(h.browser, &FileBrowser::chooseFolder);
        h.browser->tree_view->setCurrentIndex(h.at("alpha"));
        h.browser->handle_select_folder(0);
        QCOMPARE(folders.count(), 1);
        // The link entry itself lies inside: deleting it removes only the link.
        MessageBoxBase::setExecHook([](MessageBoxBase &) { return int(QDialog::Accepted); });
        h.browser->tree_view->setCurrentIndex(h.at("out"));
        h.browser->delete_file();
        // isSymLink looks at the entry itself, while exists would follow the link and answer for
        // its target. Had the deletion followed the link, o.txt would be gone in the next check.
        QVERIFY(!QFileInfo(h.work + "/out").isSymLink());
        QCOMPARE(bytes_of(h.outside + "/o.txt"), QByteArray("outside"));
        QCOMPARE(bar_lines(bars_on(h.host.get())), (QStringList{"1|成功|文件重命名成功！", "1|成功|删除成功！"}));
    }

    void aConversionAsksBeforeReplacing_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("answer"); // -1: no box expected
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("after");

        // b exists in both forms, so each direction has a target to lose. A replacement keeps
        // nothing of the old b.lang: its notes go and only the line made from b.json is left.
        QTest::newRow("json to lang, replace") << "toLang" << "b.json" << int(QDialog::Accepted) << "b.lang"
                                               << QByteArray("k=v\n");
        QTest::newRow("json to lang, cancel") << "toLang" << "b.json" << int(QDialog::Rejected) << "b.lang" << OWN_LANG;
        // The comment and the blank line of b.lang do not reach the JSON; only its one pair does.
        QTest::newRow("lang to json, replace") << "toJson" << "b.lang" << int(QDialog::Accepted) << "b.json"
                                               << QByteArray("{\n    \"k\": \"mine\"\n}");
        QTest::newRow("lang to json, cancel") << "toJson" << "b.lang" << int(QDialog::Rejected) << "b.json"
                                              << QByteArray("{\"k\": \"v\"}");
        QTest::newRow("no target yet") << "toJson" << "a.lang" << -1 << "a.json" << QByteArray("{\n    \"a\": \"b\"\n}");
    }
    void aConversionAsksBeforeReplacing()
    {
        QFETCH(QString, operation);
        QFETCH(QString, source);
        QFETCH(int, answer);
        QFETCH(QString, target);
        QFETCH(QByteArray, after);
        Harness h;
        QVERIFY(h.start());
        QStringList asked;
        QWidget *owner = nullptr;
        // The hook's return value takes the place of the user's answer. It also records the texts,
        // so an empty list afterwards proves that no box was asked for.
        MessageBoxBase::setExecHook([&](MessageBoxBase &box) {
            // Zero-width spaces are taken out so that the comparison sees only the visible words.
            asked << box.titleLabel()->text() << box.contentLabel()->text().remove(QChar(0x200B));
            owner = box.parentWidget();
            return answer;
        });
        h.browser->tree_view->setCurrentIndex(h.at(source));
        if (operation == "toLang")
            h.browser->json_to_lang();
        else
            h.browser->lang_to_json();
        if (answer < 0) {
            QCOMPARE(asked, QStringList());
        } else {
            QCOMPARE(asked, (QStringList{"确认替换？", target + " 已经存在，转换结果会替换它，原有内容不再保留。"}));
            // The box has to belong to the whole window, not to the browser inside it.
            QCOMPARE(owner, h.host.get());
        }
        QCOMPARE(bytes_of(h.work + '/' + target), after);
        // Cancelling leaves no bar at all, while a replacement and a plain conversion each report
        // success once.
        QCOMPARE(bar_lines(bars_on(h.host.get())),
                 answer == int(QDialog::Rejected) ? QStringList() : QStringList{"1|成功|转化成功！"});
    }

    // No exec hook is set here, so the box runs its own event loop and closes through a real key
    // press.
    void aBoxClosedWithoutAnAnswerWritesNothing()
    {
        Harness h;
        QVERIFY(h.start());
        h.browser->tree_view->setCurrentIndex(h.at("b.json"));
        bool seen = false;
        // json_to_lang does not return while the box is open, so the key press must be queued
        // before the call; the zero timer then fires inside the box's loop.
        QTimer::singleShot(0, h.host.get(), [&] {
            for (MessageBox *box : h.host->findChildren<MessageBox *>())
                if (box->isVisible()) {
                    seen = true;
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                    if (box->isVisible())
                        box->done(QDialog::Accepted); // Esc did not close it: fail below, not hang
                }
        });
        h.browser->json_to_lang();
        // An unchanged b.lang could also mean that nothing was tried, so the box must really have
        // been seen.
        QVERIFY(seen);
        QCOMPARE(bytes_of(h.work + "/b.lang"), OWN_LANG);
        QVERIFY(bars_on(h.host.get()).isEmpty());
    }
};

int main(int argc, char **argv)
{
    qm::register_resources();
    QApplication app(argc, argv);
    // Must come before the tests, because they write settings such as the work folder.
    qm::test::use_temporary_config();
    BrowserScopeTest test;
    // qExec returns the number of failed tests, so the exit code is zero only when none failed.
    return QTest::qExec(&test, argc, argv);
}

#include "browser_scope_test.moc"
