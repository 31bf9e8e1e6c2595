/*
 * Validates and decodes UTF-8, and reads whole files as bytes or as text. Strict decoding makes
 * two passes: find_invalid_utf8 looks for a bad sequence, which becomes an exception, and then the
 * fast decoder runs on bytes that passed. The decoder still checks each sequence and gives the
 * whole input to Qt when one does not fit, so bad input gives replacement characters there instead
 * of an error.
 */
#include "common/text/utf8.h"

#include "common/error.h"
#include "common/text/file_error.h"

#include "common/text/regular_file.h"

#include <QFile>
#include <cstdint>
#include <cstring>
#include <limits>

namespace qm::text {

namespace {

// Positions in messages count from 1: the first byte of a file is its byte 1.
[[noreturn]] void fail_at(qsizetype offset)
{
    throw qm::Error(QStringLiteral("文本不是有效的 UTF-8 编码：第 %1 字节处有无效字节").arg(offset + 1));
}

inline bool is_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }

} // namespace

namespace {

QString decode_with_qt(const char *data, qsizetype n)
{
    // Qt's decoder drops a leading byte-order mark; put every leading mark back as U+FEFF.
    qsizetype marks = 0;
    // The bytes EF BB BF EF BB BF 41 give two marks and the rest "A". The length test comes first
    // so that memcmp stays inside the data.
    while (n - 3 * marks >= 3 && std::memcmp(data + 3 * marks, "\xEF\xBB\xBF", 3) == 0)
        ++marks;
    const QString rest = QString::fromUtf8(data + 3 * marks, static_cast<int>(n - 3 * marks));
    return marks ? QString(marks, QChar(0xFEFF)) + rest : rest;
}

} // namespace

QString decode_utf8_trusted(const char *data, qsizetype n)
{
    // Rows are built from hundreds of thousands of short strings: decoding them here, into a
    // string sized once, costs a fraction of Qt's general decoder. No UTF-8 sequence gives more
    // UTF-16 units than it has bytes, so n units are always enough.
    if (n <= 0 || n > std::numeric_limits<int>::max())
        return decode_with_qt(data, n);
    QString out(static_cast<int>(n), Qt::Uninitialized);
    char16_t *const begin = reinterpret_cast<char16_t *>(out.data());
    char16_t *d = begin;
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    const auto *const end = p + n;
    while (p != end) {
        while (end - p >= 8) {
            std::uint64_t w;
            std::memcpy(&w, p, 8);
            // The mask picks the top bit of all eight bytes, so the byte order of the machine does
            // not matter. The word is loaded with memcpy because p may be unaligned.
            if (w & 0x8080808080808080ull)
                break;
            for (int k = 0; k < 8; ++k)
                d[k] = p[k];
            p += 8;
            d += 8;
        }
        // The block loop can stop exactly at the end, where reading *p would go out of bounds.
        if (p == end)
            break;
        const unsigned c = *p;
        if (c < 0x80) {
            *d++ = static_cast<char16_t>(c);
            ++p;
            continue;
        }
        if (c >= 0xC2 && c <= 0xDF && end - p >= 2 && is_continuation(p[1])) {
            *d++ = static_cast<char16_t>(((c & 0x1F) << 6) | (p[1] & 0x3F));
            p += 2;
            continue;
        }
        if (c >= 0xE0 && c <= 0xEF && end - p >= 3 && is_continuation(p[1]) && is_continuation(p[2])) {
            const char32_t cp = ((c & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F);
            // Overlong forms and surrogates fail here and drop to the fallback, which starts over
            // from the first byte. E4 B8 AD passes as 0x4E2D.
            if (cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF)) {
                *d++ = static_cast<char16_t>(cp);
                p += 3;
                continue;
            }
        } else if (c >= 0xF0 && c <= 0xF4 && end - p >= 4 && is_continuation(p[1]) && is_continuation(p[2])
                   && is_continuation(p[3])) {
            const char32_t cp = ((c & 0x07) << 18) | ((p[1] & 0x3F) << 12) | ((p[2] & 0x3F) << 6) | (p[3] & 0x3F);
            // F0 9F 98 80 gives 0x1F600; less 0x10000 that is 0xF600, whose upper and lower ten
            // bits make the pair D83D DE00.
            if (cp >= 0x10000 && cp <= 0x10FFFF) {
                *d++ = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
                *d++ = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
                p += 4;
                continue;
            }
        }
        // Not UTF-8 after all: Qt's decoder and its replacement characters.
        return decode_with_qt(data, n);
    }
    // The string had one unit per byte; three bytes of a Chinese character fill only one, so the
    // unwritten tail is cut off.
    out.resize(static_cast<int>(d - begin));
    return out;
}

QString decode_utf8_strict(const QByteArray &bytes)
{
    // This must come before decoding, as the decoder would replace bad bytes and not throw.
    check_utf8_strict(bytes.constData(), bytes.size());
    return decode_utf8_trusted(bytes.constData(), bytes.size());
}

qsizetype find_invalid_utf8(const char *data, qsizetype n)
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
        // min is the smallest value that needs len bytes, which exposes overlong forms: E0 80 80
        // decodes to 0, below 0x800.
        int len;
        char32_t cp, min;
        if (c >= 0xC2 && c <= 0xDF) {
            cp = c & 0x1F; len = 2; min = 0x80;
        } else if (c >= 0xE0 && c <= 0xEF) {
            cp = c & 0x0F; len = 3; min = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            cp = c & 0x07; len = 4; min = 0x10000;
        } else {
            return i;
        }
        // A sequence cut off by the end of the data is reported at its lead byte, as are the
        // failures below, not at the byte that broke it.
        if (i + len > n)
            return i;
        for (int k = 1; k < len; ++k) {
            if (!is_continuation(p[i + k]))
                return i;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // ED A0 80, for one, decodes to 0xD800, a surrogate, and is refused.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return i;
        i += len;
    }
    return -1;
}

void check_utf8_strict(const char *data, qsizetype n)
{
    const qsizetype bad = find_invalid_utf8(data, n);
    if (bad >= 0)
        fail_at(bad);
}

QByteArray read_file_bytes(const QString &path)
{
    // The default limit applies, and a FileRefused reaches callers as the qm::Error it derives
    // from.
    return RegularFile(path).read_all();
}

QString read_text_file(const QString &path)
{
    const QByteArray bytes = read_file_bytes(path);
    // Reading stays outside the try because a refused file's message already names the path; a
    // decoding error knows only the byte position, so the path is added here.
    try {
        return decode_utf8_strict(bytes);
    } catch (const qm::Error &e) {
        throw qm::Error(QStringLiteral("%1：%2").arg(path, e.message()));
    }
}

} // namespace qm::text
