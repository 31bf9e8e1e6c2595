// The folder list card: scripts of fills and removals against its entries, its rows and their
// places, the confirmation's texts, and a confirmation that outlives its row.
#include "kit/settings/expand_setting_card.h"
#include "kit/widgets/button.h"
#include "kit/widgets/message_box.h"
#include "view/extract/folder_list_card.h"

#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using qm::kit::FolderItem;
using qm::kit::MessageBoxBase;

namespace {

// The rows a user can see, top to bottom, with their places in the view.
struct Shown
{
    // Both lists are filled in one pass, so paths[i] and ys[i] describe the same row.
    QStringList paths;
    QList<int> ys;
};

// Reads the card back through its widgets instead of its folders list, so a test can compare the
// two.
Shown shown(FolderListCard &card)
{
    QCoreApplication::processEvents(); // a row added to a shown view is shown through the event loop
    // Forces any pending layout pass now; without it y() could still give the places from before
    // the last change.
    card.view()->layout()->activate();
    QList<FolderItem *> rows;
    // findChildren returns rows in object-tree order, which need not match the screen, hence the
    // sort by y below.
    for (FolderItem *row : card.view()->findChildren<FolderItem *>())
        if (row->isVisibleTo(&card))
            rows.append(row);
    std::sort(rows.begin(), rows.end(), [](FolderItem *a, FolderItem *b) { return a->y() < b->y(); });
    Shown s;
    for (FolderItem *row : rows) {
        s.paths << row->findChild<QLabel *>()->text();
        s.ys << row->y();
    }
    return s;
}

// Presses a row's remove button and lets the queued confirmation run.
void pressRemove(FolderListCard &card, int row)
{
    // click() runs its slots before it returns, but the confirmation is queued and only opens in
    // the processEvents() that follows.
    card.rows().at(row)->removeButton()->click();
    QCoreApplication::processEvents();
    // processEvents() leaves deleteLater() requests pending here, so they are delivered by hand; a
    // row awaiting deletion would still turn up in findChildren.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class FolderListCardTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every data row too. The hook is static and its lambdas capture locals of the test
    // by reference, so it must not outlive them.
    void cleanup() { MessageBoxBase::setExecHook({}); }

    void scripts_data()
    {
        // Each step is "fill" with paths split by spaces, or "yes" or "no" with a row index; each
        // expected dialog is its title and content joined by "|".
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QStringList>("dialogs");

        QTest::newRow("empty card") << QStringList{} << QStringList{} << QStringList{};
        QTest::newRow("three paths") << QStringList{"fill /a/x.jar /b/y.jar /c/z.jar"}
                                     << QStringList{"/a/x.jar", "/b/y.jar", "/c/z.jar"} << QStringList{};
        QTest::newRow("a second fill replaces the first")
            << QStringList{"fill /a/x.jar /b/y.jar /c/z.jar", "fill /d/u.snbt /e/v.snbt"}
            << QStringList{"/d/u.snbt", "/e/v.snbt"} << QStringList{};
        QTest::newRow("an empty fill") << QStringList{"fill /a/x.jar", "fill"} << QStringList{} << QStringList{};
        QTest::newRow("confirmed removal of the middle row")
            << QStringList{"fill /a/x.jar /b/y.jar /c/z.jar", "yes 1"} << QStringList{"/a/x.jar", "/c/z.jar"}
            << QStringList{"确认删除此文件？|提取本地键将不考虑 \"y.jar\",此操作不删除本地文件"};
        QTest::newRow("cancelled removal")
            << QStringList{"fill /a/x.jar /b/y.jar", "no 0"} << QStringList{"/a/x.jar", "/b/y.jar"}
            << QStringList{"确认删除此文件？|提取本地键将不考虑 \"x.jar\",此操作不删除本地文件"};
        // Removal must go by row, not by value: taking out index 1 leaves one /a/x.jar, where
        // removing every match would leave only /b/y.jar.
        QTest::newRow("equal paths are two entries")
            << QStringList{"fill /a/x.jar /a/x.jar /b/y.jar", "yes 1"} << QStringList{"/a/x.jar", "/b/y.jar"}
            << QStringList{"确认删除此文件？|提取本地键将不考虑 \"x.jar\",此操作不删除本地文件"};
#ifndef Q_OS_WIN
        QTest::newRow("a backslash is part of a name here")
            << QStringList{"fill /q/a\\b.json", "yes 0"} << QStringList{}
            << QStringList{"确认删除此文件？|提取本地键将不考虑 \"a\\b.json\",此操作不删除本地文件"};
#else
        QTest::newRow("both separators count")
            << QStringList{"fill C:\\mc\\config\\betterquesting/DefaultQuests.json", "yes 0"} << QStringList{}
            << QStringList{"确认删除此文件？|提取本地键将不考虑 \"DefaultQuests.json\",此操作不删除本地文件"};
#endif
    }

    void scripts()
    {
        QFETCH(QStringList, script);
        QFETCH(QStringList, folders);
        QFETCH(QStringList, dialogs);

        QWidget window;
        // Declared after its parent window, so it is destroyed first and detaches itself; in the
        // other order the window would delete a stack object.
        FolderListCard card(QStringLiteral("Mods"), QString(), {}, &window);
        card.setExpand(true);
        window.resize(900, 700);
        window.show();
        QStringList seen;
        bool answer = true;
        // Stands in for running the dialog. It captures answer by reference, so each step can set
        // the reply before it presses the button.
        MessageBoxBase::setExecHook([&](MessageBoxBase &box) {
            seen << box.titleLabel()->text() + "|" + box.contentLabel()->text();
            return answer ? QDialog::Accepted : QDialog::Rejected;
        });
        for (const QString &step : script) {
            QStringList words = step.split(' ', Qt::SkipEmptyParts);
            const QString op = words.takeFirst();
            if (op == "fill")
                card.updateFolder(words);
            else {
                answer = op == "yes";
                // The index counts the rows as they are after the earlier steps.
                pressRemove(card, words.first().toInt());
            }
        }
        QCOMPARE(card.folders, folders);
        QCOMPARE(seen, dialogs);
        const Shown s = shown(card);
        QCOMPARE(s.paths, folders);
        // Rows are stacked 53 pixels apart without gaps: three rows sit at 0, 53 and 106 in a view
        // 159 high.
        QList<int> ys;
        for (int i = 0; i < folders.size(); ++i)
            ys << i * 53;
        QCOMPARE(s.ys, ys);
        if (!folders.isEmpty())
            QCOMPARE(card.view()->height(), 53 * int(folders.size()));
    }

    // The owner refills the card while the dialog is open (a scan ended meanwhile): the answer
    // then finds its row gone and changes nothing, also when the same path is listed again.
    void staleConfirmation()
    {
        QWidget window;
        FolderListCard card(QStringLiteral("Mods"), QString(), {"/a/x.jar", "/b/y.jar"}, &window);
        card.setExpand(true);
        window.show();
        // Runs inside pressRemove: the refill replaces the rows and the posted deletions are
        // delivered before Accepted goes back to the card.
        MessageBoxBase::setExecHook([&](MessageBoxBase &) {
            card.updateFolder({"/a/x.jar"});
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return int(QDialog::Accepted);
        });
        pressRemove(card, 0);
        // A removal that looked up the path would find the new /a/x.jar and leave the list empty.
        QCOMPARE(card.folders, QStringList{"/a/x.jar"});
        QCOMPARE(shown(card).paths, QStringList{"/a/x.jar"});
    }
};

// The object has no parent, so the caller owns it.
QObject *make_folder_list_card_test() { return new FolderListCardTest; }

#include "folder_list_card_test.moc"
