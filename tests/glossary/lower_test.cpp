/*
 * Holds py_lower to the results of Python's str.lower(). A table covers mappings that change the
 * length, lie outside the BMP or depend on neighbouring characters, as final sigma does. A pointer
 * comparison checks that text without capitals is not copied, and the last test sends lines built
 * from the code points to python3 and compares the answers one by one.
 */
#include "common/text/lower.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

using qm::text::py_lower;

TEST(PyLower, MapsLikePython)
{
    struct Case
    {
        const char *name;
        QString in, out;
    };
    // Capital sigma takes its final form only with a cased letter before it and none after it,
    // ignorable characters being skipped on both sides. In ΑΣ' the apostrophe is skipped and
    // nothing follows, giving ς; in ΑΣ'Α a letter follows, giving σ. A digit is not cased, so 1Σ
    // gives σ.
    const std::vector<Case> cases = {
        {"empty", "", ""},
        {"ASCII", "Iron INGOT 1.5%s", "iron ingot 1.5%s"},
        {"Latin-1 and beyond", QStringLiteral(u"ÀÉÎÕÜ Ÿ Ǆ ǅ"), QStringLiteral(u"àéîõü ÿ ǆ ǆ")},
        {"capital I with dot grows", QStringLiteral(u"İSTANBUL"), QStringLiteral(u"i\u0307stanbul")},
        {"sharp s stays, capital sharp s maps", QStringLiteral(u"ß ẞ"), QStringLiteral(u"ß ß")},
        {"Kelvin and ohm signs", QStringLiteral(u"\u212A \u2126"), QStringLiteral(u"k ω")},
        {"Georgian Mtavruli", QStringLiteral(u"\u1C90\u1CBF"), QStringLiteral(u"\u10D0\u10FF")},
        {"outside the BMP", QStringLiteral(u"\U00010400\U0001E900"), QStringLiteral(u"\U00010428\U0001E922")},
        {"lone surrogates stay", QStringLiteral(u"A") + QChar(0xD800) + QStringLiteral(u"B") + QChar(0xDC00),
         QStringLiteral(u"a") + QChar(0xD800) + QStringLiteral(u"b") + QChar(0xDC00)},
        {"sigma alone", QStringLiteral(u"Σ"), QStringLiteral(u"σ")},
        {"final sigma", QStringLiteral(u"ΟΔΟΣ ΟΔΟΣ."), QStringLiteral(u"οδος οδος.")},
        {"sigma inside a word", QStringLiteral(u"ΟΔΟΣΟΣ"), QStringLiteral(u"οδοσος")},
        {"sigma after a blank", QStringLiteral(u"Α Σ"), QStringLiteral(u"α σ")},
        // Case-ignorable characters (apostrophe, combining marks) are looked through.
        {"sigma before an apostrophe and a letter", QStringLiteral(u"ΑΣ'Α"), QStringLiteral(u"ασ'α")},
        {"sigma before an apostrophe at the end", QStringLiteral(u"ΑΣ'"), QStringLiteral(u"ας'")},
        {"sigma after a combining mark", QStringLiteral(u"Α\u0301Σ"), QStringLiteral(u"α\u0301ς")},
        {"sigma after a Latin letter", QStringLiteral(u"AΣ"), QStringLiteral(u"aς")},
        {"sigma after a digit", QStringLiteral(u"1Σ"), QStringLiteral(u"1σ")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(py_lower(c.in), c.out) << c.name;
}

TEST(PyLower, SharesATextWithoutCapitals)
{
    const QString s = QStringLiteral(u"already lower, 中文 and ß");
    // Equal addresses mean that both strings share one buffer; an equal copy would fail here.
    EXPECT_EQ(py_lower(s).constData(), s.constData());
}

// Every code point, alone and in the three contexts that decide the final-sigma rule,
// lower-cased by the Python found on this machine. Skipped without python3 or when its
// Unicode version is not the one the tables were made from.
TEST(PyLower, AgreesWithPythonOnEveryCodePoint)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 not found";
    const char *script = R"(
import sys, unicodedata
if unicodedata.unidata_version != "14.0.0":
    print("SKIP " + unicodedata.unidata_version)
    sys.exit(0)
text = sys.stdin.buffer.read().decode("utf-8")
sys.stdout.buffer.write("\n".join(s.lower() for s in text.split("\n")).encode("utf-8"))
)";
    QString input;
    std::vector<QString> lines;
    for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
        // Surrogates cannot be encoded in UTF-8, and a newline would split its own line in two.
        if ((cp >= 0xD800 && cp <= 0xDFFF) || cp == '\n')
            continue;
        const QString c = QString::fromUcs4(&cp, 1);
        // The bar is neither cased nor ignorable, so it keeps the three contexts apart: c between
        // a letter and sigma, c alone before sigma, and c between sigma and a letter.
        lines.push_back(QStringLiteral(u"A") + c + QStringLiteral(u"Σ|") + c + QStringLiteral(u"Σ|AΣ") + c
                        + QStringLiteral(u"B"));
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i)
            input.append('\n');
        input.append(lines[i]);
    }
    QProcess p;
    p.start(python, {QStringLiteral("-c"), QString::fromUtf8(script)});
    ASSERT_TRUE(p.waitForStarted());
    p.write(input.toUtf8());
    p.closeWriteChannel();
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    const QByteArray out = p.readAllStandardOutput();
    ASSERT_FALSE(out.isEmpty()) << p.readAllStandardError().constData() << p.exitStatus();
    if (out.startsWith("SKIP "))
        GTEST_SKIP() << "Python's Unicode version differs: " << out.constData();
    // The size is passed because the first line contains U+0000, where a null-terminated read
    // would stop.
    const QStringList expected = QString::fromUtf8(out.constData(), out.size()).split(QChar(u'\n'));
    ASSERT_EQ(expected.size(), qsizetype(lines.size()));
    int failures = 0;
    for (std::size_t i = 0; i < lines.size() && failures < 20; ++i) {
        const QString got = py_lower(lines[i]);
        if (got != expected[int(i)]) {
            ++failures;
            ADD_FAILURE() << "line " << i << ": " << qPrintable(lines[i]);
        }
    }
}
