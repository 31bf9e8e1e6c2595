// The translator's road through the real page, with the chat service answered by our own server
// on 127.0.0.1: open from the tree, F1, edit in the review box, F3, F5, and back to the file.
#include "work_page/page_fixture.h"

#include "common/config/config.h"
#include "common/lang/row_list.h"
#include "kit/widgets/item_views.h"
#include "support/local_http_server.h"
#include "view/work/file_browser.h"
#include "view/work/mc_color_edit.h"
#include "view/work/pivot_interface.h"
#include "view/work/review_lang_widget.h"

#include <QFileSystemModel>
#include <QTest>

using qm::lang::Column;
using qm::test::LocalHttpServer;
using qm::test::ScriptedReply;
using qm::translate::StartupSettings;
using qm::translate::Translator;
using workpage_test::Harness;

namespace {

// Follows one document through a working session on a real page: opened from the tree, translated
// by a local chat server, edited by hand, saved, left and opened again. init selects the chat
// backend before the page opens, and cleanup puts the former settings back. The bars are collected
// after the steps that show them, because at the end they and the log are searched for this key,
// which may appear in the request header but not on the page.
const QString kKey = QStringLiteral("sk-road-secret-7731");

// The content is placed between the JSON quotes as it is, so it must hold no quote or backslash.
ScriptedReply answer(const QString &content)
{
    return ScriptedReply::json("{\"choices\": [{\"message\": {\"role\": \"assistant\", \"content\": \"" + content.toUtf8() +
                               "\"}}]}");
}

} // namespace

class RoadTest : public QObject
{
    Q_OBJECT
    Harness h;
    // The startup settings are static and outlive a page, so the values found are kept here and
    // restored in cleanup.
    StartupSettings before;

    // A double-click on a file of the tree, as the platform delivers it.
    void doubleClick(const QString &relative)
    {
        FileBrowser *browser = h.page->fileBrowser;
        const QString path = h.work() + "/" + relative;
        QString folder = h.work();
        // The file name is left out by taking as many parts as there are slashes:
        // mods/x/lang/en_us.json has three, so mods, x and lang are expanded in turn.
        for (const QString &part : relative.split('/').mid(0, relative.count('/'))) {
            folder += "/" + part;
            // QFileSystemModel fills folders in the background, so a child has no valid index
            // until its parent has been loaded.
            QTRY_VERIFY(browser->model->index(folder).isValid());
            browser->tree_view->expand(browser->model->index(folder));
        }
        // visualRect is empty until the row is laid out, and a click computed from an empty
        // rectangle would miss the file.
        QTRY_VERIFY(!browser->tree_view->visualRect(browser->model->index(path)).isEmpty());
        const QPoint at = browser->tree_view->visualRect(browser->model->index(path)).center();
        // A plain click comes first because a real double-click begins with a press and release of
        // its own.
        QTest::mouseClick(browser->tree_view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(browser->tree_view->viewport(), Qt::LeftButton, {}, at);
    }

private slots:
    void init()
    {
        before = Translator::startup_settings();
        Translator::set_startup_settings(StartupSettings{qm::translate::BackendKind::Chat, false, "gpt-road"});
        h.open();
    }
    void cleanup()
    {
        // The run ends first, so the shared settings do not change under a worker that is still
        // translating.
        h.waitForEnd();
        Translator::set_startup_settings(before);
        Harness::takeBars(h.page);
        h.close();
    }

    void openTranslateEditSaveAndReturn()
    {
        LocalHttpServer server;
        server.set_handler([](const qm::test::RecordedRequest &request) {
            // The reply depends on the request body and not on a call number, so the test does not
            // rely on which row is asked first.
            return answer(request.body.contains("Banana") ? "香蕉" : "苹果");
        });
        auto &cfg = qm::cfg();
        cfg.set(cfg.openaiUrl, server.url("/v1").toString());
        cfg.set(cfg.secretKey, kKey);
        h.file("mods/x/lang/en_us.json", R"({"a": "Apple", "b": "Banana"})");
        // The second document gives the session somewhere to go, so that returning to the first is
        // a real reopening.
        h.file("mods/y/lang/en_us.json", R"({"c": "Cherry"})");

        QStringList bars;
        doubleClick("mods/x/lang/en_us.json");
        QCOMPARE(h.page->lang->file_path, h.work() + "/mods/x/lang/en_us.json");
        bars << Harness::takeBars(h.page);
        QTest::keyClick(h.window(), Qt::Key_F1);
        QVERIFY(h.waitForEnd());
        // Two rows make two requests, one for each source text.
        QCOMPARE(server.request_count(), 2);
        QCOMPARE(h.page->lang->lang_bilingual_list->value(1, Column::Translation), QString("香蕉"));

        // The review view shows the first entry after the run; the translator adds to it.
        McColorEdit *box = h.page->langBrowser->reviewInterface->text_edit_trans;
        QCOMPARE(box->text(), QString("苹果"));
        box->setFocus();
        // The caret has to stand at the end, so that 酱 lands after 苹果 and gives 苹果酱.
        QTest::keyClick(box, Qt::Key_End);
        // The character has no key code of its own, so the event carries it as text with an
        // unknown key.
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString("酱"), Qt::NoModifier);
        QCOMPARE(h.page->lang->lang_bilingual_list->value(0, Column::Translation), QString("苹果酱"));

        QTest::keyClick(h.window(), Qt::Key_F3);
        // The edited row is written, not the service's answer. The bytes fix an indent of one
        // space and no newline at the end.
        QCOMPARE(h.files().value("mods/x/lang/zh_cn.json"), QByteArray("{\n \"a\": \"苹果酱\",\n \"b\": \"香蕉\"\n}"));
        QTest::keyClick(h.window(), Qt::Key_F5);
        bars << Harness::takeBars(h.page);

        doubleClick("mods/y/lang/en_us.json");
        QCOMPARE(h.page->lang->lang_bilingual_list->value(0, Column::Source), QString("Cherry"));
        bars << Harness::takeBars(h.page);
        doubleClick("mods/x/lang/en_us.json");
        const QStringList back = Harness::takeBars(h.page);
        // The bar shows that a progress cache was found, and row 0 then has to hold the hand edit
        // 苹果酱 and not the service's 苹果.
        QCOMPARE(back.value(0), QString("success|读取到进度缓存||3000"));
        QCOMPARE(h.page->lang->lang_bilingual_list->value(0, Column::Translation), QString("苹果酱"));
        // box was fetched before the documents were switched, so this also needs the page to keep
        // the same edit widget.
        QCOMPARE(box->text(), QString("苹果酱"));
        bars << back;

        // The key went to the service only.
        QVERIFY(server.requests().value(0).header("Authorization").endsWith(kKey.toUtf8()));
        const QString seen = bars.join('\n') + h.page->transLog->toPlainText();
        QVERIFY2(!seen.contains(kKey), qPrintable(seen));
    }
};

WORKPAGE_TEST(RoadTest);
#include "road_test.moc"
