// The migration through the real page: the notice, the bars, the views and a run under way.
#include "work_page/gate.h"
#include "work_page/page_fixture.h"

#include "kit/widgets/menu.h"
#include "kit/widgets/message_box.h"
#include "view/work/mc_color_edit.h"
#include "view/work/pivot_interface.h"
#include "view/work/review_lang_widget.h"

#include <QLabel>
#include <QTest>

using qm::lang::Column;
using workpage_test::Gate;
using workpage_test::Harness;

// Drives the migration on a real page and compares the notice, the info bars, the rows and the
// review view. A hook answers message boxes in place of a user, so a test sets the answer before
// it triggers the migration. Bars are taken as strings, and openWithOld discards those caused by
// opening, so later comparisons see the migration's bars alone.
class MigrateTest : public QObject
{
    Q_OBJECT
    Harness h;
    QStringList notices;
    int answer = QDialog::Accepted;

    QStringList bars() { return Harness::takeBars(h.page); }
    ReviewLangWidget *review() const { return h.page->langBrowser->reviewInterface; }
    // A document of three rows; "old" beside it holds the older pair unless told otherwise.
    void openWithOld(bool both = true)
    {
        // The older keys o.a and o.c differ from the document's a and c, so a match can come about
        // only through the English text. Banana has no older counterpart.
        h.file("mods/x/lang/old/en_us.json", R"({"o.a": "Apple", "o.c": "Cherry"})");
        if (both)
            h.file("mods/x/lang/old/zh_cn.json", R"({"o.a": "苹果", "o.c": "樱桃"})");
        h.page->handle_choose_file(h.file("mods/x/lang/en_us.json", R"({"a": "Apple", "b": "Banana", "c": "Cherry"})"));
        bars();
    }
    // Opening a document may write a cache itself, so a test compares this count with one taken
    // after opening.
    int cacheCount() const
    {
        int n = 0;
        for (const QString &path : h.files().keys())
            n += path.startsWith(".vesk/cache/");
        return n;
    }

private slots:
    void init()
    {
        h.open();
        notices.clear();
        answer = QDialog::Accepted;
        // The hook is static and captures this test object, so cleanup has to replace it with an
        // empty one.
        qm::kit::MessageBoxBase::setExecHook([this](qm::kit::MessageBoxBase &box) {
            // The suffixes appear only when the parent or the text format is wrong, so one exact
            // comparison of the notice checks those as well.
            notices << box.titleLabel()->text() + "|" + box.contentLabel()->text() +
                           (box.parentWidget() == h.window() ? "" : "|not on the window") +
                           (box.contentLabel()->textFormat() == Qt::PlainText ? "" : "|rich text");
            return answer;
        });
    }
    void cleanup()
    {
        // A run still under way has to end before the page is closed.
        h.waitForEnd();
        qm::kit::MessageBoxBase::setExecHook({});
        bars();
        h.close();
    }

    void migratesAndRefreshesBothViews()
    {
        openWithOld();
        // This moves the review view to row 1, so that index 0 after the migration shows the view
        // was loaded again. oneKindOnlyLeavesTheViews uses the same step to show the opposite.
        review()->next_data();
        h.page->action_migrate->trigger();
        QCOMPARE(notices, QStringList{"须知|此功能针对专业译者提供，主要从旧版本语言文件中迁移汉化\n"
                                      "使用时请提前在当前视图所打开的文件同级目录下创建old文件夹并将旧汉化的en_us和zh_cn放到此目录下"});
        QCOMPARE(bars(), QStringList{"success|迁移成功|导入了2条|3000"});
        const qm::lang::RowListPtr rows = h.page->lang->lang_bilingual_list;
        QCOMPARE(rows->value(0, Column::Translation), QString("苹果"));
        QCOMPARE(rows->value(1, Column::Translation), QString());
        QCOMPARE(rows->value(2, Column::Translation), QString("樱桃"));
        QCOMPARE(review()->current_index, 0);
        QCOMPARE(review()->text_edit_trans->text(), QString("苹果"));
    }

    void cancelledOrMissing()
    {
        openWithOld();
        // Reading an older file leaves a cache of its own, so an unchanged count shows that a
        // rejected notice stops the migration before the older files are read.
        const int caches = cacheCount();
        answer = QDialog::Rejected;
        h.page->handle_migrate();
        QCOMPARE(bars(), QStringList());
        QCOMPARE(cacheCount(), caches);
        QCOMPARE(h.page->lang->lang_bilingual_list->value(0, Column::Translation), QString());

        answer = QDialog::Accepted;
        // The folder "other" has no "old" beside the document, which gives an error bar and not a
        // count of 0.
        h.page->handle_choose_file(h.file("other/en_us.json", R"({"a": "Apple"})"));
        bars();
        h.page->handle_migrate();
        QCOMPARE(bars(), QStringList{"error|迁移失败|错误:缺少旧版本语言文件|10000"});
    }

    void oneKindOnlyLeavesTheViews()
    {
        openWithOld(false);
        review()->next_data();
        h.page->handle_migrate();
        // With the Chinese file absent the page still reports success, with 0 rows, and the review
        // view stays at row 1.
        QCOMPARE(bars(), QStringList{"success|迁移成功|导入了0条|3000"});
        QCOMPARE(review()->current_index, 1);
    }

    void allowedDuringARun()
    {
        Gate gate;
        h.script([&gate](const QString &text, int call, qm::test::ScriptedTranslator &) {
            // Only the first call waits at the gate, so the migration happens while the answer for
            // the first row is pending, and the later calls run freely.
            if (call == 1)
                gate.pass(call);
            return qm::translate::Translation{text + "-zh"};
        });
        openWithOld();
        QTest::keyClick(h.window(), Qt::Key_F1);
        QVERIFY(gate.waitUntilReached(1));
        h.page->handle_migrate();
        // At this point row 2 holds 樱桃 from the older file. Once the gate opens the worker reaches
        // that row and replaces it with Cherry-zh.
        QCOMPARE(bars(), QStringList{"success|迁移成功|导入了2条|3000"});
        gate.open();
        QVERIFY(h.waitForEnd());
        // Every row the worker translated afterwards ends with its result.
        QCOMPARE(h.page->lang->lang_bilingual_list->value(2, Column::Translation), QString("Cherry-zh"));
    }
};

WORKPAGE_TEST(MigrateTest);
#include "migrate_test.moc"
