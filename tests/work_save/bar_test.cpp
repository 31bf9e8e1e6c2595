// The command bar (its buttons, menus and what each action runs, with and without a menu open)
// and the update prompt after "开始机翻".
#include "work_page/page_fixture.h"

#include "common/config/config.h"
#include "common/update_checker.h"
#include "kit/widgets/button.h"
#include "kit/widgets/command_bar.h"
#include "kit/widgets/menu.h"
#include "kit/widgets/message_box.h"
#include "shell/url_catcher.h"
#include "support/local_http_server.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <atomic>

using qm::test::LocalHttpServer;
using qm::test::ScriptedReply;
using workpage_test::Harness;

// Works the command bar of a real work page and compares what each action leaves behind. The save
// dialog, the message boxes and the translator are replaced by recorders that fill dialogs, boxes
// and calls; effects() turns these and the page's bars into one list and empties them. init() and
// cleanup() run around each data row, so a row starts with a newly opened page and one document.
// The update checker is shared by the whole program, and startupCheck() swaps it for one fed by a
// local server. The declaration below lets Qt::Key be used as a test data column.
Q_DECLARE_METATYPE(Qt::Key)

class BarTest : public QObject
{
    Q_OBJECT
    Harness h;
    QStringList dialogs; // the save-as dialogs asked
    QStringList boxes;   // "title|content" of each message box
    // What the message box hook returns; a box counts as declined unless a test sets Accepted.
    int boxAnswer = QDialog::Rejected;
    // Atomic because the translator script adds to it on the worker's thread while the test reads
    // it on the GUI thread.
    std::atomic<int> calls{0};

    QStringList bars() { return Harness::takeBars(h.page); }
    // What one operation left behind: bars, dialogs, boxes and translation calls.
    QStringList effects()
    {
        // A run started by the operation must be over before its calls and bars are collected.
        h.waitForEnd();
        QStringList out = bars();
        for (const QString &d : dialogs)
            out << "dialog " + d;
        // Keeps the title only: "须知|..." becomes "box 须知".
        for (const QString &b : boxes)
            out << "box " + b.section('|', 0, 0);
        // No entry is made for zero calls, so the expected list of a save or a cancelled dialog
        // says nothing about translation.
        if (calls)
            out << QString("calls %1").arg(calls.load());
        // Emptied so that the next call reports only what happened since;
        // keysWithAMenuOpenRunOnce() calls this three times in a row.
        dialogs.clear();
        boxes.clear();
        calls = 0;
        return out;
    }
    // The update the start-up check found, as the checker would have taken it from this reply.
    void startupCheck(const QByteArray &reply, bool checked = true)
    {
        // The server ends with this function, so the checker has to take the reply while it is
        // being constructed.
        LocalHttpServer server;
        server.set_default_reply(ScriptedReply::json(reply));
        qm::update_checker() = qm::UpdateChecker(checked, server.url("/latest.json"), [](const QString &) {});
    }

private slots:
    void initTestCase()
    {
        // The one checker is made now, without asking the real endpoint.
        qm::cfg().set(qm::cfg().checkUpdateAtStartUp, false);
        // The setting has to be off before this first call, which creates the checker.
        qm::update_checker();
    }
    void init()
    {
        // Drops the update an earlier row may have loaded, so a test that wants one has to call
        // startupCheck() itself.
        qm::update_checker() = qm::UpdateChecker(false);
        // initTestCase() and the "off" step of updatePrompt() leave the setting off; the prompt
        // needs it on.
        qm::cfg().set(qm::cfg().checkUpdateAtStartUp, true);
        h.open();
        dialogs.clear();
        boxes.clear();
        boxAnswer = QDialog::Rejected;
        calls = 0;
        // Records the caption and returns an empty answer, which acts as a cancel: the rows for
        // 另存为 expect the dialog and no bar after it.
        h.page->set_save_dialog([this](QWidget *, const QString &caption, const QString &, const QString &) {
            dialogs << caption;
            return WorkInterface::SaveAnswer{};
        });
        // Runs in place of the modal loop, so a box never blocks the test. A wrong parent or a
        // text format other than plain adds a suffix to the entry, which then fails any comparison
        // of the full text.
        qm::kit::MessageBoxBase::setExecHook([this](qm::kit::MessageBoxBase &box) {
            boxes << box.titleLabel()->text() + "|" + box.contentLabel()->text() +
                         (box.parentWidget() == h.window() ? "" : "|not on the window") +
                         (box.contentLabel()->textFormat() == Qt::PlainText ? "" : "|rich text");
            return boxAnswer;
        });
        h.script([this](const QString &text, int, qm::test::ScriptedTranslator &) {
            ++calls;
            return qm::translate::Translation{text + "-zh"};
        });
        // The document has a single entry, so one complete run is exactly "calls 1".
        h.page->handle_choose_file(h.file("mods/x/lang/en_us.json", "{\"a\": \"A\"}"));
        // Throws away the bars that opening the document left, which would otherwise count as the
        // first effect.
        bars();
    }
    void cleanup()
    {
        // A check that fails returns from the test at once and can leave a menu open.
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        // The script writes to this object's counter, so the run must end before the page is
        // closed.
        h.waitForEnd();
        // The hook is static and captures this object, so it is taken out after each row.
        qm::kit::MessageBoxBase::setExecHook({});
        bars();
        h.close();
    }

    void laidOutInTheBarsOrder()
    {
        WorkInterface *p = h.page;
        auto *bar = p->findChild<qm::kit::CommandBar *>();
        QVERIFY(bar);
        QCOMPARE(bar->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        const QList<QWidget *> widgets = bar->commandWidgets();
        QCOMPARE(widgets.size(), 5);
        QCOMPARE(widgets[0], p->pre_trans_btn);
        QCOMPARE(widgets[1], p->save_btn);
        QVERIFY(qobject_cast<qm::kit::CommandSeparator *>(widgets[2]));
        // The last two places hold plain buttons, each tied to its action; the first two compared
        // above are the drop-down buttons.
        for (int i : {3, 4}) {
            auto *button = qobject_cast<qm::kit::CommandButton *>(widgets[i]);
            QVERIFY(button);
            QCOMPARE(button->defaultAction(), i == 3 ? p->action_save_cache : p->action_migrate);
            QCOMPARE(button->text(), i == 3 ? QString("保存进度") : QString("从旧版本迁移"));
        }
        for (auto *button : {p->pre_trans_btn, p->save_btn}) {
            QCOMPARE(button->height(), 34);
            QCOMPARE(button->font().pixelSize(), 12);
        }
        QCOMPARE(p->pre_trans_btn->text(), QString("预翻译"));
        QCOMPARE(p->save_btn->text(), QString("保存"));
        // Menu entries: text, shown key, and no key bound.
        QStringList entries;
        // Each entry reads as text, a space and the shown key, such as "保存 F3". A shortcut set on
        // the QAction itself would turn it into "保存 F3 (bound)" and fail the comparison.
        for (QMenu *menu : {static_cast<QMenu *>(p->menu_pre_trans), static_cast<QMenu *>(p->menu_save)})
            for (QAction *a : menu->actions())
                entries << a->iconText() + " " + static_cast<qm::kit::Action *>(a)->shortcutText() +
                               (a->shortcut().isEmpty() ? "" : " (bound)");
        QCOMPARE(entries, (QStringList{"开始机翻 F1", "终止机翻 F2", "保存 F3", "另存为 F4"}));
        QCOMPARE(p->action_save_cache->shortcutText(), QString("F5"));
        QVERIFY(p->action_save_cache->shortcut().isEmpty());
        QCOMPARE(p->action_migrate->shortcutText(), QString());
    }

    void eachActionRunsItsOperationOnce_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("effect");
        const QString zh = "mods/x/lang/zh_cn.json";
        QTest::newRow("开始机翻") << "start" << QStringList{"calls 1"};
        // Stopping with no run under way must give the warning, not pass silently.
        QTest::newRow("终止机翻") << "stop" << QStringList{"warning|终止出错|错误信息:还没有开始过翻译，没有可以终止的任务|10000"};
        // %1 and %2 stand for the work folder and the cache file's name. The data method runs
        // before init() has opened the page, so the test fills them in.
        QTest::newRow("保存") << "save" << QStringList{"success|保存成功|已保存于:%1/" + zh + "|10000"};
        QTest::newRow("另存为") << "saveAs" << QStringList{"dialog 保存文件"};
        QTest::newRow("保存进度") << "cache" << QStringList{"success|进度缓存成功|已保存于 %2|5000"};
        QTest::newRow("从旧版本迁移") << "migrate" << QStringList{"box 须知"};
    }
    void eachActionRunsItsOperationOnce()
    {
        QFETCH(QString, action);
        QFETCH(QStringList, effect);
        WorkInterface *p = h.page;
        // A name in the data rows that has no entry here would yield a null action.
        const QMap<QString, QAction *> actions = {{"start", p->action_trans_start}, {"stop", p->action_trans_stop},
                                                  {"save", p->action_save_lang},    {"saveAs", p->action_save_lang_as},
                                                  {"cache", p->action_save_cache},  {"migrate", p->action_migrate}};
        actions[action]->trigger();
        for (QString &e : effect)
            e = e.replace("%1", h.work()).replace("%2", QFileInfo(p->lang->cache_file_path).fileName());
        // The whole list is compared, so an extra effect fails as surely as a missing one.
        QCOMPARE(effects(), effect);
    }

    // With a menu open Qt matches no shortcut of the window below; the key still runs its
    // operation once, never twice and never with the update prompt.
    void keysWithAMenuOpenRunOnce_data()
    {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QStringList>("effect");
        QTest::newRow("F1") << Qt::Key_F1 << QStringList{"calls 1"};
        QTest::newRow("F2") << Qt::Key_F2 << QStringList{"warning|终止出错|错误信息:还没有开始过翻译，没有可以终止的任务|10000"};
        QTest::newRow("F3") << Qt::Key_F3 << QStringList{"success|保存成功|已保存于:%1/mods/x/lang/zh_cn.json|10000"};
        QTest::newRow("F4") << Qt::Key_F4 << QStringList{"dialog 保存文件"};
        QTest::newRow("F5") << Qt::Key_F5 << QStringList{"success|进度缓存成功|已保存于 %2|5000"};
    }
    void keysWithAMenuOpenRunOnce()
    {
        QFETCH(Qt::Key, key);
        QFETCH(QStringList, effect);
        // Offers a newer version with the setting on, so a prompt would be possible; it would
        // appear as an extra "box" entry in the effects.
        startupCheck("{\"latest_version\": \"v9.0.0\", \"logs\": \"x\", \"link\": \"https://example.org\"}");
        for (QString &e : effect)
            e = e.replace("%1", h.work()).replace("%2", QFileInfo(h.page->lang->cache_file_path).fileName());
        // Each key is tried with both menus open, so F3 is also pressed over the translation menu,
        // which has no such entry.
        for (qm::kit::TransparentDropDownPushButton *button : {h.page->pre_trans_btn, h.page->save_btn}) {
            QTest::mouseClick(button, Qt::LeftButton);
            QTRY_VERIFY(QApplication::activePopupWidget());
            // The key goes to the open menu and not to the window, which is the case under test.
            QTest::keyClick(QApplication::activePopupWidget(), key);
            QVERIFY(!QApplication::activePopupWidget());
            QCOMPARE(effects(), effect);
            // The offscreen platform makes every shown window active, menus too.
            h.window()->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), h.window());
        }
        // And once with no menu open.
        QTest::keyClick(h.window(), key);
        QCOMPARE(effects(), effect);
        // Starting by key leaves the flag set, so the one prompt is still to come from the menu.
        QVERIFY(h.page->first_update_flag);
    }

    // Each row: the start-up check's reply (empty: the check was off), then steps: "menu" (the
    // bar's start action), "f1", "off"/"on" (the setting), "yes" (accept the next prompt);
    // after each step the number of prompts shown so far.
    void updatePrompt_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QList<int>>("prompts");
        const QByteArray newer = "{\"latest_version\": \"v1.2.0\", \"logs\": \"修复\", \"link\": \"https://example.org/dl\"}";
        // "yes" only changes the answer for later prompts, so its count is 0. The first "menu"
        // brings the count to 1 and the second adds none.
        QTest::newRow("once per run") << newer << QStringList{"yes", "menu", "menu"} << QList<int>{0, 1, 1};
        QTest::newRow("declined") << newer << QStringList{"menu", "menu"} << QList<int>{1, 1};
        // Starts by F1 neither prompt nor use up the prompt: the menu start after two of them
        // still shows it.
        QTest::newRow("F1 first") << newer << QStringList{"f1", "f1", "menu"} << QList<int>{0, 0, 1};
        // A start with the setting off does not use up the prompt either; it comes once the
        // setting is on again.
        QTest::newRow("setting off, then on") << newer << QStringList{"off", "menu", "on", "menu"} << QList<int>{0, 0, 0, 1};
        QTest::newRow("own version") << QByteArray("{\"latest_version\": \"v1.1.0\"}") << QStringList{"menu"} << QList<int>{0};
        // An older version prompts as well, while v1.1.0 in the row above does not.
        QTest::newRow("older version") << QByteArray("{\"latest_version\": \"v1.0.0\"}") << QStringList{"menu"} << QList<int>{1};
        // With no check made at start-up there is no update to tell of, and turning the setting on
        // later does not change that.
        QTest::newRow("check off at start-up") << QByteArray() << QStringList{"on", "menu"} << QList<int>{0, 0};
    }
    void updatePrompt()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, prompts);
        UrlCatcher urls;
        // An empty reply turns the check off; "{}" merely gives the server something to hold.
        startupCheck(reply.isEmpty() ? QByteArray("{}") : reply, !reply.isEmpty());
        int shown = 0;
        for (int i = 0; i < steps.size(); ++i) {
            const QString step = steps[i];
            if (step == "yes")
                boxAnswer = QDialog::Accepted;
            else if (step == "off" || step == "on")
                qm::cfg().set(qm::cfg().checkUpdateAtStartUp, step == "on");
            else if (step == "f1")
                QTest::keyClick(h.window(), Qt::Key_F1);
            else
                h.page->action_trans_start->trigger();
            // The prompt comes after the start: the run is under way when it shows.
            if (boxes.size() > shown)
                QVERIFY(h.page->translator_thread);
            // Brings the count up to date, so the thread check above applies only to a step that
            // added a box.
            shown = boxes.size();
            QCOMPARE(shown, prompts[i]);
            // The next step may start another run, so this one has to finish first.
            h.waitForEnd();
        }
        if (reply.contains("v1.2.0") && shown) {
            QCOMPARE(boxes.first(), QString("检测到新版本:v1.2.0|更新日志：修复\n"));
            // The link is opened only after the prompt was accepted; a declined one opens nothing.
            QCOMPARE(urls.opened, boxAnswer == QDialog::Accepted ? QList<QUrl>{QUrl("https://example.org/dl")} : QList<QUrl>{});
            // Cleared by showing the prompt, whatever the answer: the "declined" row gets no
            // second one.
            QVERIFY(!h.page->first_update_flag);
        }
    }

    void thePromptTreatsTheReplyAsData_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QList<QUrl>>("opened");
        QTest::newRow("https") << QByteArray("{\"latest_version\": \"v2\", \"logs\": \"\", \"link\": \"https://example.org/a?b=1\"}")
                               << "检测到新版本:v2|更新日志：\n" << QList<QUrl>{QUrl("https://example.org/a?b=1")};
        // The prompt still appears for such a link, but accepting it opens nothing; the same holds
        // for the javascript row.
        QTest::newRow("file") << QByteArray("{\"latest_version\": \"v2\", \"logs\": \"l\", \"link\": \"file:///etc/passwd\"}")
                              << "检测到新版本:v2|更新日志：l\n" << QList<QUrl>{};
        QTest::newRow("javascript") << QByteArray("{\"latest_version\": \"v2\", \"logs\": \"l\", \"link\": \"javascript:alert(1)\"}")
                                    << "检测到新版本:v2|更新日志：l\n" << QList<QUrl>{};
        // The tags must arrive as literal text in a plain-text label, otherwise the hook would add
        // "|rich text" to the entry.
        QTest::newRow("markup") << QByteArray("{\"latest_version\": \"<b>v2</b>\", \"logs\": \"<img src=x><a href=y>点</a>\"}")
                                << "检测到新版本:<b>v2</b>|更新日志：<img src=x><a href=y>点</a>\n" << QList<QUrl>{};
        // Missing fields leave their places in the text empty and do not hold back the prompt; an
        // http link is opened like an https one.
        QTest::newRow("absent version and log") << QByteArray("{\"link\": \"http://example.org\"}")
                                                << "检测到新版本:|更新日志：\n" << QList<QUrl>{QUrl("http://example.org")};
    }
    void thePromptTreatsTheReplyAsData()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, box);
        QFETCH(QList<QUrl>, opened);
        UrlCatcher urls;
        // Both schemes are routed to the catcher, so an attempt to open such a link would show up
        // in urls.opened and not reach the desktop.
        for (const char *scheme : {"file", "javascript"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &urls, "open");
        startupCheck(reply);
        // Accepted in each row, since a declined prompt would open no link and prove nothing.
        boxAnswer = QDialog::Accepted;
        h.page->action_trans_start->trigger();
        // Done before the comparisons, because a failing QCOMPARE returns at once and would skip
        // it.
        for (const char *scheme : {"file", "javascript"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        QCOMPARE(boxes, QStringList{box});
        QCOMPARE(urls.opened, opened);
    }
};

WORKPAGE_TEST(BarTest);
#include "bar_test.moc"
