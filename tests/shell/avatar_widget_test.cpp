// The avatar entry's painting: the picture in its circle, the handle only in the expanded
// pane, the hover tint by theme, and the pressed opacity over everything.
#include "test_registry.h"

#include "components/avatar_widget.h"
#include "kit/theme/theme_manager.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

using qm::kit::Theme;

namespace {

struct Look
{
    bool compact, hovered, pressed;
    Theme theme;
};

QImage paint(const Look &look)
{
    qm::kit::setTheme(look.theme);
    AvatarWidget w(QStringLiteral(":/images/morvane.jpg"));
    w.resize(300, 36);
    w.setCompacted(look.compact);
    if (look.hovered) {
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(&w, &enter);
    }
    if (look.pressed) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 18), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&w, &press);
    }
    QImage img(w.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    w.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img.convertToFormat(QImage::Format_ARGB32);
}

// Pixels with any ink in the handle's place, right of the circle.
int inkRightOfCircle(const QImage &img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 44; x < 150; ++x)
            if (qAlpha(img.pixel(x, y)) > 100)
                ++n;
    return n;
}

// The first nearly opaque pixel of the handle, column by column.
QRgb firstSolidInk(const QImage &img)
{
    for (int x = 44; x < 150; ++x)
        for (int y = 0; y < img.height(); ++y)
            if (qAlpha(img.pixel(x, y)) > 200)
                return img.pixel(x, y);
    return 0;
}

} // namespace

class AvatarWidgetTest : public QObject
{
    Q_OBJECT
private slots:
    void cleanupTestCase() { qm::kit::setTheme(Theme::Light); }

    void pictureIsScaledOnce()
    {
        AvatarWidget w(QStringLiteral(":/images/morvane.jpg"));
        QCOMPARE(w.avatar().size(), QSize(24, 24));
        QVERIFY(!w.isSelectable());
    }

    void looks_data()
    {
        QTest::addColumn<bool>("compact");
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<bool>("dark");
        QTest::newRow("expanded, light") << false << false << false << false;
        QTest::newRow("expanded, dark") << false << false << false << true;
        QTest::newRow("compact, hovered") << true << true << false << false;
        QTest::newRow("hovered, dark") << false << true << false << true;
        QTest::newRow("pressed while hovered") << false << true << true << false;
    }
    void looks()
    {
        QFETCH(bool, compact);
        QFETCH(bool, hovered);
        QFETCH(bool, pressed);
        QFETCH(bool, dark);
        const QImage img = paint({compact, hovered, pressed, dark ? Theme::Dark : Theme::Light});

        // The circle: centre (20, 18), 24 across, filled with the picture.
        const int opaque = pressed ? 178 : 255;
        QVERIFY(qAbs(qAlpha(img.pixel(20, 18)) - opaque) <= 2);
        // Just outside the circle only the tint, if any: alpha 10 of black or white.
        const QRgb outside = img.pixel(36, 18);
        if (hovered) {
            QVERIFY(qAbs(qAlpha(outside) - (pressed ? 7 : 10)) <= 1);
            // Premultiplied storage rounds the colour of such faint pixels; the side is what counts.
            QVERIFY(dark ? qRed(outside) > 128 : qRed(outside) < 128);
        } else {
            QCOMPARE(qAlpha(outside), 0);
        }

        // The handle only while expanded, black in the light theme and white in the dark one.
        const int ink = inkRightOfCircle(img);
        if (compact) {
            QCOMPARE(ink, 0);
        } else {
            QVERIFY(ink > 20);
            const QRgb stroke = firstSolidInk(img);
            QVERIFY(dark ? qGray(stroke) > 200 : qGray(stroke) < 60);
        }
    }
};

SHELL_TEST(AvatarWidgetTest);
#include "avatar_widget_test.moc"
