// Build-time converter: turns the glossary's JSON source into the binary image that is
// linked into the program. Usage: qm_glossary_image terms.json glossary.img
// A malformed source stops the build with the reason.
// qm_glossary_image --check glossary.img: checks an image file as a whole, offsets, indices
// and links included; the build runs it on the image it links in, which the program itself
// then checks only by its header.
#include "common/error.h"
#include "common/glossary/glossary_json.h"
#include "common/glossary/image.h"
#include "common/glossary/image_builder.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s terms.json glossary.img | --check glossary.img\n", argv[0]);
        return 2;
    }
    const QString in = QString::fromLocal8Bit(argv[1]);
    const QString out = QString::fromLocal8Bit(argv[2]);
    if (in == QLatin1String("--check")) {
        try {
            QFile image(out);
            if (!image.open(QIODevice::ReadOnly))
                throw qm::Error(QStringLiteral("无法读取术语库映像 %1：%2").arg(out, image.errorString()));
            qm::glossary::Image::open(image.readAll());
            return 0;
        } catch (const qm::Error &e) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(out), e.message().toUtf8().constData());
            return 1;
        }
    }
    try {
        QFile source(in);
        if (!source.open(QIODevice::ReadOnly))
            throw qm::Error(QStringLiteral("无法读取术语库文件 %1：%2").arg(in, source.errorString()));
        const std::vector<qm::glossary::Entry> entries = qm::glossary::parse_glossary_json(source.readAll());
        const QByteArray image = qm::glossary::build_image(entries);
        // Read it back with the program's own checks before it is linked in.
        const auto checked = qm::glossary::Image::open(image);

        QSaveFile target(out);
        if (!target.open(QIODevice::WriteOnly) || target.write(image) != image.size() || !target.commit())
            throw qm::Error(QStringLiteral("无法写入 %1：%2").arg(out, target.errorString()));
        std::printf("glossary image: %u entries, %u renderings, %u matcher keys, %u nodes, %lld bytes\n",
                    checked->entries(), checked->renderings(), checked->matches(), checked->nodes(),
                    static_cast<long long>(image.size()));
        return 0;
    } catch (const qm::Error &e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(in), e.message().toUtf8().constData());
        return 1;
    }
}
