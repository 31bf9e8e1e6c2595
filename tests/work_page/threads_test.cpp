// A run through the real page while the translator types into the review box and steps through
// the entries: the worker writes rows while the GUI thread reads and edits them (run under the
// thread sanitizer). Every row ends with the worker's result as its machine translation.
#include "gate.h"
#include "page_fixture.h"

#include "kit/widgets/item_views.h"
#include "view/work/file_browser.h"
#include "view/work/mc_color_edit.h"
#include "view/work/pivot_interface.h"
#include "view/work/review_lang_widget.h"

#include <QTest>

using qm::lang::Column;
using qm::test::ScriptedTranslator;
using qm::translate::Translation;
using workpage_test::Gate;
using workpage_test::Harness;

class ThreadsTest : public QObject
{
    Q_OBJECT
    Harness h;

private slots:
    void init() { h.open(); }
    void cleanup() { h.close(); }

    void typingWhileTheWorkerWritesTheRows()
    {
        constexpr int kRows = 300;
        QByteArray json = "{";
        for (int i = 0; i < kRows; ++i)
            json += QByteArray(i ? "," : "") + "\"k" + QByteArray::number(i) + "\": \"Source " + QByteArray::number(i) + "\"";
        json += "}";
        h.page->handle_choose_file(h.file("mods/x/lang/en_us.json", json));
        Harness::takeBars(h.page);
        auto doc = h.page->lang;
        Gate gate;
        h.script([&](const QString &text, int call, ScriptedTranslator &) {
            if (call == 1)
                gate.pass(call);
            return Translation{"译" + text};
        });
        h.page->langBrowser->handleJumpToReview(0);
        ReviewLangWidget *review = h.page->langBrowser->reviewInterface;
        McColorEdit *box = review->text_edit_trans;

        h.page->fileBrowser->tree_view->setFocus();
        QTest::keyClick(h.page->fileBrowser->tree_view, Qt::Key_F1);
        QVERIFY(gate.waitUntilReached(1));
        box->setFocus();
        QTest::keyClicks(box, "abc");
        QCOMPARE(doc->lang_bilingual_list->value(0, Column::Translation), QString("abc"));
        gate.open();
        for (int step = 0; step < kRows - 10 && h.page->is_translating(); ++step) {
            review->next_data();
            QTest::keyClicks(box, "x");
            QApplication::processEvents();
        }
        QVERIFY(h.waitForEnd());

        const auto rows = doc->lang_bilingual_list->snapshot();
        for (int i = 0; i < kRows; ++i)
            QCOMPARE(rows[i].machine_translation, QString("译Source %1").arg(i));
        // The worker's result for the first row came after the typing, and stays.
        QCOMPARE(rows[0].translation, QString("译Source 0"));
    }
};

WORKPAGE_TEST(ThreadsTest);
#include "threads_test.moc"
