/*
 * Checks three text helpers: trimming white space at both ends, splitting text into lines, and
 * counting code points. The first two run over tables whose edge rows fix the exact behaviour, and
 * a mismatch prints the character or input concerned.
 */
#include "common/text/strings.h"

#include <gtest/gtest.h>

using namespace qm::text;

TEST(PyStrip, RemovesExactlyUnicodeWhiteSpace)
{
    const char16_t spaces[] = {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x1C, 0x1D, 0x1E, 0x1F, 0x20, 0x85,
                               0xA0, 0x1680, 0x2000, 0x2005, 0x200A, 0x2028, 0x2029, 0x202F,
                               0x205F, 0x3000};
    // Each character stands at both ends with a plain space inside, so this also shows that inner
    // space is kept.
    for (char16_t c : spaces) {
        const QString s = QString(QChar(c)) + QStringLiteral("a b") + QChar(c);
        EXPECT_EQ(py_strip(s), QStringLiteral("a b")) << int(c);
    }
    // Look-alikes that are not white space stay.
    const char16_t kept[] = {0x00, 0x08, 0x1B, 0x200B, 0x180E, 0xFEFF, 0x2060};
    for (char16_t c : kept) {
        // The character goes in front, where trimming would take it; the string must come back
        // unchanged.
        const QString s = QString(QChar(c)) + QStringLiteral("a");
        EXPECT_EQ(py_strip(s), s) << int(c);
    }
    EXPECT_EQ(py_strip(QStringLiteral(" \t\r\n ")), QString());
    EXPECT_EQ(py_strip(QString()), QString());
    EXPECT_EQ(py_strip(QStringLiteral("  in  side  ")), QStringLiteral("in  side"));
}

TEST(SplitLines, TreatsLfCrLfAndLoneCrAlike)
{
    // A closing break adds no empty line of its own: "a\n\n" gives "a" and one empty line, and
    // empty input gives no lines at all. CR LF counts as one break, but CR CR as two.
    struct Case { QString in; QStringList out; };
    const Case cases[] = {
        {QString(), {}},
        {QStringLiteral("a"), {QStringLiteral("a")}},
        {QStringLiteral("a\nb"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a\r\nb\r\n"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a\rb\r"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a\n\r\nb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("a\r\rb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("\n"), {QString()}},
        {QStringLiteral("a\n\n"), {QStringLiteral("a"), QString()}},
        // Only LF and CR break lines; other Unicode separators stay inside the line.
        {QStringLiteral("a\x0b" "b\x0c" "c") + QChar(0x2028) + QChar(0x85),
         {QStringLiteral("a\x0b" "b\x0c" "c") + QChar(0x2028) + QChar(0x85)}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(split_lines(c.in), c.out) << c.in.toStdString();
}

TEST(CodePointLength, CountsSurrogatePairsOnce)
{
    EXPECT_EQ(code_point_length(QString()), 0);
    EXPECT_EQ(code_point_length(QStringLiteral("abc")), 3);
    EXPECT_EQ(code_point_length(QStringLiteral("中文")), 2);
    // U+1F600 takes two UTF-16 units, so this string of four units counts as 3.
    EXPECT_EQ(code_point_length(QString::fromUcs4(U"a\U0001F600b")), 3);
    // A lone surrogate is still one unit of text.
    EXPECT_EQ(code_point_length(QString(QChar(0xD800)) + QChar(u'x')), 2);
}
