// Keys while a message box is open: the window it covers runs none of its shortcuts and its
// widgets take no key presses, the box keeps Tab and answers Esc itself, and once the box is
// closed the window's keys act again. Both ways a box is answered: the modal loop and the hook.
#include "kit/widgets/button.h"
#include "kit/widgets/message_box.h"

#include <QLineEdit>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace qm::kit;

namespace {

// A window with the kind of keys a page binds: window-wide shortcuts on a child, Esc among
// them, and a line edit holding the focus.
struct Page
{
    QWidget window;
    QLineEdit *edit;
    QStringList fired;

    Page()
    {
        auto *layout = new QVBoxLayout(&window);
        edit = new QLineEdit(&window);
        layout->addWidget(edit);
        for (const char *keys : {"Ctrl+S", "F5", "Esc"}) {
            auto *shortcut = new QShortcut(QKeySequence(QString::fromLatin1(keys)), edit);
            QObject::connect(shortcut, &QShortcut::activated, &window, [this, keys] { fired << keys; });
        }
        window.resize(800, 600);
    }

    bool start()
    {
        window.show();
        QApplication::setActiveWindow(&window);
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        edit->setFocus();
        return edit->hasFocus();
    }

    // Keys as the platform routes them: to the window's focus widget.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
        QTest::keyClick(target, key, modifiers);
    }

    void pressPageKeys()
    {
        press(Qt::Key_S, Qt::ControlModifier);
        press(Qt::Key_F5);
        // Typing meant for the line edit behind the box.
        QTest::keyClick(edit, Qt::Key_X);
    }
};

std::unique_ptr<MessageBoxBase> makeBox(bool masked, QWidget *over)
{
    if (masked)
        return std::make_unique<MessageBox>(QStringLiteral("确认删除？"), QStringLiteral("你会永远失去它"), over);
    return std::make_unique<Dialog>(QStringLiteral("须知"), QStringLiteral("内容"), over);
}

} // namespace

class MessageBoxKeysTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { MessageBoxBase::setExecHook({}); }

    void noPageKeyActsWhileAHookedBoxIsOpen_data()
    {
        QTest::addColumn<bool>("masked");
        QTest::newRow("message box over the window") << true;
        QTest::newRow("dialog of its own") << false;
    }
    void noPageKeyActsWhileAHookedBoxIsOpen()
    {
        QFETCH(bool, masked);
        Page page;
        QVERIFY(page.start());
        page.press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(page.fired, QStringList{"Ctrl+S"});
        page.fired.clear();

        QStringList firedWhileOpen;
        QString typedWhileOpen;
        MessageBoxBase::setExecHook([&](MessageBoxBase &) {
            page.pressPageKeys();
            page.press(Qt::Key_Escape);
            firedWhileOpen = page.fired;
            typedWhileOpen = page.edit->text();
            return int(QDialog::Accepted);
        });
        std::unique_ptr<MessageBoxBase> box = makeBox(masked, page.edit);
        QCOMPARE(box->exec(), int(QDialog::Accepted));
        QCOMPARE(firedWhileOpen, QStringList());
        QCOMPARE(typedWhileOpen, QString());

        // Closed, even while the box object still lives: the page's keys act again.
        page.pressPageKeys();
        QCOMPARE(page.fired, (QStringList{"Ctrl+S", "F5"}));
        QCOMPARE(page.edit->text(), QStringLiteral("x"));
    }

    void theModalLoopKeepsKeysInTheBox()
    {
        Page page;
        QVERIFY(page.start());
        MessageBox box(QStringLiteral("迁移须知"), QStringLiteral("内容"), &page.window);
        QStringList firedWhileOpen;
        QString typedWhileOpen;
        bool focusStayedInBox = true;
        QTimer::singleShot(0, &box, [&] {
            page.pressPageKeys();
            for (int i = 0; i < 4; ++i) {
                page.press(Qt::Key_Tab);
                focusStayedInBox = focusStayedInBox && box.isAncestorOf(QApplication::focusWidget());
            }
            page.press(Qt::Key_Backtab, Qt::ShiftModifier);
            focusStayedInBox = focusStayedInBox && box.isAncestorOf(QApplication::focusWidget());
            firedWhileOpen = page.fired;
            typedWhileOpen = page.edit->text();
            // Esc closes the box, not the page's Esc shortcut.
            page.press(Qt::Key_Escape);
            if (box.isVisible())
                box.done(QDialog::Accepted); // Esc went elsewhere: end the loop, the answer fails below
        });
        QCOMPARE(box.exec(), int(QDialog::Rejected));
        QCOMPARE(firedWhileOpen, QStringList());
        QCOMPARE(typedWhileOpen, QString());
        QVERIFY(focusStayedInBox);
        QCOMPARE(page.fired, QStringList());
        QVERIFY(!box.isVisible());

        // The focus is back where it was, and the keys work there.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(page.edit));
        page.pressPageKeys();
        page.press(Qt::Key_Escape);
        QCOMPARE(page.fired, (QStringList{"Ctrl+S", "F5", "Esc"}));
    }

    void aShownBoxGuardsUntilHidden()
    {
        Page page;
        QVERIFY(page.start());
        MessageBox box(QStringLiteral("须知"), QStringLiteral("内容"), &page.window);
        box.show();
        page.pressPageKeys();
        QCOMPARE(page.fired, QStringList());
        box.hide();
        page.edit->setFocus();
        page.pressPageKeys();
        QCOMPARE(page.fired, (QStringList{"Ctrl+S", "F5"}));
    }

    void anotherWindowKeepsItsKeys()
    {
        Page covered;
        Page other;
        QVERIFY(covered.start());
        QVERIFY(other.start());
        QStringList firedElsewhere;
        MessageBoxBase::setExecHook([&](MessageBoxBase &) {
            other.pressPageKeys();
            firedElsewhere = other.fired;
            return int(QDialog::Rejected);
        });
        MessageBox box(QStringLiteral("须知"), QStringLiteral("内容"), &covered.window);
        QCOMPARE(box.exec(), int(QDialog::Rejected));
        QCOMPARE(firedElsewhere, (QStringList{"Ctrl+S", "F5"}));
        QCOMPARE(other.edit->text(), QStringLiteral("x"));
    }
};

QTEST_MAIN(MessageBoxKeysTest)
#include "message_box_keys_test.moc"
