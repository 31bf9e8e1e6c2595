// The built-in resource tree: pictures of the right size and format, the same seven
// style sheets for each theme and nothing else, and the high-DPI set-up per zoom value.
#include "test_registry.h"

#include "app/style_sheet.h"
#include "kit/theme/theme_manager.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QWidget>

// Reads the compiled-in resources back through Qt's file classes and compares them with fixed
// lists, so that a missing, additional or empty entry fails. The style sheet test also switches
// the theme and the probe for the system's dark mode, which the whole process shares, and sets
// both back at its end. The high-DPI test starts a helper program for each zoom value and compares
// the lines it prints, because such settings have to be made before the QApplication exists and
// this process already has one.
class ResourcesTest : public QObject
{
    Q_OBJECT
private slots:
    void pictures_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("alpha");
        QTest::newRow("logo") << ":/images/logo.png" << QByteArray("png") << QSize(180, 180) << true;
        QTest::newRow("avatar") << ":/images/morvane.jpg" << QByteArray("jpeg") << QSize(350, 350) << false;
    }
    void pictures()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, format);
        QFETCH(QSize, size);
        QFETCH(bool, alpha);
        QImageReader reader(path);
        // The reader checks the content and not just the file's suffix, so a JPEG renamed to .png
        // would be reported as jpeg.
        QCOMPARE(reader.format(), format);
        const QImage img = reader.read();
        QVERIFY2(!img.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(img.size(), size);
        QCOMPARE(img.hasAlphaChannel(), alpha);
        if (format == "png") {
            // 8 bits per channel: colour type 6 (RGBA), bit depth 8 in the IHDR chunk.
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            // 26 bytes reach just far enough: 8 of signature, 4 of chunk length, 4 of chunk type,
            // then width and height with 4 each make 24, so the bit depth is at 24 and the colour
            // type at 25.
            const QByteArray head = f.read(26);
            QCOMPARE(int(head.at(24)), 8);
            QCOMPARE(int(head.at(25)), 6);
        } else {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray head = f.read(11);
            // Start of image (FF D8), then the APP0 marker (FF E0). Two bytes of length follow, so
            // the JFIF identifier begins at offset 6.
            QVERIFY(head.startsWith("\xFF\xD8\xFF\xE0"));
            QCOMPARE(head.mid(6, 4), QByteArray("JFIF"));
            QVERIFY(!img.isGrayscale());
        }
    }

    void sameSevenSheetsPerTheme()
    {
        // Kept in alphabetical order, because the folder listing below is sorted by name and
        // compared as a whole. A new sheet has to be entered at its sorted place.
        const QStringList expected = {"file_browser.qss", "link_card.qss", "main_window.qss",
                                      "navigation_view_interface.qss", "setting_interface.qss",
                                      "view_interface.qss", "work_interface.qss"};
        QCOMPARE(QDir(":/qss").entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
                 QStringList({"dark", "light"}));
        for (const char *theme : {"light", "dark"}) {
            const QString dir = QStringLiteral(":/qss/") + theme;
            QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name), expected);
            for (const QString &name : expected) {
                QFile f(dir + "/" + name);
                QVERIFY(f.open(QIODevice::ReadOnly));
                // An empty file opens without an error, so the size is checked as well.
                QVERIFY2(f.size() > 0, qPrintable(f.fileName()));
            }
        }
    }

    void styleSheetPaths()
    {
        using qm::StyleSheet;
        using qm::kit::Theme;
        // One member for each of the seven sheets. With two themes that makes 14 paths that must
        // exist.
        const QList<const StyleSheet *> members = {&StyleSheet::LINK_CARD,         &StyleSheet::FILE_BROWSER,
                                                   &StyleSheet::MAIN_WINDOW,       &StyleSheet::WORK_INTERFACE,
                                                   &StyleSheet::VIEW_INTERFACE,    &StyleSheet::SETTING_INTERFACE,
                                                   &StyleSheet::NAVIGATION_VIEW_INTERFACE};
        for (const StyleSheet *m : members)
            for (Theme t : {Theme::Light, Theme::Dark})
                QVERIFY2(QFile::exists(m->path(t)), qPrintable(m->path(t)));

        qm::kit::setTheme(Theme::Dark);
        QCOMPARE(StyleSheet::WORK_INTERFACE.path(), QString(":/qss/dark/work_interface.qss"));
        // A theme passed in wins over the current one: the light path is returned although dark is
        // set.
        QCOMPARE(StyleSheet::MAIN_WINDOW.path(Theme::Light), QString(":/qss/light/main_window.qss"));
        // Following the system resolves to one of the two folders, never an automatic one.
        qm::kit::ThemeManager::instance().setSystemDarkProbe([] { return true; });
        // The probe is replaced before the mode becomes automatic, so the result does not depend
        // on the machine's own setting.
        qm::kit::setTheme(Theme::Auto);
        QCOMPARE(StyleSheet::MAIN_WINDOW.path(), QString(":/qss/dark/main_window.qss"));
        qm::kit::ThemeManager::instance().setSystemDarkProbe([] { return false; });
        // There is no setTheme() call in between, so the path has to follow the new answer of the
        // probe by itself.
        QCOMPARE(StyleSheet::MAIN_WINDOW.path(), QString(":/qss/light/main_window.qss"));

        // A widget styled through a member follows a change of theme.
        QWidget widget;
        qm::kit::setTheme(Theme::Light);
        StyleSheet::SETTING_INTERFACE.apply(&widget);
        QVERIFY(widget.styleSheet().contains("QLabel#settingLabel"));
        // This text is in the dark sheet only, which makes it the mark for the theme in use.
        QVERIFY(!widget.styleSheet().contains("color: white"));
        qm::kit::setTheme(Theme::Dark);
        QVERIFY(widget.styleSheet().contains("color: white"));
        qm::kit::setTheme(Theme::Light);
        // An empty function takes the test's probe away again, as the manager lives on for the
        // test objects that run later.
        qm::kit::ThemeManager::instance().setSystemDarkProbe({});
    }

    void highDpiSetUp_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("expected");
        const QStringList autoLines = {"QT_ENABLE_HIGHDPI_SCALING=<unset>", "QT_SCALE_FACTOR=<unset>",
                                       "scaling=1", "pixmaps=1", "passthrough=1"};
        QTest::newRow("Auto") << "Auto" << autoLines;
        // A fixed zoom, 1 included, switches Qt's own scaling off and sets the factor instead:
        // "1.5" gives QT_SCALE_FACTOR=1.5.
        for (const char *n : {"1", "1.25", "1.5", "1.75", "2"}) {
            QTest::newRow(n) << n
                             << QStringList{"QT_ENABLE_HIGHDPI_SCALING=0", QStringLiteral("QT_SCALE_FACTOR=") + n,
                                            "scaling=0", "pixmaps=1", "passthrough=0"};
        }
    }
    void highDpiSetUp()
    {
        QFETCH(QString, value);
        QFETCH(QStringList, expected);
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Values from the tester's own shell would be inherited by the helper and, for "Auto",
        // show up where <unset> is expected.
        env.remove("QT_ENABLE_HIGHDPI_SCALING");
        env.remove("QT_SCALE_FACTOR");
        env.remove("QT_AUTO_SCREEN_SCALE_FACTOR");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        probe.setProcessEnvironment(env);
        probe.start(QStringLiteral(QM_DPI_PROBE), {value});
        QVERIFY(probe.waitForFinished(30000));
        QCOMPARE(probe.exitCode(), 0);
        const QStringList lines = QString::fromLatin1(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        // The order of the lines counts too, since the lists are compared as a whole.
        QCOMPARE(lines, expected);
    }
};

SHELL_TEST(ResourcesTest);
#include "resources_test.moc"
