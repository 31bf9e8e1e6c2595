// Draws the program's two built-in pictures: the window / pack icon (180 x 180 PNG with
// alpha) and the navigation avatar (350 x 350 baseline JPEG). Run by hand when the art
// changes; the outputs are committed under src/resource/images.
//   qm_make_images OUTPUT_DIR
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cstdio>

namespace {

QImage drawLogo()
{
    QImage img(180, 180, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // A grass-topped block, seen from the front, with rounded corners.
    QPainterPath block;
    block.addRoundedRect(QRectF(14, 30, 136, 136), 22, 22);
    QLinearGradient dirt(0, 30, 0, 166);
    dirt.setColorAt(0, QColor(134, 96, 67));
    dirt.setColorAt(1, QColor(96, 67, 45));
    p.fillPath(block, dirt);
    p.save();
    p.setClipPath(block);
    p.fillRect(QRectF(14, 30, 136, 44), QColor(95, 159, 53));
    // Grass drips, a few pixel steps along the lower edge of the top band.
    const int drips[] = {10, 22, 6, 18, 12, 26, 8, 16};
    for (int i = 0; i < 8; ++i)
        p.fillRect(QRectF(14 + i * 17, 74, 17, drips[i]), QColor(95, 159, 53));
    // Pixel speckles on the dirt.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 56, 38));
    const QPoint specks[] = {{40, 120}, {98, 104}, {120, 140}, {62, 148}, {30, 98}, {130, 112}};
    for (const QPoint &s : specks)
        p.drawRect(QRect(s, QSize(10, 10)));
    p.restore();

    // A quill leaning over the block: the vane as two curves, then the shaft.
    QPainterPath vane;
    vane.moveTo(168, 8);
    vane.cubicTo(120, 18, 84, 60, 70, 118);
    vane.cubicTo(104, 98, 150, 60, 168, 8);
    QLinearGradient feather(70, 118, 168, 8);
    feather.setColorAt(0, QColor(230, 236, 245));
    feather.setColorAt(1, QColor(255, 255, 255));
    p.setPen(QPen(QColor(60, 70, 90), 3));
    p.setBrush(feather);
    p.drawPath(vane);
    p.setPen(QPen(QColor(60, 70, 90), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(166, 12), QPointF(58, 140));
    // The nib, dark, and a drop of ink below it.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 44, 58));
    QPainterPath nib;
    nib.moveTo(64, 128);
    nib.lineTo(50, 156);
    nib.lineTo(72, 136);
    nib.closeSubpath();
    p.drawPath(nib);
    p.setBrush(QColor(38, 120, 200));
    p.drawEllipse(QPointF(46, 166), 6, 6);
    return img;
}

QImage drawAvatar()
{
    QImage img(350, 350, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient sky(175, 140, 260);
    sky.setColorAt(0, QColor(120, 190, 235));
    sky.setColorAt(1, QColor(40, 90, 160));
    p.fillRect(img.rect(), sky);

    // A blocky face drawn on an 8 x 8 grid, each cell 30 px, centred.
    const int cell = 30, ox = 55, oy = 55;
    const char *face[8] = {
        "HHHHHHHH",
        "HHHHHHHH",
        "HSSSSSSH",
        "SSSSSSSS",
        "SWESSEWS",
        "SSSNNSSS",
        "SSMMMMSS",
        "SSSSSSSS",
    };
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            QColor col;
            switch (face[r][c]) {
            case 'H': col = QColor(70, 48, 32); break;   // hair
            case 'S': col = QColor(236, 188, 150); break; // skin
            case 'W': col = QColor(250, 250, 250); break; // eye white
            case 'E': col = QColor(60, 90, 170); break;   // iris
            case 'N': col = QColor(210, 160, 124); break; // nose shade
            case 'M': col = QColor(160, 80, 70); break;   // mouth
            }
            p.fillRect(ox + c * cell, oy + r * cell, cell, cell, col);
        }
    }
    // A thin quill tucked behind the ear, the program's sign.
    p.setPen(QPen(QColor(255, 255, 255), 10, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(300, 40), QPointF(280, 150));
    return img;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: qm_make_images OUTPUT_DIR\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const bool ok = drawLogo().save(dir + "/logo.png", "PNG")
                    && drawAvatar().save(dir + "/morvane.jpg", "JPG", 85);
    if (!ok) {
        std::fprintf(stderr, "qm_make_images: could not write the pictures\n");
        return 1;
    }
    return 0;
}
