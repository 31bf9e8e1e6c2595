/*
 * Checks the strict UTF-8 decoder, the trusted one, and the functions that read files. The strict
 * decoder must turn down malformed sequences and name the position of the first bad one, while
 * find_invalid_utf8 gives the same place counted from 0, or -1 for good text. The trusted decoder
 * is compared with Qt's own instead of a fixed table, and must agree on malformed input too. The
 * file test writes real files and checks that a leading byte-order mark and CR LF come through
 * unchanged.
 */
#include "common/error.h"
#include "common/text/utf8.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using qm::text::decode_utf8_strict;

namespace {

// Stops at the first null byte, so the table row with one inside builds its QByteArray with an
// explicit length instead.
QByteArray bytes(const char *s) { return QByteArray(s); }

} // namespace

TEST(DecodeUtf8Strict, DecodesValidTextAndKeepsBom)
{
    // Several rows sit at the edges of a sequence length: C2 80 is the lowest two-byte form, DF BF
    // the highest, and F4 8F BF BF encodes the last code point, U+10FFFF.
    struct Case { QByteArray in; QString out; };
    const Case cases[] = {
        {bytes(""), QString()},
        {bytes("plain ascii"), QStringLiteral("plain ascii")},
        {bytes("\xEF\xBB\xBF" "key=v"), QString(QChar(0xFEFF)) + QStringLiteral("key=v")},
        {bytes("\xE4\xB8\xAD\xE6\x96\x87"), QStringLiteral("中文")},
        {bytes("\xC2\x80\xDF\xBF"), QString(QChar(0x80)) + QChar(0x7FF)},
        {bytes("\xEF\xBF\xBF"), QString(QChar(0xFFFF))},
        {bytes("\xF0\x9F\x98\x80!"), QString::fromUcs4(U"\U0001F600!")},
        {bytes("\xF4\x8F\xBF\xBF"), QString::fromUcs4(U"\U0010FFFF")},
        {bytes("\xEF\xBB\xBF\xEF\xBB\xBF" "x"), QString(2, QChar(0xFEFF)) + QStringLiteral("x")},
        {bytes("a\xEF\xBB\xBF" "b"), QStringLiteral("a") + QChar(0xFEFF) + QStringLiteral("b")},
        {bytes("0123456789abcdef\xC3\xA9"), QStringLiteral("0123456789abcdef\u00e9")},
        {QByteArray("a\0b", 3), QString(QStringLiteral("a")) + QChar(0) + QStringLiteral("b")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(decode_utf8_strict(c.in), c.out) << c.in.toHex().constData();
}

TEST(DecodeUtf8Strict, RejectsEveryKindOfBadSequence)
{
    const QByteArray bad[] = {
        bytes("\x80"),               // lone continuation byte
        bytes("abc\xC3"),            // truncated at the end
        bytes("\xC3(x"),             // continuation missing
        bytes("\xC0\xAF"),           // overlong '/'
        bytes("\xE0\x80\xAF"),       // overlong, three bytes
        bytes("\xF0\x80\x80\xAF"),   // overlong, four bytes
        bytes("\xED\xA0\x80"),       // UTF-16 surrogate
        bytes("\xF4\x90\x80\x80"),   // above U+10FFFF
        bytes("\xF5\x80\x80\x80"),   // never a lead byte
        bytes("\xFF"),
        bytes("ok\xE4\xB8"),         // truncated CJK character
        bytes("0123456789abcdef\x80"), // after a run of ASCII words
    };
    for (const auto &b : bad) {
        EXPECT_THROW(decode_utf8_strict(b), qm::Error) << b.toHex().constData();
    }
    // The place of the first bad byte, counted from 1.
    const std::pair<QByteArray, int> places[] = {
        {bytes("\xFF"), 1}, {bytes("a=\xFF"), 3}, {bytes("abc\xFF"), 4}, {bytes("0123456789abcdef\xE4\xB8"), 17},
        {bytes("\xE4\xB8\xAD\xC3("), 4},
    };
    // The place is where the broken sequence starts, not where the decoder notices it: sixteen
    // ASCII bytes and then a cut-off E4 B8 give 17, and the three bytes of 中 followed by C3 and
    // "(" give 4.
    for (const auto &[in, place] : places) {
        try {
            decode_utf8_strict(in);
            ADD_FAILURE() << in.toHex().constData();
        } catch (const qm::Error &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("UTF-8")));
            EXPECT_TRUE(e.message().contains(QStringLiteral("第 %1 字节").arg(place))) << e.message().toStdString();
        }
        EXPECT_EQ(qm::text::find_invalid_utf8(in.constData(), in.size()), place - 1);
    }
    EXPECT_EQ(qm::text::find_invalid_utf8("\xE4\xB8\xAD", 3), -1);
}

// Text of every sequence length at every place of a run longer than one eight-byte step gives
// what Qt's decoder gives (apart from a leading byte-order mark, which Qt drops and we keep);
// bytes that are not UTF-8 at all still come out as Qt makes them.
TEST(DecodeUtf8Trusted, MatchesQtAtEveryPlace)
{
    // Qt drops a byte-order mark only at the very start, so a dot is put in front and cut off
    // again; the expected text then keeps the mark, as the decoder under test must.
    const auto qt = [](const QByteArray &in) { return QString::fromUtf8("." + in).mid(1); };
    const char *const pieces[] = {"a", "\xC2\xA7", "\xDF\xBF", "\xE4\xB8\xAD", "\xEF\xBF\xBD", "\xE2\x80\xA8",
                                  "\xF0\x9F\x98\x80", "\xF4\x8F\xBF\xBF", "\x7f", "\xEF\xBB\xBF"};
    for (const char *piece : pieces) {
        // The piece moves from offset 0 to 18 among 18 filler bytes, so it meets every position
        // within an eight-byte step, straddles the boundaries and also comes last.
        for (int at = 0; at < 19; ++at) {
            const QByteArray in = QByteArray(at, 'x') + piece + QByteArray(18 - at, 'y');
            EXPECT_EQ(qm::text::decode_utf8_trusted(in.constData(), in.size()), qt(in)) << in.toHex().constData();
        }
    }
    const QByteArray mixed = QByteArray("\xE4\xB8\xAD\xE6\x96\x87 Refined \xC2\xA7" "7(tier 3) \xF0\x9F\x98\x80!").repeated(5);
    EXPECT_EQ(qm::text::decode_utf8_trusted(mixed.constData(), mixed.size()), qt(mixed));
    for (const char *bad : {"abcdefghij\xC0\x80", "abcdefghij\xED\xA0\x80z", "abcdefghij\xF4\x90\x80\x80", "abcdefghij\xE4\xB8",
                            "\xFF", "abcdefghij\x80"}) {
        const QByteArray in(bad);
        EXPECT_EQ(qm::text::decode_utf8_trusted(in.constData(), in.size()), QString::fromUtf8(in)) << bad;
    }
}

TEST(ReadTextFile, ReadsFilesAndReportsFailures)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBFx\r\ny");
    f.close();
    EXPECT_EQ(qm::text::read_text_file(path), QString(QChar(0xFEFF)) + QStringLiteral("x\r\ny"));
    EXPECT_EQ(qm::text::read_file_bytes(path), QByteArray("\xEF\xBB\xBFx\r\ny"));

    EXPECT_THROW(qm::text::read_file_bytes(dir.filePath(QStringLiteral("missing"))), qm::Error);
    EXPECT_THROW(qm::text::read_text_file(dir.path()), qm::Error); // a folder is no file

    // Opening with WriteOnly truncates the file, so only the four bytes written next are left in
    // it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("bad\xC3");
    f.close();
    try {
        qm::text::read_text_file(path);
        FAIL();
    } catch (const qm::Error &e) {
        // C3 opens a two-byte sequence that the file ends without completing. The message must
        // name the file, which decode_utf8_strict cannot know, since it is given only the bytes.
        EXPECT_TRUE(e.message().contains(path));
    }
}
