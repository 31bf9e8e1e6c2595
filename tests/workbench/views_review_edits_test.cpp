// The review view under the translator's keys and eyes: edits made by selecting, typing over,
// undoing and redoing go straight into the row and only they do; the suggestion cards cut a
// long text with "…" and hold it whole in their tool tip, show identical cards once and none
// for a cached number.
#include "key_input.h"
#include "review_fixtures.h"
#include "views_registry.h"

#include "common/config/config.h"
#include "kit/theme/theme_manager.h"
#include "view/work/link_card.h"
#include "view/work/mc_color_edit.h"
#include "view/work/review_lang_widget.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QTextDocument>

using qm::lang::Column;

namespace {

using workbench_test::keys;
using workbench_test::type;
using workbench_test::card_widgets;
using workbench_test::cards;
using workbench_test::put_cache;
using workbench_test::Shown;

QString plain_tool_tip(const QWidget *w)
{
    QTextDocument doc;
    doc.setHtml(w->toolTip());
    return doc.toPlainText();
}

} // namespace

class ReviewEditsTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { qm::cfg().set(qm::cfg().translateApi, QStringLiteral("1")); }
    void cleanup()
    {
        QDir(viewstest::work_folder() + QStringLiteral("/.vesk")).removeRecursively();
        qm::kit::setTheme(qm::kit::Theme::Light);
    }

    // Replacing a machine translation from the keyboard: select, type over, undo, redo; the
    // row follows every step.
    void keyboardEditsGoStraightIntoTheRow()
    {
        const QString machine = QStringLiteral("§6译：Redstone Control mode§r");
        const auto rows = viewstest::rows({{QStringLiteral("k"), QStringLiteral("§6Redstone Control mode§r"), machine, machine},
                                           {QStringLiteral("k2"), QStringLiteral("Other")}});
        Shown shown(rows);
        QVERIFY(QTest::qWaitForWindowActive(&shown.window));
        ReviewLangWidget &v = *shown.view;
        McColorEdit *box = v.text_edit_trans;
        box->setFocus();
        keys(box, QStringLiteral("End,Shift+Left,Shift+Left"));
        QCOMPARE(box->textCursor().selectedText(), QStringLiteral("§r"));
        keys(box, QStringLiteral("Shift+Home"));
        QCOMPARE(box->textCursor().selectedText(), machine);
        type(box, QStringLiteral("红石控制模式"));
        QCOMPARE(rows->value(0, Column::Translation), QStringLiteral("红石控制模式"));
        keys(box, QStringLiteral("Ctrl+Z"));
        QCOMPARE(rows->value(0, Column::Translation), machine);
        keys(box, QStringLiteral("Ctrl+Y"));
        QCOMPARE(rows->value(0, Column::Translation), QStringLiteral("红石控制模式"));
        keys(box, QStringLiteral("Ctrl+Z,Ctrl+Shift+Z,Home,Shift+Right,Shift+Right"));
        type(box, QStringLiteral("§a"));
        QCOMPARE(rows->value(0, Column::Translation), QStringLiteral("§a控制模式"));
        QCOMPARE(box->text(), QStringLiteral("§a控制模式"));
        QCOMPARE(rows->value(1, Column::Translation), QString());
        // The machine translation stays as it came.
        QCOMPARE(rows->value(0, Column::MachineTranslation), machine);

        // Each entry has a history of its own: undo on the next one reaches nothing before it.
        QTest::keyClick(box, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(v.index_label->text(), QStringLiteral("2/2"));
        keys(box, QStringLiteral("Ctrl+Z,Ctrl+Z,Ctrl+Z"));
        QCOMPARE(box->text(), QString());
        QCOMPARE(rows->value(1, Column::Translation), QString());
        QCOMPARE(rows->value(0, Column::Translation), QStringLiteral("§a控制模式"));
    }

    // Rendering, moving, selecting and a theme change write nothing: a value stored into the
    // row meanwhile (without a refresh of the view) is still there afterwards.
    void renderingAndMovingWriteNothing()
    {
        const auto rows = viewstest::rows({{QStringLiteral("k"), QStringLiteral("&0Black&r and §eyellow"),
                                            QStringLiteral("&0黑&r 与 §e黄")}});
        Shown shown(rows);
        QVERIFY(QTest::qWaitForWindowActive(&shown.window));
        ReviewLangWidget &v = *shown.view;
        McColorEdit *box = v.text_edit_trans;
        box->setFocus();
        rows->set_machine_result(0, QStringLiteral("存进来的"));
        for (Qt::Key k : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt})
            QTest::keyClick(box, k);
        keys(box, QStringLiteral("Home,Right,Shift+End,Shift+Left,Ctrl+A,End"));
        box->fresh_color();
        v.text_edit_ori->fresh_color();
        qm::kit::setTheme(qm::kit::Theme::Dark);
        QCoreApplication::processEvents();
        qm::kit::setTheme(qm::kit::Theme::Light);
        QCoreApplication::processEvents();
        QCOMPARE(box->text(), QStringLiteral("&0黑&r 与 §e黄"));
        QCOMPARE(rows->value(0, Column::Translation), QStringLiteral("存进来的"));
        // A real edit writes the edit's whole text.
        type(box, QStringLiteral("!"));
        QCOMPARE(rows->value(0, Column::Translation), QStringLiteral("&0黑&r 与 §e黄!"));
    }

    // A long text ends in "…" on its card, the tool tip holds the translation and the source
    // whole, and a press hands on the whole translation; a short text is shown as it is.
    void longCardTextsAreElidedAndWholeInTheToolTip()
    {
        QString longTrans;
        while (longTrans.size() < 300)
            longTrans += QStringLiteral("最多储存 %s FE，按住 <b>Shift</b> 查看更多。");
        const QString longSource = QStringLiteral("Stores up to %s FE, hold <b>Shift</b> for more. ").repeated(8);
        const auto rows = viewstest::rows({{QStringLiteral("k"), longSource, QString(), longTrans + QStringLiteral("\n第二行")},
                                           {QStringLiteral("s"), QStringLiteral("Stone"), QString(), QStringLiteral("石头")}});
        Shown shown(rows, 900);
        QVERIFY(QTest::qWaitForWindowActive(&shown.window));
        ReviewLangWidget &v = *shown.view;
        QCoreApplication::processEvents();
        SuggestCard *card = card_widgets(v).at(0);
        QCOMPARE(card->transLabel->fullText(), longTrans + QStringLiteral("\n第二行"));
        const QString shownText = card->transLabel->text();
        QVERIFY2(shownText.endsWith(QChar(0x2026)), qPrintable(shownText));
        QVERIFY(card->transLabel->isElided());
        QVERIFY(shownText.size() < longTrans.size());
        QVERIFY(longTrans.startsWith(shownText.chopped(1)));
        QVERIFY(card->transLabel->fontMetrics().horizontalAdvance(shownText) <= card->transLabel->width());
        QVERIFY(card->oriLabel->text().endsWith(QChar(0x2026)));
        const QString tip = plain_tool_tip(card);
        QVERIFY(tip.contains(longTrans + QStringLiteral("\n第二行")));
        QVERIFY(tip.contains(longSource.trimmed()));

        // A narrower window shows less of it.
        shown.window.resize(640, 900);
        QCoreApplication::processEvents();
        QVERIFY(card->transLabel->text().size() < shownText.size());
        QVERIFY(card->transLabel->text().endsWith(QChar(0x2026)));

        QApplication::clipboard()->clear();
        QTest::mousePress(card, Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(QApplication::clipboard()->text(), longTrans + QStringLiteral("\n第二行"));

        v.next_data();
        card = card_widgets(v).at(0);
        QCoreApplication::processEvents();
        QCOMPARE(card->transLabel->text(), QStringLiteral("石头"));
        QVERIFY(!card->transLabel->isElided());
        QVERIFY(plain_tool_tip(card).contains(QStringLiteral("石头")));
        // A line break shows as a mark on the one line of the card.
        v.prev_data();
        QVERIFY(!card_widgets(v).at(0)->transLabel->text().contains(u'\n'));
    }

    // However narrow the view, no text of the button row runs into another: the character
    // counters go one above the other when one line does not fit, and back when it does.
    void theButtonRowNeverOverlaps()
    {
        Shown shown(viewstest::numbered_rows(3), 1400);
        QVERIFY(QTest::qWaitForWindowActive(&shown.window));
        ReviewLangWidget &v = *shown.view;
        v.update_table(v.data_array);
        v.current_trans_info->setText(QStringLiteral("翻译进度:12%,已耗字符：3456"));
        const auto overlapping = [&] {
            QStringList out;
            const QList<QWidget *> parts = v.buttonRow->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
            for (int i = 0; i < parts.size(); ++i) {
                if (!parts[i]->isVisible())
                    continue;
                if (!v.buttonRow->rect().contains(parts[i]->geometry()))
                    out << QStringLiteral("%1 outside").arg(parts[i]->metaObject()->className());
                // A label narrower than its text cuts it.
                if (auto *l = qobject_cast<QLabel *>(parts[i]); l && l->width() < l->minimumSizeHint().width())
                    out << QStringLiteral("\"%1\" cut").arg(l->text());
                for (int j = i + 1; j < parts.size(); ++j) {
                    if (parts[j]->isVisible() && parts[i]->geometry().intersects(parts[j]->geometry()))
                        out << QStringLiteral("%1 over %2").arg(parts[i]->metaObject()->className(), parts[j]->metaObject()->className());
                }
            }
            return out;
        };
        QCoreApplication::processEvents();
        QVERIFY2(overlapping().isEmpty(), qPrintable(overlapping().join(u',')));
        QCOMPARE(v.current_edit_info->text(), QStringLiteral("此节字符：8     总字符：24"));
        shown.window.resize(640, 900);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY2(overlapping().isEmpty(), qPrintable(overlapping().join(u',')));
        QCOMPARE(v.current_edit_info->text(), QStringLiteral("此节字符：8\n总字符：24"));
        shown.window.resize(1400, 900);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(v.current_edit_info->text(), QStringLiteral("此节字符：8     总字符：24"));
    }

    // Identical cards (same author, translation and source) appear once; a cache entry whose
    // translation is a number kept as text (too large or too long for a double) gives none,
    // while a translation that is the text "1e400" does.
    void identicalCardsOnceAndNoCardForACachedNumber()
    {
        put_cache(QStringLiteral("a.json"),
                  R"({"k1": {"ori": "Stone stone", "trans": 1e400},
                      "k2": {"ori": "Stone stone", "trans": 123456789012345678901234567890},
                      "k3": {"ori": "Stone stone", "trans": -2.5E-99999},
                      "k4": {"ori": "Stone stone", "trans": "石头"},
                      "k5": {"ori": "Stone stone", "trans": "1e400"}})");
        put_cache(QStringLiteral("b.json"), R"({"k6": {"ori": "Stone stone", "trans": "石头"}, "k7": {"ori": "Stone stone", "trans": "机翻"}})");
        const auto rows = viewstest::rows({{QStringLiteral("k"), QStringLiteral("Stone stone"), QString(), QStringLiteral("机翻")}});
        ReviewLangWidget v(rows, viewstest::matcher());
        v.update_table(rows);
        QCOMPARE(cards(v), (QStringList{
                               QStringLiteral("进度缓存|石头|Stone stone"),
                               QStringLiteral("进度缓存|1e400|Stone stone"),
                               QStringLiteral("进度缓存|机翻|Stone stone"),
                               QStringLiteral("离线翻译|机翻|Stone stone"),
                               QStringLiteral("术语库|stone的译文|stone"),
                           }));
        for (const QString &c : cards(v))
            QVERIFY2(!c.contains(QChar(0xFFFD)), qPrintable(c));
        QCOMPARE(v.suggestPanel->height(), 52 + 5 * 52);
    }
};
VIEWS_TEST(ReviewEditsTest);

#include "views_review_edits_test.moc"
