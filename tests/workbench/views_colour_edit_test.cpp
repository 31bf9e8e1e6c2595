// The colour-code edit under the keyboard: selections made with the keys outlive the key
// releases, typing replaces them, undo and redo walk the history, the scroll position holds,
// and re-rendering (by hand or for a new theme) changes nothing but the look, in colours
// readable on both themes.
#include "key_input.h"
#include "views_registry.h"

#include "common/text/mc_format.h"
#include "kit/theme/theme_manager.h"
#include "view/work/mc_color_edit.h"

#include <QApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QVBoxLayout>

namespace {

// A window holding one edit, shown and active, the edit focused.
struct EditWindow
{
    QWidget window;
    McColorEdit *edit;

    explicit EditWindow(const QString &text, int height = 200)
    {
        auto *l = new QVBoxLayout(&window);
        edit = new McColorEdit(&window);
        edit->setFixedHeight(height);
        l->addWidget(edit);
        window.resize(600, height + 40);
        window.show();
        QApplication::setActiveWindow(&window);
        edit->setText(text);
        edit->setFocus();
    }
};

using workbench_test::keys;
using workbench_test::type;

void put_cursor(McColorEdit *edit, int at)
{
    QTextCursor c = edit->textCursor();
    c.setPosition(at);
    edit->setTextCursor(c);
}

// What is drawn behind and in front of each character of the edit: the display format's
// colours where it sets them, the edit's theme colours elsewhere.
struct Drawn
{
    QChar ch;
    QRgb fore;
    QRgb back;
};

std::vector<Drawn> drawn(McColorEdit *edit)
{
    std::vector<Drawn> out;
    for (QTextBlock b = edit->document()->begin(); b.isValid(); b = b.next()) {
        const QString t = b.text();
        for (int i = 0; i < t.size(); ++i) {
            QRgb fore = edit->theme_text();
            QRgb back = edit->theme_background();
            for (const QTextLayout::FormatRange &r : b.layout()->formats()) {
                if (i < r.start || i >= r.start + r.length)
                    continue;
                if (r.format.hasProperty(QTextFormat::ForegroundBrush))
                    fore = r.format.foreground().color().rgb();
                if (r.format.hasProperty(QTextFormat::BackgroundBrush))
                    back = r.format.background().color().rgb();
            }
            out.push_back({t.at(i), fore, back});
        }
    }
    return out;
}

QString every_code()
{
    QString t;
    for (const qm::text::McCode &c : qm::text::MC_CODES)
        t += QStringLiteral("§%1文字 ").arg(QChar(c.letter));
    return t + QStringLiteral("\n&0黑&r重置后 &e黄&R 再重置 &f白§r\n普通");
}

} // namespace

class ColourEditKeysTest : public QObject
{
    Q_OBJECT

private slots:
    // A selection made with the keys (anchor and cursor) stands after every release; typing
    // replaces it, Ctrl+Z brings the text and Ctrl+Y or Ctrl+Shift+Z the typing back.
    void selectTypeOverUndoRedo_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("select");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("typedOver");
        const QString machine = QStringLiteral("§6译：Redstone Control mode§r 已开启");
        QTest::newRow("shift+arrows") << machine << 2 << "Shift+Right,Shift+Right,Shift+Right" << 2 << 5
                                      << QStringLiteral("§6红edstone Control mode§r 已开启");
        QTest::newRow("shift+home") << machine << 28 << "Shift+Home" << 28 << 0 << QStringLiteral("红已开启");
        QTest::newRow("shift+end after home") << machine << 10 << "Home,Shift+End" << 0 << int(machine.size())
                                              << QStringLiteral("红");
        QTest::newRow("shift+left over a code") << machine << 28 << "Shift+Left,Shift+Left,Shift+Left" << 28 << 25
                                                << QStringLiteral("§6译：Redstone Control mode红已开启");
        QTest::newRow("word by word") << machine << 4 << "Ctrl+Shift+Right,Ctrl+Shift+Right" << 4 << 21
                                      << QStringLiteral("§6译：红mode§r 已开启");
        QTest::newRow("select all") << machine << 7 << "Ctrl+A" << 0 << int(machine.size()) << QStringLiteral("红");
        const QString lines = QStringLiteral("&l第一行\n&c第二行\n第三行");
        QTest::newRow("shift+down over a line") << lines << 0 << "Shift+Down" << 0 << 6
                                                << QStringLiteral("红&c第二行\n第三行");
        QTest::newRow("shift+up") << lines << 12 << "Shift+Up" << 12 << 6 << QStringLiteral("&l第一行\n红第三行");
    }
    void selectTypeOverUndoRedo()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(QString, select);
        QFETCH(int, anchor);
        QFETCH(int, position);
        QFETCH(QString, typedOver);
        EditWindow w(text);
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        McColorEdit *e = w.edit;
        put_cursor(e, start);
        QSignalSpy changed(e, &QTextEdit::textChanged);
        keys(e, select);
        QCOMPARE(e->textCursor().anchor(), anchor);
        QCOMPARE(e->textCursor().position(), position);
        // Lone modifier presses and releases and a re-render leave it.
        for (Qt::Key k : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Shift})
            QTest::keyClick(e, k);
        e->fresh_color();
        QCOMPARE(e->textCursor().anchor(), anchor);
        QCOMPARE(e->textCursor().position(), position);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(e->text(), text);

        type(e, QStringLiteral("红"));
        QCOMPARE(e->text(), typedOver);
        QVERIFY(changed.count() > 0);
        keys(e, QStringLiteral("Ctrl+Z"));
        QCOMPARE(e->text(), text);
        keys(e, QStringLiteral("Ctrl+Y"));
        QCOMPARE(e->text(), typedOver);
        keys(e, QStringLiteral("Ctrl+Z"));
        QCOMPARE(e->text(), text);
        keys(e, QStringLiteral("Ctrl+Shift+Z"));
        QCOMPARE(e->text(), typedOver);
    }

    // Several edits are several undo steps, walked back to the start and forward to the end;
    // a text put in by setText begins a new history.
    void undoWalksTheWholeHistoryAndStopsAtANewText()
    {
        EditWindow w(QStringLiteral("&c红石"));
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        McColorEdit *e = w.edit;
        keys(e, QStringLiteral("End"));
        type(e, QStringLiteral("控制"));
        keys(e, QStringLiteral("Home,Shift+Right,Shift+Right"));
        QTest::keyClick(e, Qt::Key_Delete);
        keys(e, QStringLiteral("End"));
        QTest::keyClick(e, Qt::Key_Backspace);
        QCOMPARE(e->text(), QStringLiteral("红石控"));
        QStringList seen{e->text()};
        while (e->document()->isUndoAvailable()) {
            keys(e, QStringLiteral("Ctrl+Z"));
            seen << e->text();
            QVERIFY(seen.size() < 20);
        }
        QCOMPARE(seen.last(), QStringLiteral("&c红石"));
        QVERIFY(seen.size() >= 4);
        while (e->document()->isRedoAvailable())
            keys(e, QStringLiteral("Ctrl+Y"));
        QCOMPARE(e->text(), QStringLiteral("红石控"));

        e->setText(QStringLiteral("另一条"));
        keys(e, QStringLiteral("Ctrl+Z,Ctrl+Z"));
        QCOMPARE(e->text(), QStringLiteral("另一条"));
    }

    // The source box cannot be written: undo and redo keys do nothing there, selecting works.
    void aReadOnlyEditSelectsButNeverChanges()
    {
        EditWindow w(QStringLiteral("§9Deepslate Ruby Ore§r below"));
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        McColorEdit *e = w.edit;
        e->setReadOnly(true);
        e->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
        put_cursor(e, 2);
        keys(e, QStringLiteral("Shift+End"));
        QCOMPARE(e->textCursor().selectedText(), QStringLiteral("Deepslate Ruby Ore§r below"));
        QTest::keyClick(e, Qt::Key_Shift);
        keys(e, QStringLiteral("Ctrl+Z,Ctrl+Y,Ctrl+Shift+Z,X"));
        QCOMPARE(e->text(), QStringLiteral("§9Deepslate Ruby Ore§r below"));
        QCOMPARE(e->textCursor().anchor(), 2);
    }

    // Scrolled into a long text, typing, selecting and re-rendering keep the view where it is.
    void theScrollPositionHolds()
    {
        QStringList lines;
        for (int i = 0; i < 60; ++i)
            lines << QStringLiteral("§%1第 %2 行 &lbold&r text").arg(QLatin1Char("0123456789abcdef"[i % 16])).arg(i);
        EditWindow w(lines.join(u'\n'), 100);
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        McColorEdit *e = w.edit;
        QScrollBar *bar = e->verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum() / 2);
        const int scrolled = bar->value();
        QVERIFY(scrolled > 0);
        e->setTextCursor(e->cursorForPosition(e->viewport()->rect().center()));
        const int at = e->textCursor().position();
        QVERIFY(at > 0);
        keys(e, QStringLiteral("Shift+Right,Shift+Right"));
        QTest::keyClick(e, Qt::Key_Shift);
        QCOMPARE(bar->value(), scrolled);
        type(e, QStringLiteral("改"));
        QCOMPARE(bar->value(), scrolled);
        keys(e, QStringLiteral("Ctrl+Z"));
        QCOMPARE(bar->value(), scrolled);
        QCOMPARE(e->text(), lines.join(u'\n'));
        put_cursor(e, at);
        keys(e, QStringLiteral("Shift+Right,Shift+Right"));
        e->fresh_color();
        qm::kit::setTheme(qm::kit::isDarkTheme() ? qm::kit::Theme::Light : qm::kit::Theme::Dark);
        QCoreApplication::processEvents();
        qm::kit::setTheme(qm::kit::Theme::Light);
        QCoreApplication::processEvents();
        QCOMPARE(bar->value(), scrolled);
        QCOMPARE(e->textCursor().anchor(), at);
        QCOMPARE(e->textCursor().position(), at + 2);
        QCOMPARE(e->text(), lines.join(u'\n'));
    }

    // In both themes every character stands out from what is drawn behind it; text after a
    // reset, and uncoded text, is the theme's own text colour. A theme change re-renders
    // without a textChanged, without losing the undo history.
    void everyCodeIsReadableInBothThemes()
    {
        EditWindow w(every_code());
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        McColorEdit *e = w.edit;
        keys(e, QStringLiteral("End"));
        type(e, QStringLiteral("!"));
        keys(e, QStringLiteral("Shift+Left"));
        QSignalSpy changed(e, &QTextEdit::textChanged);
        for (const auto theme : {qm::kit::Theme::Dark, qm::kit::Theme::Light}) {
            qm::kit::setTheme(theme);
            QCoreApplication::processEvents();
            const bool dark = theme == qm::kit::Theme::Dark;
            QCOMPARE(e->theme_text(), dark ? 0xFFFFFFFFu : 0xFF000000u);
            int backdropped = 0;
            for (const Drawn &d : drawn(e)) {
                QVERIFY2(qm::text::contrast_ratio(d.fore, d.back) >= qm::text::MC_MIN_CONTRAST,
                         qPrintable(QStringLiteral("%1 %2 on %3").arg(d.ch).arg(d.fore, 0, 16).arg(d.back, 0, 16)));
                backdropped += d.back != e->theme_background() ? 1 : 0;
            }
            QVERIFY(backdropped > 0);
            // "重置后", "再重置" and the last line are the theme's text.
            const QString last = e->document()->lastBlock().text();
            QVERIFY(last.startsWith(QStringLiteral("普通")));
            for (const Drawn &d : drawn(e)) {
                if (QStringLiteral("重置后再普通").contains(d.ch)) {
                    QCOMPARE(d.fore, e->theme_text());
                    QCOMPARE(d.back, e->theme_background());
                }
            }
        }
        QCOMPARE(changed.count(), 0);
        QVERIFY(e->document()->isUndoAvailable());
        QVERIFY(e->textCursor().hasSelection());
    }
};
VIEWS_TEST(ColourEditKeysTest);

#include "views_colour_edit_test.moc"
