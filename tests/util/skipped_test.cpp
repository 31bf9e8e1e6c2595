/*
 * Covers how skipped files are told to the user: one line for a file, a short text that shows a
 * limited number of lines and counts the rest, and a report on disk that holds them all. One table
 * drives both the text with reasons and the plain list of names, so the two keep the same rules
 * for the limit.
 */
#include "common/error.h"
#include "common/text/utf8.h"
#include "common/util/skipped.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using qm::util::Skipped;
using qm::util::SkippedList;

TEST(Skipped, LinesNameTheFileOnce)
{
    // A reason that already holds the path stands alone; otherwise the path and a full-width colon
    // go in front, unless the path is empty.
    const std::pair<Skipped, const char *> cases[] = {
        {{"/w/a.json", "无法打开文件 /w/a.json：不是普通文件，而是命名管道"}, "无法打开文件 /w/a.json：不是普通文件，而是命名管道"},
        {{"/w/b.jar", "不是 zip 压缩包"}, "/w/b.jar：不是 zip 压缩包"},
        {{"", "缺少文件"}, "缺少文件"},
    };
    for (const auto &[skipped, line] : cases)
        EXPECT_EQ(qm::util::skipped_line(skipped).toStdString(), line);
}

TEST(Skipped, TheBarNamesAFewAndCountsTheRest)
{
    SkippedList list;
    std::vector<QString> names;
    for (int i = 1; i <= 12; ++i) {
        list.push_back({QStringLiteral("f%1").arg(i), QStringLiteral("坏")});
        names.push_back(QStringLiteral("f%1").arg(i));
    }
    struct Case
    {
        std::size_t count;
        int shown;
        const char *text;
    };
    // With 3 entries and a limit of 2 the tail counts 3 - 2 = 1. A limit of zero or below shows no
    // entry, so the tail counts all 12.
    const Case cases[] = {
        {0, 10, ""},
        {2, 10, "f1：坏\nf2：坏"},
        {3, 2, "f1：坏\nf2：坏\n等另外 1 个文件"},
        {12, 0, "等另外 12 个文件"},
        {12, -1, "等另外 12 个文件"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const SkippedList some(list.begin(), list.begin() + std::ptrdiff_t(c.count));
        EXPECT_EQ(qm::util::skipped_text(some, c.shown).toStdString(), c.text);
        const std::vector<QString> some_names(names.begin(), names.begin() + std::ptrdiff_t(c.count));
        QString expected = QString::fromUtf8(c.text);
        // The tail line holds no reason, so it stays the same for the list of names.
        expected.remove(QStringLiteral("：坏"));
        EXPECT_EQ(qm::util::names_text(some_names, c.shown), expected);
    }
    // The default shows ten.
    EXPECT_TRUE(qm::util::skipped_text(list).endsWith(QStringLiteral("f10：坏\n等另外 2 个文件")));
}

TEST(Skipped, TheReportHoldsEveryFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    SkippedList list;
    for (int i = 1; i <= 12; ++i)
        list.push_back({QStringLiteral("f%1").arg(i), QStringLiteral("坏")});
    // Neither folder exists yet, so the writer has to create both.
    const QString report = dir.filePath(QStringLiteral("new/folder/skipped.txt"));
    qm::util::write_skipped_report(report, list);
    const QString text = qm::text::read_text_file(report);
    EXPECT_TRUE(text.startsWith(QStringLiteral("f1：坏\n"))) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("f12：坏\n"))) << text.toStdString();
    EXPECT_EQ(text.count(QLatin1Char('\n')), 12);
    // A report where a file stands in the way of its folder fails with a message.
    EXPECT_THROW(qm::util::write_skipped_report(dir.filePath(QStringLiteral("new/folder/skipped.txt/x")), list), qm::Error);
}
