// Theme state, per-theme style sheets and the icon set.
#include "kit/icons/icon.h"
#include "kit/style/style_sheet.h"
#include "kit/theme/theme_manager.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

using namespace qm::kit;

namespace {

// A sheet read from two files in a temporary folder.
class FileSheet : public StyleSheetBase
{
public:
    explicit FileSheet(QString dir) : m_dir(std::move(dir)) {}
    // Auto goes through themeFolder(), which answers with the theme in force, so one sheet object
    // reads light.qss or dark.qss as the theme changes.
    QString path(Theme theme = Theme::Auto) const override
    {
        return m_dir + QLatin1Char('/') + themeFolder(theme) + QStringLiteral(".qss");
    }

private:
    QString m_dir;
};

// A failed QVERIFY records the failure but returns only from this helper; the calling test runs
// on. The file is closed when f goes out of scope, so its data is on disk before a sheet reads it.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

// Fraction of opaque pixels whose colour is near the given one.
double shareNear(const QImage &img, const QColor &c)
{
    int opaque = 0, near = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor p = img.pixelColor(x, y);
            // Soft edges and the empty ground are left out, as their colour says little about the
            // drawing.
            if (p.alpha() < 200)
                continue;
            ++opaque;
            // A channel may be off by up to 39: against white, 216 still counts and 215 does not.
            if (std::abs(p.red() - c.red()) < 40 && std::abs(p.green() - c.green()) < 40
                && std::abs(p.blue() - c.blue()) < 40)
                ++near;
        }
    // An image without opaque pixels gives 0 instead of a division by zero, so a blank icon fails
    // the checks for more than 0.9.
    return opaque ? double(near) / opaque : 0.0;
}

} // namespace

class ThemeTest : public QObject
{
    Q_OBJECT
private slots:
    // Theme, accent and probe are process-wide, so they are reset before each test. The probe goes
    // first: the one set in the next test refers to a local variable that is gone once that test
    // has ended.
    void init()
    {
        ThemeManager::instance().setSystemDarkProbe({});
        setTheme(Theme::Light);
        setThemeColor(ThemeManager::defaultAccent());
    }

    void modeResolvesAndSignalsOnlyRealChanges()
    {
        QSignalSpy spy(&ThemeManager::instance(), &ThemeManager::themeChanged);
        bool systemDark = true;
        ThemeManager::instance().setSystemDarkProbe([&] { return systemDark; });
        QCOMPARE(spy.count(), 0); // still Light: the probe only matters for Auto

        setTheme(Theme::Auto);
        // The mode keeps what was asked for while resolved() gives the outcome, and the signal
        // carries the outcome.
        QCOMPARE(ThemeManager::instance().mode(), Theme::Auto);
        QCOMPARE(ThemeManager::instance().resolved(), Theme::Dark);
        QVERIFY(isDarkTheme());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.last().at(0).value<Theme>(), Theme::Dark);

        setTheme(Theme::Dark); // resolved theme unchanged
        QCOMPARE(spy.count(), 1);

        setTheme(Theme::Light);
        QCOMPARE(spy.count(), 2);
        QCOMPARE(themeFolder(Theme::Auto), QStringLiteral("light"));

        // Changing the variable signals nothing by itself; the probe is asked when Auto is set
        // below.
        systemDark = false;
        setTheme(Theme::Auto);
        QCOMPARE(spy.count(), 2); // the system is light too
        QCOMPARE(themeFolder(Theme::Auto), QStringLiteral("light"));
        QCOMPARE(themeFolder(Theme::Dark), QStringLiteral("dark"));
    }

    void accentChangesOnlyForValidNewColours()
    {
        QSignalSpy spy(&ThemeManager::instance(), &ThemeManager::accentChanged);
        setThemeColor(QColor(10, 200, 30));
        setThemeColor(QColor(10, 200, 30));
        setThemeColor(QColor());
        // Only the first call counts: the second repeats the colour and the third passes an
        // invalid one, which must also leave the stored accent alone.
        QCOMPARE(spy.count(), 1);
        QCOMPARE(themeColor(), QColor(10, 200, 30));
    }

    void accentPlaceholdersAreReplacedLongestFirst()
    {
        // "--Accent" is the beginning of the other three names. Replaced first, it would turn
        // --AccentText into #102030Text, which the check for leftovers would miss but the one for
        // d catches.
        const QString out = substituteAccent(
            QStringLiteral("a{color:--Accent;} b{color:--AccentHover;} c{color:--AccentPressed;} d{color:--AccentText;}"),
            QColor(0x10, 0x20, 0x30), Theme::Light);
        QVERIFY(!out.contains(QStringLiteral("--Accent")));
        QVERIFY(out.contains(QStringLiteral("a{color:#102030;}")));
        QVERIFY(out.contains(QStringLiteral("d{color:#ffffff;}")));
    }

    void appliedSheetFollowsThemeAndAccent()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("light.qss"), "QWidget{color:black;background:--Accent;}");
        writeFile(dir.filePath("dark.qss"), "QWidget{color:white;background:--Accent;}");
        FileSheet sheet(dir.path());
        QCOMPARE(sheet.path(Theme::Dark), dir.filePath("dark.qss"));

        auto *w = new QWidget;
        sheet.apply(w);
        QVERIFY(w->styleSheet().contains(QStringLiteral("color:black")));
        // No second apply(): the registry has to load the dark file and set it on the widget.
        setTheme(Theme::Dark);
        QVERIFY(w->styleSheet().contains(QStringLiteral("color:white")));
        setThemeColor(QColor(0, 0, 255));
        // The expected colour is computed and not written out, since the substitution depends on
        // the theme as well as on the accent.
        QVERIFY(w->styleSheet().contains(substituteAccent(QStringLiteral("--Accent"), QColor(0, 0, 255), Theme::Dark)));

        // Compared as a difference, because other widgets may be tracked too.
        const int tracked = StyleManager::instance().trackedCount();
        delete w; // a destroyed widget leaves the registry and is never touched again
        QCOMPARE(StyleManager::instance().trackedCount(), tracked - 1);
        // Restyles the tracked widgets once more; one deleted but still registered would be
        // touched here.
        setTheme(Theme::Light);
    }

    void kitSheetsExistForBothThemes()
    {
        for (const QString &name : KitStyleSheet::names()) {
            for (Theme t : {Theme::Light, Theme::Dark}) {
                const QString p = KitStyleSheet(name).path(t);
                QVERIFY2(QFile::exists(p), qPrintable(p));
            }
        }
        StyleManager::ensureInstalled();
        // Qt style sheets write the :: of a namespace as --, so this is the selector for
        // qm::kit::TitleBar.
        QVERIFY(qApp->styleSheet().contains(QStringLiteral("qm--kit--TitleBar")));
        setTheme(Theme::Dark);
        QCOMPARE(qApp->palette().color(QPalette::Window), QColor(32, 32, 32));
        setTheme(Theme::Light);
        QCOMPARE(qApp->palette().color(QPalette::Window), QColor(243, 243, 243));
    }

    void everyIconRendersInBothVariants()
    {
        QSet<QString> names;
        for (Icon i : allIcons()) {
            const QString name = iconName(i);
            QVERIFY2(!name.isEmpty(), "icon without a drawing");
            // Two icons sharing a name would share a drawing, so a copied table entry shows up
            // here.
            QVERIFY2(!names.contains(name), qPrintable(name));
            names.insert(name);
            QVERIFY2(QFile::exists(iconPath(i)), qPrintable(iconPath(i)));
            for (Theme t : {Theme::Light, Theme::Dark}) {
                const QImage img = icon(i, t).pixmap(32, 32).toImage();
                QVERIFY2(shareNear(img, iconColor(t)) > 0.9, qPrintable(name));
            }
        }
    }

    void followingIconRepaintsInTheNewTheme()
    {
        const QIcon follow = icon(Icon::Setting);
        QVERIFY(shareNear(follow.pixmap(32, 32).toImage(), iconColor(Theme::Light)) > 0.9);
        setTheme(Theme::Dark);
        // The same QIcon object is asked again, so it must draw for the current theme and not hand
        // back the pixmap made under Light.
        QVERIFY(shareNear(follow.pixmap(32, 32).toImage(), QColor(Qt::white)) > 0.9);
        setTheme(Theme::Light);
    }

    void iconSourceTakesEveryForm()
    {
        IconSource kit(Icon::Brush);
        QVERIFY(kit.isKitIcon());
        QVERIFY(!kit.toQIcon().isNull());
        IconSource path(iconPath(Icon::Brush));
        // The same drawing given as a file path counts as a plain file, not as a kit icon.
        QVERIFY(!path.isKitIcon());
        QVERIFY(!path.toQIcon().pixmap(16, 16).isNull());
        QVERIFY(IconSource().isNull());
    }
};

QTEST_MAIN(ThemeTest)
#include "theme_test.moc"
