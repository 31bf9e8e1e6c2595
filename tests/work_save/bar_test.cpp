// The command bar (its buttons, menus and what each action runs) and the update prompt.
#include "work_page/page_fixture.h"

#include "common/config/config.h"
#include "common/update_checker.h"
#include "kit/widgets/button.h"
#include "kit/widgets/command_bar.h"
#include "kit/widgets/menu.h"
#include "kit/widgets/message_box.h"
#include "shell/url_catcher.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>

using workpage_test::Harness;

class BarTest : public QObject
{
    Q_OBJECT
    Harness h;
    QStringList dialogs; // "caption|start|filter" of each save-as dialog
    QStringList boxes;   // "title|content" of each message box
    int boxAnswer = QDialog::Rejected;
    std::atomic<int> calls{0};

    QStringList bars() { return Harness::takeBars(h.page); }

private slots:
    void init()
    {
        h.open();
        dialogs.clear();
        boxes.clear();
        calls = 0;
        h.page->set_save_dialog([this](QWidget *, const QString &caption, const QString &start, const QString &filter) {
            dialogs << caption + "|" + start + "|" + filter;
            return WorkInterface::SaveAnswer{};
        });
        qm::kit::MessageBoxBase::setExecHook([this](qm::kit::MessageBoxBase &box) {
            boxes << box.titleLabel()->text() + "|" + box.contentLabel()->text();
            return boxAnswer;
        });
        h.script([this](const QString &text, int, qm::test::ScriptedTranslator &) {
            ++calls;
            return qm::translate::Translation{text + "-zh"};
        });
    }
    void cleanup()
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        h.waitForEnd();
        qm::kit::MessageBoxBase::setExecHook({});
        bars();
        h.close();
    }

    void menuOpenKeysRunOnce()
    {
        h.page->handle_choose_file(h.file("mods/x/lang/en_us.json", R"({"a": "A"})"));
        bars();
        QTest::mouseClick(h.page->pre_trans_btn, Qt::LeftButton);
        QTRY_VERIFY(h.page->menu_pre_trans->isVisible());
        QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : h.window(), Qt::Key_F5);
        qDebug() << bars();
    }
};

WORKPAGE_TEST(BarTest);
#include "bar_test.moc"
