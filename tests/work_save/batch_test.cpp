// The folder batch through the real page: which files go to the run and in what order, the
// progress caches it leaves, files it cannot read, a stop and a failure in the middle of it.
#include "work_page/gate.h"
#include "work_page/page_fixture.h"

#include "common/error.h"
#include "kit/widgets/line_edit.h"
#include "view/work/pivot_interface.h"
#include "view/work/review_lang_widget.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <mutex>

using qm::test::ScriptedTranslator;
using qm::translate::Translation;
using workpage_test::Gate;
using workpage_test::Harness;

class BatchTest : public QObject
{
    Q_OBJECT
    Harness h;
    std::mutex mutex;
    QStringList sources; // what the translator was asked, in order

    QStringList bars() { return Harness::takeBars(h.page); }
    QStringList asked()
    {
        std::lock_guard lock(mutex);
        return sources;
    }
    // Records every source; `extra` runs on the worker's thread before the answer.
    void script(std::function<void(int call)> extra = {})
    {
        h.script([this, extra](const QString &text, int call, ScriptedTranslator &) {
            {
                std::lock_guard lock(mutex);
                sources << text;
            }
            if (extra)
                extra(call);
            return Translation{text + "-zh"};
        });
    }
    QStringList caches() const
    {
        QStringList out;
        const QMap<QString, QByteArray> all = h.files();
        for (auto it = all.begin(); it != all.end(); ++it)
            if (it.key().startsWith(".vesk/cache/"))
                out << QString::fromUtf8(it.value());
        return out;
    }
    int cachesHolding(const QString &text) const
    {
        int n = 0;
        for (const QString &cache : caches())
            n += cache.contains(text);
        return n;
    }
    // Three documents of 2, 2 and 1 rows under "flat".
    QString flat()
    {
        h.file("flat/1.json", "{\"a\": \"1a\", \"b\": \"1b\"}");
        h.file("flat/2.lang", "a=2a\nb=2b\n");
        h.file("flat/3.json", "{\"a\": \"3a\"}");
        return h.work() + "/flat";
    }

private slots:
    void init()
    {
        h.open();
        sources.clear();
    }
    void cleanup()
    {
        h.waitForEnd();
        bars();
        h.close();
    }

    void takesTheFolderInWalkOrder()
    {
        h.file("pack/a.json", "{\"a1\": \"a#1\", \"a2\": \"a#2\"}");
        h.file("pack/b.lang", "b1=b#1\n");
        h.file("pack/zh_CN.json", "{\"z\": \"skipped\"}");
        h.file("pack/x_Zh_cn.lang", "z=skipped\n");
        h.file("pack/.json", "{\"z\": \"skipped\"}");
        h.file("pack/readme.txt", "skipped");
        h.file("pack/.hidden/h.json", "{\"h1\": \"h#1\"}");
        h.file("pack/BetterQuesting/q.json", "{\"q1\": \"upper#1\"}");
        h.file("pack/betterquesting/DefaultQuests.json", "{\"q\": {\"name:8\": \"bq#name\", \"x\": 1}}");
        h.file("pack/betterquesting/lang/en_us.json", "{\"k\": \"no name or desc key\"}");
        QDir().mkpath(h.work() + "/pack/empty");
        QVERIFY(QFile::link(h.work() + "/pack/.hidden", h.work() + "/pack/link"));
        script();
        // A reviewed translation in a file's cache is kept and not sent again.
        h.page->handle_choose_file(h.work() + "/pack/a.json");
        h.page->lang->lang_bilingual_list->set_translation(0, "人工译文");
        h.page->handle_save_cache();
        bars();
        h.page->update_trans_log("an earlier line");
        const qm::lang::RowListPtr shown = h.page->langBrowser->reviewInterface->data_array;

        h.page->handle_choose_folder(h.work() + "/pack");
        QVERIFY(h.waitForEnd());
        QCOMPARE(asked(), (QStringList{"a#2", "b#1", "h#1", "upper#1", "bq#name", "no name or desc key"}));
        QVERIFY(!h.page->transLog->toPlainText().contains("an earlier line"));
        QVERIFY(h.page->transLog->toPlainText().contains("翻译结果为:bq#name-zh"));
        // One cache per document read, none for skipped files; the language file below
        // "betterquesting" is read as one.
        QCOMPARE(caches().size(), 6);
        QCOMPARE(caches().count("{}"), 0);
        QCOMPARE(cachesHolding("a#2-zh"), 1);
        // The views keep what they showed.
        QCOMPARE(h.page->langBrowser->reviewInterface->data_array, shown);

        // Opening one of the files alone finds the cache the batch wrote under its other path form.
        h.page->handle_choose_file(h.work() + "/pack/a.json");
        QCOMPARE(bars().value(0), QString("success|读取到进度缓存||3000"));
        QCOMPARE(caches().size(), 6);
        QCOMPARE(h.page->lang->lang_bilingual_list->value(0, qm::lang::Column::Translation), QString("人工译文"));
        QCOMPARE(h.page->lang->lang_bilingual_list->value(1, qm::lang::Column::Translation), QString("a#2-zh"));
    }

    void unreadableFilesAreNamedAndTheRestTranslated()
    {
        h.file("bad/1.json", "{\"a\": \"1a\"}");
        h.file("bad/2.lang", "a=2a\n");
        h.file("bad/3.SNBT", "{}");
        h.file("bad/4.json", "{\"a\": \"4a\"}");
        for (int i = 0; i < 11; ++i)
            h.file(QString("bad/mods/m%1/lang/en_us.json").arg(i, 2, 10, QChar('0')), "// comment\n{\"a\": \"x\"}");
        script();
        h.page->handle_choose_folder(h.work() + "/bad");
        const QStringList shown = bars();
        QCOMPARE(shown.size(), 1);
        const QStringList parts = shown[0].split('|');
        QCOMPARE(parts.value(0), QString("warning"));
        QCOMPARE(parts.value(1), QString("12 个文件无法读取，已跳过"));
        const QStringList lines = parts.value(2).split('\n');
        QCOMPARE(lines.size(), 11);
        QCOMPARE(lines[0], h.work() + "/bad/3.SNBT：不支持的任务类型！");
        QVERIFY2(lines[1].contains(h.work() + "/bad/mods/m00/lang/en_us.json"), qPrintable(lines[1]));
        QCOMPARE(lines[10], QString("等另外 2 个文件"));
        QVERIFY(h.waitForEnd());
        QCOMPARE(asked(), (QStringList{"1a", "2a", "4a"}));
        QCOMPARE(caches().size(), 3);
        // An empty folder is still a run, which ends at once.
        QDir().mkpath(h.work() + "/nothing");
        h.page->handle_choose_folder(h.work() + "/nothing");
        QVERIFY(h.page->translator_thread);
        QVERIFY(h.waitForEnd());
        QCOMPARE(asked(), (QStringList{"1a", "2a", "4a"}));
        QCOMPARE(caches().size(), 3);
    }

    void f2StopsTheWholeBatch()
    {
        Gate gate;
        script([&gate](int call) {
            if (call == 3)
                gate.pass(call);
        });
        h.page->handle_choose_folder(flat());
        QVERIFY(gate.waitUntilReached(3));
        QTest::keyClick(h.window(), Qt::Key_F2);
        gate.open();
        QVERIFY(h.waitForEnd());
        QCOMPARE(asked(), (QStringList{"1a", "1b", "2a"}));
        // The first document keeps its cache; the stopped one and the one never begun stay empty.
        QCOMPARE(cachesHolding("1b-zh"), 1);
        QCOMPARE(caches().count("{}"), 2);
    }

    void aFailureInTheThirdDocumentKeepsTwoCaches()
    {
        script([](int call) {
            if (call == 5)
                throw qm::Error("服务不可用");
        });
        h.page->handle_choose_folder(flat());
        QVERIFY(h.waitForEnd());
        QCOMPARE(bars(), QStringList{"error|API调用失败|错误信息:服务不可用|10000"});
        QCOMPARE(cachesHolding("1b-zh"), 1);
        QCOMPARE(cachesHolding("2b-zh"), 1);
        QCOMPARE(caches().count("{}"), 1);
    }

    void refusedDuringARun()
    {
        Gate gate;
        script([&gate](int call) { gate.pass(call); });
        h.page->handle_choose_file(h.file("mods/x/lang/en_us.json", "{\"a\": \"A\"}"));
        QTest::keyClick(h.window(), Qt::Key_F1);
        QVERIFY(gate.waitUntilReached(1));
        const QString log = h.page->transLog->toPlainText();
        const int before = caches().size();
        bars();
        h.page->handle_choose_folder(flat());
        const QStringList shown = bars();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].startsWith("warning|"), qPrintable(shown[0]));
        QCOMPARE(caches().size(), before); // nothing of the folder was read
        QCOMPARE(h.page->transLog->toPlainText(), log);
        gate.open();
        QVERIFY(h.waitForEnd());
        QCOMPARE(asked(), QStringList{"A"});
    }
};

WORKPAGE_TEST(BatchTest);
#include "batch_test.moc"
