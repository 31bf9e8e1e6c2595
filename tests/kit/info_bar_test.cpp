// Info bars show their whole text however wide their host is: every line of the title and the
// content lies inside its label, every label inside the bar and the bar inside its host, also
// after the host changed its width; and bars at one edge do not cover one another.
#include "kit/widgets/info_bar.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QtTest>

using namespace qm::kit;

namespace {

// A failure as the pages show it: a sentence, two long paths and an instruction.
QString failure_text(int length)
{
    QString text = QStringLiteral("两个任务文件的输出位置相同：");
    for (int i = 0; text.size() < length; ++i)
        text += QStringLiteral("/home/player/.minecraft/config/ftbquests/quests/chapters/chapter_%1.snbt 与 ").arg(i);
    return text + QStringLiteral("请移除其中一个后重试");
}

QString lines_text(int lines)
{
    QStringList out;
    for (int i = 0; i < lines; ++i)
        out << QStringLiteral("/home/player/.minecraft/mods/broken-mod-%1.jar：无法打开压缩包：不是 zip 压缩包").arg(i);
    return out.join(u'\n');
}

// Whether the label paints all of its text inside itself.
QString cut(const QLabel *label)
{
    if (label->isHidden() || label->text().isEmpty())
        return QString();
    const QRect room = label->contentsRect();
    int flags = int(label->alignment());
    if (label->wordWrap())
        flags |= Qt::TextWordWrap;
    const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, room.width(), 100000), flags, label->text());
    if (needed.height() > room.height() || needed.width() > room.width())
        return QStringLiteral("%1 needs %2x%3, has %4x%5")
            .arg(label->objectName())
            .arg(needed.width())
            .arg(needed.height())
            .arg(room.width())
            .arg(room.height());
    return QString();
}

} // namespace

class InfoBarTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { InfoBar::setFadeDuration(0); }

    void wholeTextAtEveryWidth_data()
    {
        QTest::addColumn<int>("width");       // the host's width when the bar comes
        QTest::addColumn<int>("laterWidth");  // its width afterwards (0: unchanged)
        QTest::addColumn<QString>("content");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("position");

        const int h = int(Qt::Horizontal);
        const int v = int(Qt::Vertical);
        const int topRight = int(InfoBarPosition::TopRight);
        const int top = int(InfoBarPosition::Top);
        for (int width : {360, 800, 1366, 1390, 1920}) {
            for (int length : {12, 150, 420}) {
                const QString text = length == 12 ? QStringLiteral("无法写入压缩包：磁盘已满") : failure_text(length);
                QTest::addRow("%d px, %d chars", width, length) << width << 0 << text << h << topRight;
            }
            QTest::addRow("%d px, eleven lines", width) << width << 0 << lines_text(11) << v << top;
        }
        QTest::newRow("narrowed") << 1920 << 700 << failure_text(420) << h << topRight;
        QTest::newRow("widened") << 700 << 1920 << failure_text(420) << h << topRight;
        QTest::newRow("lines, narrowed") << 1920 << 500 << lines_text(11) << v << top;
    }

    void wholeTextAtEveryWidth()
    {
        QFETCH(int, width);
        QFETCH(int, laterWidth);
        QFETCH(QString, content);
        QFETCH(int, orientation);
        QFETCH(int, position);

        QWidget host;
        host.resize(width, 1000);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        InfoBar *bar = InfoBar::create(InfoBarIcon::Error, QStringLiteral("提取失败"), content,
                                       Qt::Orientation(orientation), true, -1, InfoBarPosition(position), &host);
        if (laterWidth > 0)
            host.resize(laterWidth, 1000);
        QApplication::processEvents();

        QVERIFY2(host.rect().contains(bar->geometry()),
                 qPrintable(QStringLiteral("bar %1,%2 %3x%4 in a host %5 wide")
                                .arg(bar->x())
                                .arg(bar->y())
                                .arg(bar->width())
                                .arg(bar->height())
                                .arg(host.width())));
        for (const QLabel *label : {bar->titleLabel(), bar->contentLabel()}) {
            QVERIFY2(bar->rect().contains(label->geometry()), qPrintable(label->objectName()));
            const QString problem = cut(label);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
        // A short text keeps its one line; a long one uses the width it has.
        if (bar->contentLabel()->wordWrap())
            QVERIFY(bar->width() >= host.width() - 48 - 1);
    }

    // Bars of different positions at one edge never cover each other: a newer one stands
    // clear of the older ones, which keep their place, and moves up when they go.
    void positionsAtOneEdgeDoNotOverlap_data()
    {
        QTest::addColumn<int>("older");
        QTest::addColumn<int>("newer");
        QTest::addRow("top, then top right") << int(InfoBarPosition::Top) << int(InfoBarPosition::TopRight);
        QTest::addRow("top right, then top") << int(InfoBarPosition::TopRight) << int(InfoBarPosition::Top);
        QTest::addRow("top left, then top") << int(InfoBarPosition::TopLeft) << int(InfoBarPosition::Top);
        QTest::addRow("bottom, then bottom right") << int(InfoBarPosition::Bottom) << int(InfoBarPosition::BottomRight);
    }
    void positionsAtOneEdgeDoNotOverlap()
    {
        QFETCH(int, older);
        QFETCH(int, newer);
        QWidget host;
        host.resize(1366, 768);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        InfoBar *first = InfoBar::create(InfoBarIcon::Warning, QStringLiteral("部分文件已跳过"), lines_text(11),
                                         Qt::Vertical, true, -1, InfoBarPosition(older), &host);
        const QRect before = first->geometry();
        QPointer<InfoBar> second = InfoBar::create(InfoBarIcon::Error, QStringLiteral("提取失败"), failure_text(150),
                                                   Qt::Horizontal, true, -1, InfoBarPosition(newer), &host);
        QApplication::processEvents();
        QCOMPARE(first->geometry(), before);
        QVERIFY(!first->geometry().intersects(second->geometry()));
        QVERIFY(host.rect().contains(second->geometry()));

        first->dismiss();
        QTRY_VERIFY(InfoBar::barsOn(&host, InfoBarPosition(older)).isEmpty());
        QVERIFY(second);
        if (newer == int(InfoBarPosition::BottomRight))
            QCOMPARE(second->geometry().bottom(), host.height() - 24 - 1);
        else
            QCOMPARE(second->y(), 24);
    }
};

QTEST_MAIN(InfoBarTest)
#include "info_bar_test.moc"
