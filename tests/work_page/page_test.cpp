// The work page in a window beside a second page: its columns, its keys and its first log.
#include "page_fixture.h"

#include "kit/widgets/item_views.h"
#include "kit/widgets/line_edit.h"
#include "kit/widgets/progress_bar.h"
#include "view/work/file_browser.h"
#include "view/work/mc_color_edit.h"
#include "view/work/pivot_interface.h"
#include "view/work/review_lang_widget.h"
#include "view/work/search_interface.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

using workpage_test::Harness;

// Drives a real work page in a shown window and checks its geometry, its state before any file,
// its log and its five function keys. The tests read the page's widgets directly through h.page,
// feed it files written by h.file() and send key presses as events. The harness opens a new page
// and work folder before a test and closes the window after it, so no document, log text or worker
// factory carries over to the next.
class PageTest : public QObject
{
    Q_OBJECT
    Harness h;

    // The five keys' shortcuts, F1 first.
    QList<QShortcut *> keys() const
    {
        QList<QShortcut *> out;
        for (const char *name : {"F1", "F2", "F3", "F4", "F5"}) {
            // Stays null when no shortcut has this key. The null is still appended, so index k
            // stands for F(k+1) and the list has five entries whatever was found; the caller must
            // check each pointer as well as the size.
            QShortcut *found = nullptr;
            for (QShortcut *s : h.page->view->findChildren<QShortcut *>(QString(), Qt::FindDirectChildrenOnly))
                if (s->key() == QKeySequence(QString::fromLatin1(name)))
                    found = s;
            out << found;
        }
        return out;
    }

private slots:
    // Qt Test calls init() and cleanup() around each data row too, so width 1900 is not measured
    // in the window resized for 1000.
    void init() { h.open(); }
    void cleanup() { h.close(); }

    void columnsFollowTheWidthOnlyInTheMiddle_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("1000") << 1000;
        QTest::newRow("1900") << 1900;
    }
    void columnsFollowTheWidthOnlyInTheMiddle()
    {
        QFETCH(int, width);
        h.window()->resize(width, 1100);
        // The resize reaches the columns through posted layout events, so the event loop must turn
        // before geometry is read.
        QTest::qWait(0);
        QApplication::processEvents();
        WorkInterface *p = h.page;
        QCOMPARE(p->fileBrowser->width(), 256);
        QCOMPARE(p->searchBox->width(), 300);
        QCOMPARE(p->searchDictInterface->size(), QSize(300, 400));
        QCOMPARE(p->transLog->size(), QSize(280, 320));
        QCOMPARE(p->remain_time_label->height(), 40);
        // In a high window the views fill their column.
        QCOMPARE(p->langBrowser->minimumHeight(), WorkInterface::kViewsMinHeight);
        QVERIFY(p->langBrowser->height() >= 920);
        const QMargins m = p->layout->contentsMargins();
        const int spacing = p->layout->spacing();
        // The middle column gets what the two fixed ones leave: a viewport 1000 wide gives 1000 -
        // 256 - 300 = 444, less the side margins and the two gaps.
        QCOMPARE(p->middleBox->width(), p->viewport()->width() - 256 - 300 - m.left() - m.right() - 2 * spacing);
        QVERIFY(!p->horizontalScrollBar()->isVisible());
        QCOMPARE(p->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        // Left to right, and the log at the foot of its column.
        QVERIFY(p->fileBrowser->geometry().right() < p->middleBox->geometry().left());
        QVERIFY(p->middleBox->geometry().right() < p->searchBox->geometry().left());
        QVERIFY(p->transLog->geometry().bottom() > p->searchBox->height() - 40);
    }

    void aLowWindowScrollsTheWholePage()
    {
        // Lower than the columns' minimums.
        h.window()->resize(1200, 450);
        QApplication::processEvents();
        QVERIFY(h.page->verticalScrollBar()->isVisible());
        QVERIFY(h.page->verticalScrollBar()->maximum() > 0);
        QVERIFY(h.page->view->height() > h.page->viewport()->height());
        QVERIFY(!h.page->horizontalScrollBar()->isVisible());
    }

    void namesHelpAndFirstState()
    {
        WorkInterface *p = h.page;
        QCOMPARE(p->view->objectName(), QString("view"));
        QCOMPARE(p->fileBrowser->objectName(), QString("fileBrowser"));
        QCOMPARE(p->transLog->objectName(), QString("transLog"));
        QCOMPARE(p->remain_time_label->objectName(), QString("remain_time_label"));
        QCOMPARE(p->transLog->styleSheet(), QString("background-color: transparent;border:none"));
        QVERIFY(p->transLog->isReadOnly());
        QCOMPARE(p->transLog->toPlainText(), QString("快捷键：\nCtrl+A-上一条\nCtrl+D-下一条\nCtrl+W上个文件\n"
                                                     "Ctrl+S下个文件\nCtrl+Enter开始编辑\nEsc退出编辑\n\n"
                                                     "Ctrl+?搜索离线词典\n\nF1/F2-开始/停止机翻\nF3/F4-保存/另存为"));
        QVERIFY(p->progressBar->isVisible());
        QCOMPARE(p->progressBar->value(), 0);
        QCOMPARE(p->remain_time_label->text(), QString());
        QVERIFY(!p->ext.has_value());
        QVERIFY(!p->quest);
        // The page holds an empty document before a file is chosen, not a null one. The three
        // instruction rows checked next are in data, not in this document.
        QVERIFY(p->lang && p->lang->file_path.isEmpty() && p->lang->lang_bilingual_list->size() == 0);
        QCOMPARE(p->data->size(), 3);
        QCOMPARE(p->data->value(1, qm::lang::Column::Source), QString("需要注意的是你只能编辑译文"));
        QVERIFY(p->first_update_flag);
        QVERIFY(!p->stateTooltip);
        QVERIFY(!p->translator_thread);

        // The first choice empties the log for good.
        p->handle_choose_file(h.file("a.txt", "x"));
        QCOMPARE(p->transLog->toPlainText(), QString());
        p->handle_choose_file(h.file("b.txt", "x"));
        QCOMPARE(p->transLog->toPlainText(), QString());
        Harness::takeBars(p);
    }

    // Messages are written within a frame, in order, one line each; choosing a file empties the
    // log, messages still waiting included.
    void logLinesAndTheirEnd()
    {
        WorkInterface *p = h.page;
        p->handle_choose_file(h.file("a.txt", "x"));
        for (const QString &m : {QString("<img src=\"x.png\">"), QString("a\nb"), QString("<player>")})
            p->update_trans_log(m);
        // Writing is delayed, so the check polls. The line break inside the second message comes
        // out as a backslash and an n, which keeps three messages at three lines.
        QTRY_COMPARE(p->transLog->toPlainText(), QString("<img src=\"x.png\">\na\\nb\n<player>"));
        QCOMPARE(p->transLog->document()->blockCount(), 3);
        QCOMPARE(p->transLog->verticalScrollBar()->value(), p->transLog->verticalScrollBar()->maximum());
        p->update_trans_log("waiting");
        p->handle_choose_file(h.file("b.txt", "x"));
        // Forces out whatever is still queued. Without this call the log could be empty just
        // because "waiting" had not been written yet.
        p->flush_log();
        QCOMPARE(p->transLog->toPlainText(), QString());
        Harness::takeBars(p);
    }

    // Each key runs once per press wherever the focus is on the page, and not at all while the
    // other page is shown.
    void keysOncePerPressWhereverTheFocusIs()
    {
        const QList<QShortcut *> shortcuts = keys();
        QCOMPARE(shortcuts.size(), 5);
        // A QSignalSpy can be neither copied nor moved, so the vectors hold pointers. When two
        // enabled shortcuts claim one key, Qt emits activatedAmbiguously instead of activated, so
        // both signals are counted.
        std::vector<std::unique_ptr<QSignalSpy>> ran, ambiguous;
        for (QShortcut *s : shortcuts) {
            QVERIFY(s);
            QCOMPARE(s->context(), Qt::WindowShortcut);
            ran.push_back(std::make_unique<QSignalSpy>(s, &QShortcut::activated));
            ambiguous.push_back(std::make_unique<QSignalSpy>(s, &QShortcut::activatedAmbiguously));
        }
        // Each run records the document it was given: F1 reads the page's document at each press.
        QStringList translated;
        h.page->set_worker_factory([&translated](const WorkInterface::Worker::Documents &documents) {
            translated << documents.value(0).file_path;
            return std::make_unique<WorkInterface::Worker>(
                documents, std::make_unique<qm::test::ScriptedTranslator>(
                               [](const QString &t, int, qm::test::ScriptedTranslator &) { return qm::translate::Translation{t}; }));
        });
        const QString quest = h.file("chapters/start.snbt", "{\n\ttitle: \"Start\"\n}\n");
        const QString json = h.file("mods/x/lang/en_us.json", R"({"a": "Apple"})");
        // Entry n is the path F1 must find in round n; the first is empty because round 0 runs
        // before a file is chosen.
        const QStringList opened = {QString(), quest, json};
        // A hidden widget cannot hold the focus, so the review view must be on show before its
        // editor's turn in the loop.
        h.page->langBrowser->handleJumpToReview(0);
        QList<QWidget *> focus = {h.page->fileBrowser->tree_view, h.page->langBrowser->reviewInterface->text_edit_trans,
                                  h.page->searchDictInterface->lineEdit};
        int presses = 0;
        for (QWidget *w : focus) {
            if (presses > 0)
                h.page->handle_choose_file(opened.at(presses));
            w->setFocus();
            QVERIFY(w->hasFocus());
            for (int k = 0; k < 5; ++k) {
                QTest::keyClick(w, Qt::Key(Qt::Key_F1 + k));
                // F2 stops a run, so the one F1 started must be over before the loop goes on;
                // otherwise F2 could cut it short.
                if (k == 0)
                    QVERIFY(h.waitForEnd());
            }
            ++presses;
            for (int k = 0; k < 5; ++k) {
                // Counts are totals over the rounds: after the second widget each key must stand
                // at 2, so both a missed and a doubled press fail.
                QCOMPARE(ran[k]->count(), presses);
                QCOMPARE(ambiguous[k]->count(), 0);
            }
        }
        QCOMPARE(translated, opened);
        // Switching the stack hides the work page, and a shortcut whose parent widget is hidden
        // does not fire, so the counts must stay at 3.
        h.stack->setCurrentWidget(h.other);
        h.other->setFocus();
        for (int k = 0; k < 5; ++k)
            QTest::keyClick(h.window(), Qt::Key(Qt::Key_F1 + k));
        for (int k = 0; k < 5; ++k)
            QCOMPARE(ran[k]->count(), presses);
        QCOMPARE(translated.size(), presses);
        Harness::takeBars(h.page);
    }
};

// The macro defines a static object that adds a factory to the shared list during static
// initialisation. The test object is made only when that factory is called, and the caller then
// owns it.
WORKPAGE_TEST(PageTest);
#include "page_test.moc"
