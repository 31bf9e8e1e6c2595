#include "view/work/file_browser.h"
#include <QTest>
class FileBrowserTest : public QObject { Q_OBJECT private Q_SLOTS: void builds() {} };
QTEST_MAIN(FileBrowserTest)
#include "file_browser_test.moc"
