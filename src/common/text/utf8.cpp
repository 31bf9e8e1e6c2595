#include "common/text/utf8.h"

#include "common/error.h"

#include <QFile>
#include <cstdint>
#include <cstring>

namespace qm::text {

namespace {

[[noreturn]] void fail_at(qsizetype offset)
{
    throw qm::Error(QStringLiteral("文本不是有效的 UTF-8 编码：第 %1 字节处有无效字节").arg(offset));
}

inline bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

} // namespace

QString decode_utf8_trusted(const char *data, qsizetype n)
{
    // Qt's decoder drops a leading byte-order mark; put every leading mark back as U+FEFF.
    qsizetype marks = 0;
    while (n - 3 * marks >= 3 && std::memcmp(data + 3 * marks, "\xEF\xBB\xBF", 3) == 0)
        ++marks;
    const QString rest = QString::fromUtf8(data + 3 * marks, static_cast<int>(n - 3 * marks));
    return marks ? QString(marks, QChar(0xFEFF)) + rest : rest;
}

QString decode_utf8_strict(const QByteArray &bytes)
{
    check_utf8_strict(bytes.constData(), bytes.size());
    return decode_utf8_trusted(bytes.constData(), bytes.size());
}

void check_utf8_strict(const char *data, qsizetype n)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    qsizetype i = 0;
    while (i < n) {
        // Eight ASCII bytes at a time: the common case of language files.
        while (i + 8 <= n) {
            std::uint64_t w;
            std::memcpy(&w, p + i, 8);
            if (w & 0x8080808080808080ull)
                break;
            i += 8;
        }
        if (i >= n)
            break;
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int len;
        char32_t cp, min;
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
            if (!is_continuation(p[i + k]))
                fail_at(i);
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            fail_at(i);
        i += len;
    }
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
