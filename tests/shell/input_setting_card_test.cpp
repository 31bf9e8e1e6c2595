// The line-edit setting card: what it shows, what a save stores, the confirmations it
// shows, masking, following its item, and a save the store cannot keep.
#include "test_registry.h"

#include "common/config/config.h"
#include "components/input_setting_card.h"
#include "kit/widgets/info_bar.h"
#include "kit/widgets/line_edit.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using qm::kit::InfoBar;
using qm::kit::InfoBarIcon;
using qm::kit::InfoBarPosition;

namespace {

// Drives the setting card as a user would, typing into its line edit and clicking its button, then
// checks the config item, the card's signal and the info bars on the card. Each test makes its
// cards through card() and sorts the bars by kind with bars(). All tests work on the one settings
// object from qm::cfg(), so whatever a test changes there has to be undone before the next one;
// cleanup() does this for the two items and the credential store. The test that swaps the settings
// file puts the old path back itself.
QList<InfoBar *> bars(const QWidget *card, InfoBarIcon kind)
{
    QList<InfoBar *> out;
    for (InfoBar *b : InfoBar::barsOn(card, InfoBarPosition::TopRight))
        if (b->iconKind() == kind)
            out << b;
    return out;
}

// The card has no parent, so the returned pointer is its only owner and must outlive the line
// edit, button and bars taken from it. "fallback" is shown only when item is null.
std::unique_ptr<PushEditSettingCard> card(qm::kit::ConfigItem *item, bool masked = false)
{
    auto w = std::make_unique<PushEditSettingCard>(QStringLiteral("保存"), qm::kit::Icon::Brush,
                                                   QStringLiteral("标题"), QStringLiteral("内容"),
                                                   QStringLiteral("fallback"), item, nullptr, masked);
    // Bars stand only on a host that is on screen.
    w->show();
    return w;
}

} // namespace

class InputSettingCardTest : public QObject
{
    Q_OBJECT
    qm::config::Config &c = qm::cfg();

private slots:
    // Qt Test runs this after each test function and each data row, even when a check failed, so
    // tests need not restore these values themselves.
    void cleanup()
    {
        // Comes first because appKey is kept in the credential store, and resetting it needs a
        // store that can be reached.
        shelltest::credentials().set_reachable(true);
        c.set(c.modelName, c.modelName.defaultValue());
        c.set(c.appKey, c.appKey.defaultValue());
    }

    void rowLayout()
    {
        auto w = card(&c.modelName);
        QCOMPARE(w->title(), QString("标题"));
        QCOMPARE(w->content(), QString("内容"));
        QCOMPARE(w->lineEdit->focusPolicy(), Qt::ClickFocus);
        QCOMPARE(w->lineEdit->minimumWidth(), 350);
        QCOMPARE(w->lineEdit->minimumHeight(), 30);
        QCOMPARE(w->lineEdit->font().family(), QString("Arial"));
        QCOMPARE(w->lineEdit->font().pointSize(), 9);
        QCOMPARE(w->button->text(), QString("保存"));
        QCOMPARE(w->lineEdit->echoMode(), QLineEdit::Normal);
        // Appended at the end of the row: line edit, 16 px, button, 32 px.
        QHBoxLayout *row = w->hBoxLayout();
        // Positions are counted from the end, so the items the base card puts at the front of the
        // row do not matter.
        const int n = row->count();
        // The cast is needed because QCOMPARE wants both sides to have the same type, and widget()
        // returns a QWidget pointer.
        QCOMPARE(row->itemAt(n - 4)->widget(), static_cast<QWidget *>(w->lineEdit));
        QCOMPARE(row->itemAt(n - 4)->alignment(), Qt::AlignRight);
        QCOMPARE(row->itemAt(n - 3)->spacerItem()->sizeHint().width(), 16);
        QCOMPARE(row->itemAt(n - 2)->widget(), static_cast<QWidget *>(w->button));
        QCOMPARE(row->itemAt(n - 2)->alignment(), Qt::AlignCenter);
        QCOMPARE(row->itemAt(n - 1)->spacerItem()->sizeHint().width(), 32);
    }

    void startsWithTheItemsValueOrTheFallback()
    {
        c.set(c.modelName, QStringLiteral("changed earlier"));
        QCOMPARE(card(&c.modelName)->lineEdit->text(), QString("changed earlier"));
        // An empty value is still a value: the card shows it as empty and does not turn to the
        // fallback.
        c.set(c.modelName, QString());
        QCOMPARE(card(&c.modelName)->lineEdit->text(), QString());
        QCOMPARE(card(nullptr)->lineEdit->text(), QString("fallback"));
    }

    void save_data()
    {
        QTest::addColumn<QString>("typed");
        // One bar confirms the save, and a second appears when the item's value really changes.
        QTest::addColumn<int>("successBars");
        QTest::newRow("changed text") << "gpt-4o" << 2;
        // This is the item's default, which cleanup() restores, so saving it changes nothing and
        // leaves one bar.
        QTest::newRow("same text") << "gpt-3.5-turbo" << 1;
        QTest::newRow("empty text") << "" << 2;
        QTest::newRow("blanks kept") << "  my model  " << 2;
    }
    void save()
    {
        QFETCH(QString, typed);
        QFETCH(int, successBars);
        auto w = card(&c.modelName);
        // Two signals of the same name: the card's is sent for each successful save, the item's
        // only when the stored value becomes a different one.
        QSignalSpy saved(w.get(), &PushEditSettingCard::valueChanged);
        QSignalSpy itemChanged(&c.modelName, &qm::kit::ConfigItem::valueChanged);
        w->lineEdit->setText(typed);
        QTest::mouseClick(w->button, Qt::LeftButton);

        QCOMPARE(c.get(c.modelName).toString(), typed);
        QCOMPARE(w->lineEdit->text(), typed);
        QCOMPARE(saved.count(), 1);
        QCOMPARE(saved.at(0).at(0).toString(), typed);
        // For "gpt-4o" 2 bars mean 1 change; for the unchanged "gpt-3.5-turbo" 1 bar means 0
        // changes.
        QCOMPARE(itemChanged.count(), successBars - 1);
        const auto ok = bars(w.get(), InfoBarIcon::Success);
        QCOMPARE(ok.size(), successBars);
        for (InfoBar *b : ok) {
            QCOMPARE(b->title(), QString("更新成功"));
            QCOMPARE(b->content(), QString());
            QCOMPARE(b->duration(), 500);
        }
        QVERIFY(bars(w.get(), InfoBarIcon::Error).isEmpty());
    }

    // Only the button saves. Return in the line edit must leave the item at its default and raise
    // no bar of any kind.
    void typingOrEnterStoresNothing()
    {
        auto w = card(&c.modelName);
        QTest::mouseClick(w->lineEdit, Qt::LeftButton);
        QTest::keyClicks(w->lineEdit, "typed");
        QTest::keyClick(w->lineEdit, Qt::Key_Return);
        QCOMPARE(c.get(c.modelName).toString(), QString("gpt-3.5-turbo"));
        QVERIFY(InfoBar::barsOn(w.get(), InfoBarPosition::TopRight).isEmpty());
    }

    // A change made outside the card updates its text and raises one success bar, the same one
    // that makes the second bar in save().
    void followsItsItem()
    {
        auto w = card(&c.modelName);
        c.set(c.modelName, QStringLiteral("set elsewhere"));
        QCOMPARE(w->lineEdit->text(), QString("set elsewhere"));
        QCOMPARE(bars(w.get(), InfoBarIcon::Success).size(), 1);
    }

    void maskedCardShowsMaskCharacters()
    {
        auto w = card(&c.appKey, true);
        QCOMPARE(w->lineEdit->echoMode(), QLineEdit::Password);
        QCOMPARE(w->lineEdit->text(), QString("Your APP_KEY"));
        QVERIFY(!w->lineEdit->displayText().contains("APP"));
        // One mask character stands for each typed one, 12 for the default text, while text()
        // still returns the real value.
        QCOMPARE(w->lineEdit->displayText().size(), QString("Your APP_KEY").size());
        w->lineEdit->setText(QStringLiteral("real-key-123"));
        QTest::mouseClick(w->button, Qt::LeftButton);
        QCOMPARE(c.get(c.appKey).toString(), QString("real-key-123"));
        // The key is also checked in the credential store, under the item's own key name.
        QCOMPARE(shelltest::credentials().entries().value(c.appKey.key()), QString("real-key-123"));
        QVERIFY(!w->lineEdit->displayText().contains("real"));
        for (InfoBar *b : bars(w.get(), InfoBarIcon::Success))
            QVERIFY(!b->content().contains("real"));
    }

    void unreachableCredentialStoreIsReportedNotConfirmed()
    {
        auto w = card(&c.appKey, true);
        QSignalSpy saved(w.get(), &PushEditSettingCard::valueChanged);
        // Switched off only after the card is built, so the save is the step that meets the
        // unreachable store.
        shelltest::credentials().set_reachable(false);
        w->lineEdit->setText(QStringLiteral("new-key"));
        QTest::mouseClick(w->button, Qt::LeftButton);

        QVERIFY(bars(w.get(), InfoBarIcon::Success).isEmpty());
        const auto errors = bars(w.get(), InfoBarIcon::Error);
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors.at(0)->content(), c.credential_problem());
        QVERIFY(!errors.at(0)->content().contains("new-key"));
        // The typed key stays in the line edit after the failure, so the user can try again
        // without typing it anew.
        QCOMPARE(w->lineEdit->text(), QString("new-key"));
        QCOMPARE(saved.count(), 0);
    }

    void unwritableSettingsFileIsReportedNotConfirmed()
    {
        // The settings file's folder cannot be made: a plain file stands in its place.
        const QString before = c.filePath();
        QTemporaryDir dir;
        QFile blocker(dir.filePath("config"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // "config" is a plain file here, so no folder of that name can be made and the next save
        // has to fail.
        c.load_file(dir.filePath("config/config.json"));

        auto w = card(&c.modelName);
        QSignalSpy saved(w.get(), &PushEditSettingCard::valueChanged);
        w->lineEdit->setText(QStringLiteral("kept as typed"));
        QTest::mouseClick(w->button, Qt::LeftButton);
        // Everything is collected before the old file is loaded again and checked only afterwards.
        // A failed check returns from the function at once, which would leave the settings on a
        // path in the temporary folder for later tests. The reload may also set the item, and the
        // card would follow it.
        const auto errors = bars(w.get(), InfoBarIcon::Error);
        const auto successes = bars(w.get(), InfoBarIcon::Success);
        const QString text = w->lineEdit->text();
        c.load_file(before);

        QVERIFY(successes.isEmpty());
        QCOMPARE(errors.size(), 1);
        // Only the fixed start of the message is compared; what follows it is left open.
        QVERIFY(errors.at(0)->content().startsWith("保存配置失败"));
        QCOMPARE(text, QString("kept as typed"));
        QCOMPARE(saved.count(), 0);
    }
};

SHELL_TEST(InputSettingCardTest);
#include "input_setting_card_test.moc"
