// Qt's Chinese catalogue: installed at start-up, it turns Qt's own dialogs Chinese (the
// standard buttons, the file chooser); without it nothing changes. Skips where the Debian
// package qttranslations5-l10n is not installed.
#include "test_registry.h"

#include "app/qt_catalogue.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

namespace {

QString cancelText()
{
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text() + '|' + box.button(QDialogButtonBox::Ok)->text();
}

} // namespace

class QtCatalogueTest : public QObject
{
    Q_OBJECT
private slots:
    void qtDialogsSpeakChinese()
    {
        const QString folder = QLibraryInfo::location(QLibraryInfo::TranslationsPath);
        if (!QFile::exists(folder + "/qtbase_zh_CN.qm"))
            QSKIP("Qt's Chinese catalogue (qttranslations5-l10n) is not installed");
        QCOMPARE(cancelText(), QStringLiteral("Cancel|OK"));
        QTranslator *translator = qm::install_qt_chinese(*QCoreApplication::instance());
        QVERIFY(translator);
        QCOMPARE(translator->parent(), QCoreApplication::instance());
        const QString buttons = cancelText();
        const QString known = QCoreApplication::translate("QPlatformTheme", "Cancel");
        // The folder chooser, as Qt draws it where the platform has no dialog of its own.
        QFileDialog chooser(nullptr, QString(), QDir::tempPath());
        chooser.setOption(QFileDialog::DontUseNativeDialog);
        chooser.setFileMode(QFileDialog::Directory);
        QStringList labels;
        for (QLabel *label : chooser.findChildren<QLabel *>())
            labels << label->text();
        QCoreApplication::removeTranslator(translator);
        delete translator;

        QCOMPARE(buttons, QStringLiteral("取消|确定"));
        QCOMPARE(known, QStringLiteral("取消"));
        QVERIFY2(labels.contains(QStringLiteral("查找范围：")), qPrintable(labels.join(',')));
        QCOMPARE(cancelText(), QStringLiteral("Cancel|OK"));
    }

    void aFolderWithoutTheCatalogueChangesNothing()
    {
        QTemporaryDir empty;
        QVERIFY(!qm::install_qt_chinese(*QCoreApplication::instance(), empty.path()));
        QCOMPARE(cancelText(), QStringLiteral("Cancel|OK"));
        QCOMPARE(QCoreApplication::instance()->findChildren<QTranslator *>().size(), 0);
    }
};

SHELL_TEST(QtCatalogueTest);
#include "qt_catalogue_test.moc"
