#include "common/text/utf8.h"

#include "common/error.h"

#include <QFile>

namespace qm::text {

namespace {

[[noreturn]] void fail_at(qsizetype offset)
{
    throw qm::Error(QStringLiteral("文本不是有效的 UTF-8 编码：第 %1 字节处有无效字节").arg(offset));
}

inline bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

} // namespace

QString decode_utf8_strict(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    QString out(n, Qt::Uninitialized); // never more UTF-16 units than bytes
    QChar *dst = out.data();
    qsizetype i = 0;
    while (i < n) {
        unsigned char c = p[i];
        if (c < 0x80) {
            *dst++ = QChar(c);
            ++i;
            continue;
        }
        char32_t cp;
        int len;
        char32_t min;
        if (c >= 0xC2 && c <= 0xDF) {
            cp = c & 0x1F; len = 2; min = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            cp = c & 0x0F; len = 3; min = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            cp = c & 0x07; len = 4; min = 0x10000;
        } else {
            fail_at(i);
        }
        if (i + len > n)
            fail_at(i);
        for (int k = 1; k < len; ++k) {
            unsigned char cc = p[i + k];
            if (!is_continuation(cc))
                fail_at(i);
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            fail_at(i);
        if (cp >= 0x10000) {
            *dst++ = QChar(QChar::highSurrogate(cp));
            *dst++ = QChar(QChar::lowSurrogate(cp));
        } else {
            *dst++ = QChar(char16_t(cp));
        }
        i += len;
    }
    out.truncate(dst - out.constData());
    return out;
}

QByteArray read_file_bytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw qm::Error(QStringLiteral("无法打开文件 %1：%2").arg(path, file.errorString()));
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw qm::Error(QStringLiteral("无法读取文件 %1：%2").arg(path, file.errorString()));
    return bytes;
}

QString read_text_file(const QString &path)
{
    const QByteArray bytes = read_file_bytes(path);
    try {
        return decode_utf8_strict(bytes);
    } catch (const qm::Error &e) {
        throw qm::Error(QStringLiteral("%1：%2").arg(path, e.message()));
    }
}

} // namespace qm::text
