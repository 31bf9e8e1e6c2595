// The translator's road through the real page with the chat back end: its key in the real
// keyring, our chat-completions server on 127.0.0.1, a double-click in the real tree, F1, and
// the file opened again after another one, its translations back from the progress cache.
#include "page_fixture.h"

#include "common/config/config.h"
#include "common/config/keychain_credential_store.h"
#include "common/json/json.h"
#include "kit/widgets/item_views.h"
#include "kit/widgets/line_edit.h"
#include "support/local_http_server.h"
#include "view/work/file_browser.h"

#include <QFileSystemModel>
#include <QTest>

using qm::lang::Column;
using qm::test::LocalHttpServer;
using qm::test::ScriptedReply;
using workpage_test::Harness;

namespace {

const QString kKey = QStringLiteral("sk-loopback-7f3a9c");

// The prompt is a JSON object whose "text" is the source; the answer is "译" and that text.
ScriptedReply answer(const qm::test::RecordedRequest &request)
{
    const auto body = qm::json::parse(request.body.toStdString()).as_object();
    const auto &messages = body.at("messages").as_array();
    const auto prompt = qm::json::parse(messages.back().as_object().at("content").as_string()).as_object();
    const QString text = qm::json::to_qstring(prompt.at("text").as_string());
    boost::json::object reply{
        {"id", "c1"},
        {"choices", boost::json::array{boost::json::object{
                        {"index", 0},
                        {"message", boost::json::object{{"role", "assistant"},
                                                        {"content", qm::json::to_json_string("译" + text)}}}}}}};
    return ScriptedReply::json(QByteArray::fromStdString(qm::json::dumps(reply)));
}

} // namespace

class LoopbackTest : public QObject
{
    Q_OBJECT
    Harness h;
    LocalHttpServer server;
    QStringList seen; // every bar and the log, to look for the key

    // Waits until the model has listed the file and the tree shows it, then double-clicks it.
    void doubleClick(const QString &path)
    {
        FileBrowser *browser = h.page->fileBrowser;
        QModelIndex index;
        QVERIFY(QTest::qWaitFor([&] {
            index = browser->model->index(path);
            if (!index.isValid())
                return false;
            browser->tree_view->scrollTo(index);
            const QRect rect = browser->tree_view->visualRect(index);
            return rect.isValid() && browser->tree_view->indexAt(rect.center()) == index;
        }));
        const QPoint at = browser->tree_view->visualRect(index).center();
        QTest::mouseClick(browser->tree_view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(browser->tree_view->viewport(), Qt::LeftButton, {}, at);
    }
    QStringList bars()
    {
        const QStringList out = Harness::takeBars(h.page);
        seen << out;
        return out;
    }

private slots:
    void initTestCase()
    {
        qm::translate::Translator::set_startup_settings({qm::translate::BackendKind::Chat, false, QStringLiteral("gpt-3.5-turbo")});
        server.set_handler(answer);
        auto &cfg = qm::cfg();
        cfg.set(cfg.openaiUrl, server.url("/v1").toString());
        cfg.set(cfg.secretKey, kKey);
    }
    void cleanupTestCase()
    {
        workpage_test::keyring()->remove(QStringLiteral("TranslateApi/SecretKey"));
        qm::translate::Translator::set_startup_settings({});
    }

    void translateReopenAndFindTheCache()
    {
        // The key went into the keyring, not into the settings file.
        auto &cfg = qm::cfg();
        QCOMPARE(cfg.get(cfg.secretKey).toString(), kKey);
        h.open();
        const QString first = h.file("mods/x/lang/en_us.json", R"({"block.x.ore": "Tin Ore", "item.x.ingot": "Tin Ingot"})");
        const QString second = h.file("mods/y/lang/en_us.lang", "item.y.gear=Gear\n");
        h.page->fileBrowser->fresh_file_browser();

        doubleClick(first);
        QTRY_COMPARE(h.page->lang->file_path, first);
        QCOMPARE(bars(), QStringList{"success|读取成功|检测为.json语言文件|3000"});

        h.page->fileBrowser->tree_view->setFocus();
        QTest::keyClick(h.page->fileBrowser->tree_view, Qt::Key_F1);
        QVERIFY(h.waitForEnd());
        QCOMPARE(bars(), QStringList());
        QCOMPARE(h.page->lang->lang_bilingual_list->value(0, Column::Translation), QString("译Tin Ore"));
        QCOMPARE(server.request_count(), 2);
        QCOMPARE(server.requests().first().header("Authorization"), "Bearer " + kKey.toUtf8());
        seen << h.page->transLog->toPlainText();

        doubleClick(second);
        QTRY_COMPARE(h.page->lang->file_path, second);
        QCOMPARE(bars(), QStringList{"success|读取成功|检测为.lang语言文件|3000"});
        doubleClick(first);
        QTRY_COMPARE(h.page->lang->file_path, first);
        QCOMPARE(bars(), QStringList({"success|读取到进度缓存||3000", "success|读取成功|检测为.json语言文件|3000"}));
        const auto rows = h.page->lang->lang_bilingual_list->snapshot();
        QCOMPARE(rows[0].translation, QString("译Tin Ore"));
        QCOMPARE(rows[1].translation, QString("译Tin Ingot"));
        QCOMPARE(server.request_count(), 2);

        for (const QString &text : seen)
            QVERIFY2(!text.contains(kKey), qPrintable(text));
        h.close();
    }
};

WORKPAGE_TEST(LoopbackTest);
#include "loopback_test.moc"
