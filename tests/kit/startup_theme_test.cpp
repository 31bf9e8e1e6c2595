// A program starts in the theme and accent its configuration holds, without wiring of its own.
// (A program of its own: the theme state is process-wide and must be untouched before.)
#include "kit_test_store.h"

#include "kit/theme/theme_manager.h"
#include "kit/widgets/button.h"

#include <QApplication>
#include <QtTest>

using namespace qm::kit;

class StartupThemeTest : public QObject
{
    Q_OBJECT
private slots:
    void firstKitWidgetAdoptsTheStoredTheme()
    {
        KitTestStore store;
        store.set(store.themeMode, QVariant::fromValue(Theme::Dark));
        store.set(store.themeColor, QColor(120, 40, 200));
        // Before any kit widget exists the kit answers with the stored theme.
        QVERIFY(isDarkTheme());
        QCOMPARE(themeFolder(Theme::Auto), QStringLiteral("dark"));
        QCOMPARE(themeColor(), QColor(120, 40, 200));

        PushButton button("x");
        QVERIFY(isDarkTheme());
        QCOMPARE(themeColor(), QColor(120, 40, 200));
        QCOMPARE(qApp->palette().color(QPalette::Window), QColor(32, 32, 32));
        QVERIFY(qApp->styleSheet().contains(QStringLiteral("qm--kit--PushButton")));

        // From then on the pages drive the theme; the store is not read again.
        store.set(store.themeMode, QVariant::fromValue(Theme::Light));
        QVERIFY(isDarkTheme());
        setTheme(store.get(store.themeMode).value<Theme>());
        QVERIFY(!isDarkTheme());
    }
};

QTEST_MAIN(StartupThemeTest)
#include "startup_theme_test.moc"
