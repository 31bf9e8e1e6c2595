// Info bars, message boxes and the text inputs.
#include "kit/widgets/button.h"
#include "kit/widgets/info_bar.h"
#include "kit/widgets/line_edit.h"
#include "kit/widgets/message_box.h"

#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

using namespace qm::kit;

// Shows info bars, message boxes and search inputs on small host windows and checks their texts,
// layout, lifetime and answers. Info bars belong to a host and stack by position on it, so a test
// that needs an empty stack builds a new host. Message boxes are run in two ways: through a static
// hook that answers in place of the user, or through the real modal loop with a click queued
// beforehand. Both the fade duration and the hook are shared by the whole process, so one is set
// before the first test and the other is cleared after each.
class FeedbackTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { InfoBar::setFadeDuration(0); }
    // Runs after each test function and data row, failed ones included. The hook set below
    // captures a local list by reference, so it must not outlive its test; left in place, it would
    // also answer for the boxes that are meant to run their modal loop.
    void cleanup() { MessageBoxBase::setExecHook({}); }

    void barsCarryTheirKindAndTexts_data()
    {
        // The enum travels as an int, so the column type needs no metatype of its own; the test
        // casts it back.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("type");
        QTest::newRow("info") << int(InfoBarIcon::Information) << "info";
        QTest::newRow("success") << int(InfoBarIcon::Success) << "success";
        QTest::newRow("warning") << int(InfoBarIcon::Warning) << "warning";
        QTest::newRow("error") << int(InfoBarIcon::Error) << "error";
    }
    void barsCarryTheirKindAndTexts()
    {
        QFETCH(int, kind);
        QFETCH(QString, type);
        QWidget host;
        host.resize(600, 400);
        host.show();
        InfoBar *bar = nullptr;
        // Each kind has its own factory function. The duration of -1 keeps the bar open, so it
        // cannot vanish during the checks.
        switch (InfoBarIcon(kind)) {
        case InfoBarIcon::Information: bar = InfoBar::info("标题", "内容", Qt::Horizontal, true, -1, InfoBarPosition::TopRight, &host); break;
        case InfoBarIcon::Success: bar = InfoBar::success("标题", "内容", Qt::Horizontal, true, -1, InfoBarPosition::TopRight, &host); break;
        case InfoBarIcon::Warning: bar = InfoBar::warning("标题", "内容", Qt::Horizontal, true, -1, InfoBarPosition::TopRight, &host); break;
        case InfoBarIcon::Error: bar = InfoBar::error("标题", "内容", Qt::Horizontal, true, -1, InfoBarPosition::TopRight, &host); break;
        }
        QVERIFY(bar);
        QCOMPARE(int(bar->iconKind()), kind);
        // A property that was never set reads as an empty string and would fail here.
        QCOMPARE(bar->property("type").toString(), type);
        QCOMPARE(bar->title(), QStringLiteral("标题"));
        QCOMPARE(bar->content(), QStringLiteral("内容"));
        QCOMPARE(bar->parentWidget(), &host);
        QVERIFY(bar->isVisible());
    }

    void emptyContentAndNoCloseButtonAreHidden()
    {
        QWidget host;
        host.resize(600, 400);
        host.show();
        InfoBar *bar = InfoBar::success("更新成功", QString(), Qt::Horizontal, false, -1, InfoBarPosition::TopRight, &host);
        // isHidden() is true only for a widget that is itself hidden, while !isVisible() would
        // also hold if merely its parent were not shown.
        QVERIFY(bar->contentLabel()->isHidden());
        QVERIFY(bar->closeButton()->isHidden());
    }

    void barsOnAHiddenHostCountAndWaitToBeSeen()
    {
        QWidget host;
        host.resize(600, 400);
        // The host has not been shown yet, but the bar already takes its place in the stack. Its
        // 20 ms must not start to run.
        QPointer<InfoBar> bar = InfoBar::success("更新成功", "", Qt::Horizontal, true, 20, InfoBarPosition::TopRight, &host);
        QCOMPARE(InfoBar::barsOn(&host, InfoBarPosition::TopRight), QList<InfoBar *>{bar.data()});
        // Three times the bar's duration: a timer started at creation would have closed it by now.
        QTest::qWait(60);
        QVERIFY(!bar.isNull()); // its time runs from its first showing
        host.show();
        QTRY_VERIFY(bar.isNull());
        QVERIFY(InfoBar::barsOn(&host, InfoBarPosition::TopRight).isEmpty());
    }

    void barsCloseAfterTheirDuration()
    {
        QWidget host;
        host.resize(600, 400);
        host.show();
        // Two bars made together, one with 20 ms and one with -1, show that the expiry of one
        // leaves the other alone.
        QPointer<InfoBar> quick = InfoBar::success("a", "", Qt::Horizontal, true, 20, InfoBarPosition::TopRight, &host);
        QPointer<InfoBar> stays = InfoBar::error("b", "", Qt::Horizontal, true, -1, InfoBarPosition::TopRight, &host);
        QSignalSpy closed(quick.data(), &InfoBar::closedSignal);
        QVERIFY(closed.wait(2000));
        // The signal comes before the object is gone, so the deletion is polled for separately.
        QTRY_VERIFY(quick.isNull());
        QVERIFY(!stays.isNull());
        QVERIFY(stays->isVisible());
        // The close button closes a bar that would otherwise stay.
        QTest::mouseClick(stays->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(stays.isNull());
    }

    void barsStackPerHostAndPosition()
    {
        QWidget host;
        host.resize(800, 600);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        InfoBar *a = InfoBar::success("一", "", Qt::Horizontal, true, -1, InfoBarPosition::TopRight, &host);
        InfoBar *b = InfoBar::success("二", "", Qt::Horizontal, true, -1, InfoBarPosition::TopRight, &host);
        InfoBar *c = InfoBar::warning("三", "", Qt::Horizontal, true, -1, InfoBarPosition::BottomRight, &host);
        InfoBar *d = InfoBar::warning("四", "", Qt::Horizontal, true, -1, InfoBarPosition::BottomRight, &host);
        QWidget other;
        other.resize(300, 300);
        other.show();
        // Same position as the first two bars but on another host, so it must start a stack of its
        // own.
        InfoBar *e = InfoBar::info("五", "", Qt::Horizontal, true, -1, InfoBarPosition::TopRight, &other);

        QCOMPARE(InfoBar::barsOn(&host, InfoBarPosition::TopRight), (QList<InfoBar *>{a, b}));
        QCOMPARE(InfoBar::barsOn(&host, InfoBarPosition::BottomRight), (QList<InfoBar *>{c, d}));
        QCOMPARE(InfoBar::barsOn(&other, InfoBarPosition::TopRight), QList<InfoBar *>{e});

        // Top bars stand from the top down, bottom bars from the bottom up, right-aligned.
        QCOMPARE(a->y(), 24);
        // QRect::bottom() is the last row inside the bar, so + 1 gives the first row below it and
        // 16 is the gap. A bar 50 high at y = 24 ends at row 73, which puts the next one at 90.
        QCOMPARE(b->y(), a->geometry().bottom() + 1 + 16);
        QCOMPARE(a->geometry().right(), host.width() - 24 - 1);
        // Last row of the lowest bar: 600 - 24 - 1 = 575. The newer bar stands above it.
        QCOMPARE(c->geometry().bottom(), host.height() - 24 - 1);
        QVERIFY(d->geometry().bottom() < c->y());

        // When one goes, the rest close up.
        const int aY = a->y();
        a->dismiss();
        QTRY_COMPARE(InfoBar::barsOn(&host, InfoBarPosition::TopRight), QList<InfoBar *>{b});
        // Not polled: once the dismissed bar has left the list, the next one must already stand in
        // its place.
        QCOMPARE(b->y(), aY);

        // The stack follows its host's size.
        host.resize(1000, 700);
        // The right edge moves from 775 to 975. After this wait the bottom stack must have
        // followed as well, with its last row at 675.
        QTRY_COMPARE(b->geometry().right(), 1000 - 24 - 1);
        QCOMPARE(c->geometry().bottom(), 700 - 24 - 1);
    }

    void otherPositionsAndSmallHosts_data()
    {
        QTest::addColumn<int>("position");
        // The word before the dash gives the horizontal place and the one after it the vertical;
        // the test checks each half by itself.
        QTest::addColumn<QString>("where");
        QTest::newRow("top") << int(InfoBarPosition::Top) << "centre-top";
        QTest::newRow("bottom") << int(InfoBarPosition::Bottom) << "centre-bottom";
        QTest::newRow("top-left") << int(InfoBarPosition::TopLeft) << "left-top";
        QTest::newRow("bottom-left") << int(InfoBarPosition::BottomLeft) << "left-bottom";
    }
    void otherPositionsAndSmallHosts()
    {
        QFETCH(int, position);
        QFETCH(QString, where);
        QWidget host;
        host.resize(800, 600);
        host.show();
        InfoBar *bar = InfoBar::info("标题", "内容", Qt::Horizontal, true, -1, InfoBarPosition(position), &host);
        const QRect g = bar->geometry();
        // One pixel of tolerance for integer halves: a bar 300 wide at x = 250 ends at 549, and
        // its centre comes out as 399, not 400.
        if (where.startsWith("centre"))
            QVERIFY(std::abs(g.center().x() - host.width() / 2) <= 1);
        else
            QCOMPARE(g.x(), 24);
        if (where.endsWith("top"))
            QCOMPARE(g.y(), 24);
        else
            QCOMPARE(g.bottom(), host.height() - 24 - 1);

        // On a host lower than bar and margins (a card) the bar stays inside it.
        QWidget card;
        // Margins of 24 above and below would leave just 22 of the 70 rows, so here the bar has to
        // give up its margins to stay inside.
        card.resize(700, 70);
        card.show();
        InfoBar *small = InfoBar::success("更新成功", "", Qt::Horizontal, true, -1, InfoBarPosition(position), &card);
        QVERIFY(small->y() >= 0);
        QVERIFY(small->geometry().bottom() < card.height());
    }

    void longTextsWrapInsideANarrowHost()
    {
        QWidget host;
        host.resize(420, 300);
        host.show();
        const QString text = QStringLiteral("写入失败：") + QString(60, QChar(u'长'));
        InfoBar *bar = InfoBar::error("生成失败", text, Qt::Horizontal, true, -1, InfoBarPosition::TopRight, &host);
        // The width limit is the host less 24 on each side: 420 - 48 = 372, far too little for 65
        // wide characters on one line.
        QVERIFY(bar->width() <= host.width() - 48);
        QVERIFY(bar->x() >= 0);
        QVERIFY(bar->contentLabel()->wordWrap());
        QVERIFY(bar->height() > 60); // more than one line
        // A short one keeps its single line.
        InfoBar *small = InfoBar::success("更新成功", "", Qt::Horizontal, true, -1, InfoBarPosition::TopRight, &host);
        // Wrapping is decided for each bar by its own text, even on the same narrow host.
        QVERIFY(!small->contentLabel()->wordWrap());
    }

    void messageBoxAnswersThroughTheHook()
    {
        QWidget window;
        window.resize(800, 600);
        window.show();
        QStringList seen;
        // The hook stands in for the modal loop and its return value becomes the result of exec().
        // The list grows by two texts a call, so it holds 2 on the first run, which accepts, and 4
        // on the second, which rejects.
        MessageBoxBase::setExecHook([&](MessageBoxBase &box) {
            seen << box.titleLabel()->text() << box.contentLabel()->text();
            return seen.size() == 2 ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        MessageBox box("检测到新版本:v2", "更新日志：x\n", &window);
        QVERIFY(box.isMasked());
        QCOMPARE(box.parentWidget(), &window);
        QVERIFY(!box.isWindow()); // laid over its window, not a window of its own
        QCOMPARE(box.yesButton()->text(), QStringLiteral("确定"));
        QCOMPARE(box.cancelButton()->text(), QStringLiteral("取消"));
        QSignalSpy yes(&box, &MessageBoxBase::yesSignal);
        QSignalSpy cancel(&box, &MessageBoxBase::cancelSignal);
        QCOMPARE(box.exec(), int(QDialog::Accepted));
        QCOMPARE(seen, (QStringList{"检测到新版本:v2", "更新日志：x\n"}));
        // The result from the hook still leads to the matching signal, just as a click on the
        // button would.
        QCOMPARE(yes.count(), 1);
        QCOMPARE(box.exec(), int(QDialog::Rejected));
        QCOMPARE(cancel.count(), 1);
    }

    void messageBoxButtonsEndTheModalLoop()
    {
        QWidget window;
        window.resize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (bool confirm : {true, false}) {
            MessageBox box("须知", "内容", &window);
            // exec() blocks until the box is answered, so the click is queued first and runs
            // inside the modal loop. The box as context object drops the call if the box is
            // destroyed before it fires.
            QTimer::singleShot(0, &box, [&] {
                // Both branches of ?: need a common type; casting one button to QWidget * lets the
                // other convert to it.
                QTest::mouseClick(confirm ? static_cast<QWidget *>(box.yesButton()) : box.cancelButton(), Qt::LeftButton);
            });
            QCOMPARE(box.exec(), confirm ? int(QDialog::Accepted) : int(QDialog::Rejected));
            QVERIFY(!box.isVisible());

            // The dialog without a mask goes through the same steps, since its buttons must end
            // the loop with the same results.
            Dialog dialog("删除", "确定删除吗？", &window);
            QVERIFY(!dialog.isMasked());
            QTimer::singleShot(0, &dialog, [&] {
                QTest::mouseClick(confirm ? static_cast<QWidget *>(dialog.yesButton()) : dialog.cancelButton(),
                                  Qt::LeftButton);
            });
            QCOMPARE(dialog.exec(), confirm ? int(QDialog::Accepted) : int(QDialog::Rejected));
        }
    }

    void maskCoversTheWholeParentWindow()
    {
        QWidget window;
        window.setGeometry(100, 100, 700, 500);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *child = new QWidget(&window);
        MessageBox box("t", "c", child); // any widget of the window: the box covers the window
        // show() instead of exec(), so that the test goes on and can resize the window while the
        // box is up.
        box.show();
        QCOMPARE(box.size(), window.size());
        window.resize(900, 650);
        QTRY_COMPARE(box.size(), QSize(900, 650));
        // The box itself is as large as the window; the panel is the smaller part inside it.
        QVERIFY(box.panel()->width() < box.width());
        box.hideCancelButton();
        QVERIFY(box.cancelButton()->isHidden());
    }

    void searchEditReportsSearchAndClear()
    {
        SearchLineEdit edit;
        QSignalSpy search(&edit, &SearchLineEdit::searchSignal);
        QSignalSpy clear(&edit, &SearchLineEdit::clearSignal);
        edit.show();
        QSignalSpy enter(&edit, &QLineEdit::returnPressed);
        // The blanks around the word are there on purpose: the search signal must carry the
        // trimmed text.
        QTest::keyClicks(&edit, "  creeper ");
        QTest::keyClick(&edit, Qt::Key_Return);
        QCOMPARE(enter.count(), 1);
        QCOMPARE(search.count(), 0); // Enter is the line edit's own signal only
        QTest::mouseClick(edit.searchButton(), Qt::LeftButton);
        QCOMPARE(search.count(), 1);
        QCOMPARE(search.last().at(0).toString(), QStringLiteral("creeper"));
        QVERIFY(edit.clearButton()->isVisible());
        // The clear button empties the text, reports it once and then disappears, as there is
        // nothing left to clear.
        QTest::mouseClick(edit.clearButton(), Qt::LeftButton);
        QVERIFY(edit.text().isEmpty());
        QCOMPARE(clear.count(), 1);
        QVERIFY(!edit.clearButton()->isVisible());
        edit.setText("   ");
        // Three blanks trim to nothing, so the clear count rises from 1 to 2 and the search count
        // stays at 1.
        QTest::mouseClick(edit.searchButton(), Qt::LeftButton); // a blank search clears
        QCOMPARE(clear.count(), 2);
        QCOMPARE(search.count(), 1);
    }
};

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the class is defined in a source file, not in a header.
QTEST_MAIN(FeedbackTest)
#include "feedback_test.moc"
