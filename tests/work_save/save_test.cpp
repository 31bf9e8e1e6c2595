// Saving through the real page: F3 beside the source, F4 through the dialog, F5 the progress
// cache, and the refusals after a failed open.
#include "work_page/page_fixture.h"

#include "common/lang/row_list.h"

#include <QDir>
#include <QFile>
#include <QTest>

using workpage_test::Harness;

// Drives the page that Harness opens with simulated key presses and judges each save by two
// results: the bar strings that bars() takes and the bytes found under the work folder. A test
// normally runs open(), then translate(), then press(), then bars(); bars must be taken after one
// press before the next, or the counts mix. The save-as dialog is replaced by a lambda that logs
// its request in dialogs and returns whatever answer holds at that moment. The object is shared by
// the tests, so init() resets that state along with the page.
class SaveTest : public QObject
{
    Q_OBJECT
    Harness h;
    QStringList dialogs; // "caption|start|filter" of each save-as dialog
    // Path and filter the replaced dialog returns. The default value has an empty path, which the
    // page treats as a cancelled dialog.
    WorkInterface::SaveAnswer answer;

    // A bar arrives as kind, title, text and a number joined by "|". Text with a path in it is
    // compared whole, or by its start and end where the middle comes from the system.
    QStringList bars() { return Harness::takeBars(h.page); }
    // Expected paths are written relative to the work folder, so they hold wherever that folder
    // lies.
    QString rel(const QString &path) const { return QDir(h.work()).relativeFilePath(path); }
    // Opens a file of the work folder and drops the opening's bars.
    void open(const QString &relative, const QByteArray &bytes)
    {
        h.page->handle_choose_file(h.file(relative, bytes));
        bars();
    }
    // Rows count from zero in source order: for a, b, c, row 2 is c. An empty text takes the
    // translation away again.
    void translate(qsizetype row, const QString &text) { h.page->lang->lang_bilingual_list->set_translation(row, text); }
    void press(Qt::Key key) { QTest::keyClick(h.window(), key); }

private slots:
    void init()
    {
        h.open();
        // The same test object serves the next test or data row, so requests logged earlier would
        // otherwise still be listed.
        dialogs.clear();
        answer = {};
        // Must follow h.open(), which provides the page. The lambda reads answer when the dialog
        // is asked for, so a test may set it any time before pressing F4.
        h.page->set_save_dialog([this](QWidget *parent, const QString &caption, const QString &start, const QString &filter) {
            // A dialog with the wrong owner gets an extra field here and so fails the plain list
            // comparison in the tests.
            dialogs << caption + "|" + rel(start) + "|" + filter + (parent == h.page ? "" : "|other parent");
            return answer;
        });
    }
    void cleanup()
    {
        bars();
        h.close();
    }

    // Rows 0 and 2 get translated, row 1 does not. A language target therefore lacks b, and the
    // quote typed into c is escaped in JSON but written as it is in .lang. An empty written column
    // selects the looser quest checks, because the quest's keys are not spelled out here.
    void f3WritesBesideTheSource_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("en_us.json") << "mods/x/lang/en_us.json" << QByteArray(R"({"a": "A", "b": "B", "c": "C"})")
                                    << "mods/x/lang/zh_cn.json" << QByteArray("{\n \"a\": \"甲\",\n \"c\": \"丙\\\"\"\n}");
        // The letter case of the source name carries over: en_US becomes zh_CN, where en_us
        // becomes zh_cn.
        QTest::newRow("en_US.lang") << "mods/x/lang/en_US.lang" << QByteArray("a=A\nb=B\nc=C\n")
                                    << "mods/x/lang/zh_CN.lang" << QByteArray("a=甲\nc=丙\"\n");
        // Both places holding "en_us." change, so the file lands in another folder:
        // en_us.d/en_us.json gives zh_cn.d/zh_cn.json.
        QTest::newRow("en_us. in a folder name too") << "en_us.d/en_us.json" << QByteArray(R"({"a": "A", "b": "B", "c": "C"})")
                                                     << "zh_cn.d/zh_cn.json"
                                                     << QByteArray("{\n \"a\": \"甲\",\n \"c\": \"丙\\\"\"\n}");
        QTest::newRow("quest") << "ftbquests/chapters/x.snbt"
                               << QByteArray("{\n\ttitle: \"A\"\n\tquests: [{ title: \"B\" } { title: \"C\" }]\n}\n")
                               << "ftbquests/chapters/回填后文件/x.snbt" << QByteArray();
    }
    void f3WritesBesideTheSource()
    {
        QFETCH(QString, source);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, target);
        QFETCH(QByteArray, written);
        // The zh_cn.d row saves into a folder other than the source's, which would not exist yet
        // when F3 writes.
        QDir().mkpath(QFileInfo(h.work() + "/" + target).path());
        open(source, bytes);
        translate(0, "甲");
        translate(2, "丙\"");
        press(Qt::Key_F3);
        const QString path = h.work() + "/" + target;
        QCOMPARE(bars(), QStringList{"success|保存成功|已保存于:" + path + "|10000"});
        const QByteArray out = h.files().value(target);
        if (!written.isEmpty()) {
            QCOMPARE(out, written);
        } else {
            // The quest: translations in place of their keys, escaped; the untranslated key in braces.
            QVERIFY2(out.contains("\"甲\"") && out.contains("\"丙\\\"\""), out.constData());
            // The key of the untranslated row is read back from the list, so the test does not
            // depend on how keys are built.
            QVERIFY2(out.contains("{" + h.page->lang->lang_bilingual_list->value(1, qm::lang::Column::Key).toUtf8() + "}"),
                     out.constData());
        }
        // The source must keep its exact bytes, also for the quest, whose output has the same file
        // name in a subfolder.
        QCOMPARE(h.files().value(source), bytes);
        // A second save rewrites the same file.
        translate(0, "");
        press(Qt::Key_F3);
        QCOMPARE(bars().size(), 1);
        // With row 0 cleared, the old text must be gone: the save replaces the file and does not
        // merge with what the first save wrote.
        QVERIFY(!h.files().value(target).contains("甲"));
    }

    // A name without "en_us.", such as de_de.json, leaves nothing to swap for the Chinese name, so
    // the target would be the source itself and F3 has to refuse with a warning.
    void f3NeverWritesTheSource()
    {
        open("lang/de_de.json", R"({"a": "A"})");
        translate(0, "甲");
        // The snapshot covers the names and bytes of the folder's files, so the comparison also
        // catches a stray new file.
        const auto before = h.files();
        press(Qt::Key_F3);
        const QStringList shown = bars();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].startsWith("warning|未保存|"), qPrintable(shown[0]));
        QCOMPARE(h.files(), before);
        // A target whose ending has capitals would be written by no format: refused, not reported saved.
        open("lang/en_us.JSON", R"({"a": "A"})");
        press(Qt::Key_F3);
        const QStringList refused = bars();
        QCOMPARE(refused.size(), 1);
        QVERIFY2(refused[0].startsWith("error|保存失败|错误:"), qPrintable(refused[0]));
        QVERIFY(!h.files().contains("lang/zh_cn.JSON"));
        // Before any document: nothing written, nothing shown.
        h.close();
        // Called by hand to get a fresh page with no document; the regular cleanup() then closes
        // this second page.
        init();
        press(Qt::Key_F3);
        QCOMPARE(bars(), QStringList());
    }

    void aFailedWriteKeepsTheOldFile()
    {
        open("lang/en_us.json", R"({"a": "A"})");
        // A folder with something in it stands where the target file belongs. A file cannot
        // replace it, so the write fails without any need for permission tricks.
        QDir().mkpath(h.work() + "/lang/zh_cn.json/inside");
        translate(0, "甲");
        press(Qt::Key_F3);
        const QStringList shown = bars();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].startsWith("error|保存失败|错误:") && shown[0].endsWith("|10000"), qPrintable(shown[0]));
        QVERIFY(QFileInfo(h.work() + "/lang/zh_cn.json/inside").isDir());
    }

    void f4TakesTheDialogsAnswer()
    {
        open("mods/x/lang/en_us.json", R"({"a": "A"})");
        translate(0, "甲");
        // An existing file under an ending the JSON document cannot be saved as; its bytes show
        // whether a refused save touched it.
        h.file("out/kept.snbt", "old");
        const QString out = h.work() + "/out/";
        // path and filter form the dialog's answer, bar is the expected start of the message, file
        // and bytes the expected result. "chosen" with the JSON filter gains .json, while
        // "other.lang" keeps its own ending and is written in that format despite the filter.
        // "bare" under the all-files filter gains no ending and is refused. An empty bar marks the
        // cancelled dialog.
        struct Step
        {
            QString path, filter, bar, file;
            QByteArray bytes;
        } steps[] = {
            {out + "chosen", "JSON 文件 (*.json)", "success|保存成功|已保存于:" + out + "chosen.json|10000", "out/chosen.json",
             "{\n \"a\": \"甲\"\n}"},
            {out + "other.lang", "JSON 文件 (*.json)", "success|保存成功|已保存于:" + out + "other.lang|10000",
             "out/other.lang", "a=甲\n"},
            {out + "bare", "所有文件 (*)", "error|保存失败|", "out/bare", QByteArray()},
            {out + "kept.snbt", "所有文件 (*)", "error|保存失败|", "out/kept.snbt", "old"},
            {QString(), "JSON 文件 (*.json)", QString(), QString(), QByteArray()},
        };
        for (const Step &step : steps) {
            dialogs.clear();
            answer = {step.path, step.filter};
            press(Qt::Key_F4);
            // The proposed name has no ending, and it is the same in each step: an earlier choice
            // does not change where the dialog starts.
            QCOMPARE(dialogs, QStringList{"保存文件|mods/x/lang/zh_cn|JSON 文件 (*.json);;所有文件 (*)"});
            const QStringList shown = bars();
            if (step.bar.isEmpty()) {
                QCOMPARE(shown, QStringList());
                continue;
            }
            QCOMPARE(shown.size(), 1);
            QVERIFY2(shown[0].startsWith(step.bar), qPrintable(shown[0]));
            // For a missing file value() gives empty bytes, which would match the "bare" row even
            // if an empty file had been written. The existence check after the loop settles that.
            QCOMPARE(h.files().value(step.file), step.bytes);
        }
        QVERIFY(!QFile::exists(out + "bare"));
    }

    void f4OnAQuestStartsInTheBackfillFolder()
    {
        open("q/x.snbt", "{\n\ttitle: \"A\"\n}\n");
        // answer is still the default here, so this press cancels the dialog.
        press(Qt::Key_F4);
        QCOMPARE(dialogs, QStringList{"保存文件|q/回填后文件/x|SNBT 文件 (*.snbt);;所有文件 (*)"});
        // Cancelled: nothing written, the folder made for the dialog stays.
        QCOMPARE(bars(), QStringList());
        QVERIFY(QFileInfo(h.work() + "/q/回填后文件").isDir());
        QCOMPARE(QDir(h.work() + "/q/回填后文件").entryList(QDir::Files), QStringList());
        answer = {h.work() + "/q/回填后文件/x", "SNBT 文件 (*.snbt)"};
        press(Qt::Key_F4);
        QCOMPARE(bars().size(), 1);
        // Nothing was translated, so the saved quest holds the key in braces where the title "A"
        // stood. The name chosen had no ending; .snbt came from the filter.
        QVERIFY(h.files().value("q/回填后文件/x.snbt").contains("{ftbquests."));
    }

    void aBackfillFolderThatCannotBeMadeStopsBothSaves()
    {
        open("q/x.snbt", "{\n\ttitle: \"A\"\n}\n");
        // A plain file occupies the folder's name, so creating the folder must fail for both keys.
        h.file("q/回填后文件", "a file in the folder's place");
        for (Qt::Key key : {Qt::Key_F3, Qt::Key_F4}) {
            press(key);
            const QStringList shown = bars();
            QCOMPARE(shown.size(), 1);
            QVERIFY2(shown[0].startsWith("error|保存失败|错误:无法创建文件夹"), qPrintable(shown[0]));
        }
        // F4 makes the folder before asking, so the failure ends the save without a dialog.
        QCOMPARE(dialogs, QStringList());
        QCOMPARE(h.files().value("q/回填后文件"), QByteArray("a file in the folder's place"));
    }

    void f5WritesTheProgressCache()
    {
        press(Qt::Key_F5);
        // With no document open there is no cache name to show, and the text ends right after the
        // space.
        QCOMPARE(bars(), QStringList{"success|进度缓存成功|已保存于 |5000"});
        open("lang/en_us.json", R"({"a": "A"})");
        const QString cache = h.page->lang->cache_file_path;
        press(Qt::Key_F5); // no translated row: nothing written, success all the same
        QCOMPARE(bars(), QStringList{"success|进度缓存成功|已保存于 " + QFileInfo(cache).fileName() + "|5000"});
        // The "{}" was there before F5, since a press without translated rows writes nothing.
        QCOMPARE(h.files().value(rel(cache)), QByteArray("{}"));
        translate(0, "甲");
        press(Qt::Key_F5);
        QCOMPARE(bars().size(), 1);
        QVERIFY(h.files().value(rel(cache)).contains("\"trans\": \"甲\""));
        // The cache folder gone: the failure is shown with its double colon.
        QDir(h.work() + "/.vesk").removeRecursively();
        press(Qt::Key_F5);
        const QStringList failed = bars();
        QCOMPARE(failed.size(), 1);
        QVERIFY2(failed[0].startsWith("error|进度缓存失败|错误::") && failed[0].endsWith("|10000"), qPrintable(failed[0]));
    }

    // After an open that failed, F3 and F4 would write another document's rows (or none) over a
    // file: they refuse until a document opens again. F5 still saves progress.
    void refusedAfterAFailedOpen_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("broken");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("guarded"); // a file that a save would have replaced
        const QString language = "mods/x/lang/en_us.json";
        const QString quest = "q/x.snbt";
        QTest::newRow("bad JSON") << language << "mods/y/lang/en_us.json" << QByteArray("{broken") << "mods/y/lang/zh_cn.json";
        QTest::newRow("bad .lang line") << language << "mods/y/lang/en_us.lang" << QByteArray("no equals\n")
                                        << "mods/y/lang/zh_cn.lang";
        QTest::newRow("values that are no text") << language << "mods/y/lang/en_us.json"
                                                 << QByteArray(R"({"a": {"b": 1}})") << "mods/y/lang/zh_cn.json";
        // Here the guarded file is the target of the first quest, whose rows could still be
        // loaded. In the other rows it is the target that belongs to the file that failed to open.
        QTest::newRow("bad quest after a quest") << quest << "q/y.snbt" << QByteArray("{ title: ") << "q/回填后文件/x.snbt";
        QTest::newRow("bad quest as the first quest") << language << "q/y.snbt" << QByteArray("{ title: ")
                                                      << "q/回填后文件/y.snbt";
    }
    void refusedAfterAFailedOpen()
    {
        QFETCH(QString, first);
        QFETCH(QString, broken);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, guarded);
        h.file(guarded, "guarded");
        open(first, first.endsWith(".snbt") ? QByteArray("{\n\ttitle: \"A\"\n}\n") : QByteArray(R"({"a": "A"})"));
        translate(0, "甲");
        // Called directly, since open() would drop the error bar that the next line checks.
        h.page->handle_choose_file(h.file(broken, bytes));
        // Eight characters cover "error|错误": five letters, the bar sign and two Chinese
        // characters.
        QCOMPARE(bars().first().left(8), QString("error|错误"));
        for (Qt::Key key : {Qt::Key_F3, Qt::Key_F4}) {
            press(key);
            const QStringList shown = bars();
            QCOMPARE(shown.size(), 1);
            QVERIFY2(shown[0].startsWith("warning|未保存|") && shown[0].contains("F5"), qPrintable(shown[0]));
        }
        QCOMPARE(dialogs, QStringList());
        // Has to be checked before the reopening below: in the quest-after-quest row, that later
        // F3 writes this very file.
        QCOMPARE(h.files().value(guarded), QByteArray("guarded"));
        press(Qt::Key_F5);
        // value(0) gives an empty string when no bar came, so the check fails instead of reading
        // past the list.
        QVERIFY(bars().value(0).startsWith("success|进度缓存成功|"));
        // A document that opens again may be saved again.
        open(first, QByteArray(first.endsWith(".snbt") ? "{\n\ttitle: \"A\"\n}\n" : R"({"a": "A"})"));
        press(Qt::Key_F3);
        QVERIFY(bars().value(0).startsWith("success|保存成功|"));
    }
};

WORKPAGE_TEST(SaveTest);
#include "save_test.moc"
