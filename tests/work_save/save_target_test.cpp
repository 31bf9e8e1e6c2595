// Save targets, the save-as start, endings and the bytes written for a document's translations.
#include "common/error.h"
#include "common/lang/save_target.h"
#include "common/sources/ftb_quest.h"
#include "lang/lang_fixture.h"
#include "snbt/snbt.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace qm::lang;

namespace {

// Checks where a translated document is saved and what is written there. The first tests map path
// strings to a target, to a start for the save dialog and to a final ending, without touching a
// file. The later ones turn rows into a table with translation_table and pass it to
// write_translations, which chooses the format by the target's ending and takes back-filled text
// for a quest. They also check that a refused or failed save leaves the old file as it was.
struct TargetCase
{
    const char *source;
    const char *target;
};

TEST(SaveTarget, ChineseFileBesideTheSource)
{
    // Folders are rewritten along with the file name, and the case of the region is kept:
    // en_US.d/en_us.lang becomes zh_CN.d/zh_cn.lang. In the replaced cases a dot follows the code,
    // and en_us_extra, which has none, comes back unchanged.
    const TargetCase cases[] = {
        {"/w/mods/x/lang/en_us.json", "/w/mods/x/lang/zh_cn.json"},
        {"/w/mods/x/lang/en_US.lang", "/w/mods/x/lang/zh_CN.lang"},
        {"/w/en_us.pack/lang/en_us.json", "/w/zh_cn.pack/lang/zh_cn.json"},
        {"/w/en_US.d/en_us.lang", "/w/zh_CN.d/zh_cn.lang"},
        // Only those two spellings: the caller sees the source come back and writes nothing.
        {"/w/lang/EN_US.json", "/w/lang/EN_US.json"},
        {"/w/lang/de_de.json", "/w/lang/de_de.json"},
        {"/w/lang/en_us_extra", "/w/lang/en_us_extra"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(chinese_file_target(QString::fromUtf8(c.source)), QString::fromUtf8(c.target)) << c.source;
}

TEST(SaveTarget, QuestGoesIntoTheBackfillFolder)
{
    EXPECT_EQ(backfill_target("/w/ftbquests/chapters/x.snbt", "x"), QStringLiteral("/w/ftbquests/chapters/回填后文件/x.snbt"));
    // A bare file name has the folder ".", so the result is still a relative path.
    EXPECT_EQ(backfill_folder("x.snbt"), QStringLiteral("./回填后文件"));
    const SaveAsStart quest = quest_save_as_start("/w/q/start.snbt", "start");
    // The start path carries no ending; with_filter_ending adds it from the filter chosen in the
    // dialog.
    EXPECT_EQ(quest.path, QStringLiteral("/w/q/回填后文件/start"));
    EXPECT_EQ(quest.filter, QStringLiteral("SNBT 文件 (*.snbt);;所有文件 (*)"));
}

TEST(SaveTarget, SaveAsStartForLanguageFiles)
{
    // The start name is zh_cn in lower case even for en_US.lang, unlike chinese_file_target. A
    // name without the English code loses its folder and starts at /zh_CN, while the filter still
    // follows the ending. An empty path gets the LANG filter.
    struct Case
    {
        const char *file;
        const char *path;
        const char *filter;
    } cases[] = {
        {"", "/zh_CN", "LANG 文件 (*.lang);;所有文件 (*)"},
        {"/w/mods/x/lang/en_us.json", "/w/mods/x/lang/zh_cn", "JSON 文件 (*.json);;所有文件 (*)"},
        {"/w/mods/x/lang/en_US.lang", "/w/mods/x/lang/zh_cn", "LANG 文件 (*.lang);;所有文件 (*)"},
        {"/w/de_de.json", "/zh_CN", "JSON 文件 (*.json);;所有文件 (*)"},
    };
    for (const auto &c : cases) {
        const SaveAsStart start = language_save_as_start(QString::fromUtf8(c.file));
        EXPECT_EQ(start.path, QString::fromUtf8(c.path)) << c.file;
        EXPECT_EQ(start.filter, QString::fromUtf8(c.filter)) << c.file;
    }
}

TEST(SaveTarget, DialogAnswerTakesTheFilterEnding)
{
    const QString json = QStringLiteral("JSON 文件 (*.json)");
    const QString snbt = QStringLiteral("SNBT 文件 (*.snbt)");
    EXPECT_EQ(with_filter_ending("/t/a", json), QStringLiteral("/t/a.json"));
    EXPECT_EQ(with_filter_ending("/t/回填后文件/start", snbt), QStringLiteral("/t/回填后文件/start.snbt"));
    // A known ending typed by the user wins over the filter.
    EXPECT_EQ(with_filter_ending("/t/a.lang", json), QStringLiteral("/t/a.lang"));
    // Endings are compared with their case, so .JSON is not recognised and .json is added after
    // it.
    EXPECT_EQ(with_filter_ending("/t/a.JSON", json), QStringLiteral("/t/a.JSON.json"));
    // The filter for all files names no ending to add, so a path without a known one is refused.
    EXPECT_THROW(with_filter_ending("/t/a", QStringLiteral("所有文件 (*)")), qm::Error);
    EXPECT_THROW(with_filter_ending("/t/a.txt", QString()), qm::Error);
}

class WriteTranslations : public LangFixture
{
public:
    // Rows a, b, c of which b has no translation.
    static RowListPtr rows(const QString &a, const QString &c)
    {
        // Row b has a machine translation but no translation, so its absence from the output shows
        // that machine text is not used in its place.
        return std::make_shared<RowList>(QVector<Row>{{"a", "A", a, "m"}, {"b", "B", "", "m"}, {"c", "C", c, ""}});
    }
};

TEST_F(WriteTranslations, BytesByEnding)
{
    // A single space counts as a translation, so c is written while the empty b is left out.
    const boost::json::object table = translation_table(rows(QStringLiteral("甲\"引"), QStringLiteral(" "))->snapshot());
    write_translations(table, "out.json", std::nullopt);
    EXPECT_EQ(read("out.json"), QByteArray("{\n \"a\": \"甲\\\"引\",\n \"c\": \" \"\n}"));
    write_translations(table, "out.lang", std::nullopt);
    // The quote stays bare in .lang, whereas JSON escapes it.
    EXPECT_EQ(read("out.lang"), QByteArray("a=甲\"引\nc= \n"));
    write_translations(translation_table(rows("", "")->snapshot()), "empty.json", std::nullopt);
    EXPECT_EQ(read("empty.json"), QByteArray("{}"));
}

TEST_F(WriteTranslations, RefusedTargetsTouchNothing)
{
    // The old content would reveal a target that was opened or emptied before the refusal.
    write("zh_cn.JSON", "old");
    write("x.snbt", "old");
    const boost::json::object table = translation_table(rows("t", "")->snapshot());
    EXPECT_THROW(write_translations(table, "zh_cn.JSON", std::nullopt), qm::Error);
    // Without back-filled text an .snbt target is refused; the quest test below passes that text
    // and the write succeeds.
    EXPECT_THROW(write_translations(table, "x.snbt", std::nullopt), qm::Error);
    EXPECT_THROW(write_translations(table, "never", std::nullopt), qm::Error);
    EXPECT_EQ(read("zh_cn.JSON"), QByteArray("old"));
    EXPECT_EQ(read("x.snbt"), QByteArray("old"));
    EXPECT_FALSE(QFile::exists("never"));
}

TEST_F(WriteTranslations, BackfilledQuestWithAQuoteStillParses)
{
    write("start.snbt", "{\n\ttitle: \"Getting Started\"\n\tquests: [{ title: \"Wood\" }]\n}\n");
    qm::sources::FTBQuest quest("start.snbt");
    RowList &list = *quest.lang().lang_bilingual_list;
    ASSERT_EQ(list.size(), 2);
    // Only the first of the two titles is translated, so back_fill meets both a text to insert and
    // a row missing from the table.
    list.set_translation(0, QStringLiteral("入门\"指南\""));
    const boost::json::object table = translation_table(list.snapshot());
    ASSERT_TRUE(QDir().mkpath(backfill_folder("start.snbt")));
    const QString target = backfill_target("start.snbt", quest.quest_name());
    write_translations(table, target, quest.back_fill(translation_pairs(table)));
    const QString written = QString::fromUtf8(read(target));
    EXPECT_TRUE(written.contains(QStringLiteral("\"入门\\\"指南\\\"\""))) << written.toStdString();
    // The untranslated text keeps its key in braces.
    EXPECT_TRUE(written.contains(u'{' + list.value(1, Column::Key) + u'}')) << written.toStdString();
    // Parsing the result again shows that the inserted quotes did not end the SNBT string early.
    EXPECT_TRUE(qm::snbt::loads(written).has_value());
}

// A folder the user may not write to: the save fails and the old file stays whole. Root writes
// anywhere, so the attempt runs in a child process as an unprivileged user.
TEST_F(WriteTranslations, ReadOnlyFolderFailsAndKeepsTheOldFile)
{
    // A temporary folder is normally open to its owner alone. Without this the unprivileged child
    // could not reach "locked" at all, and the save would fail for another reason.
    ASSERT_EQ(::chmod(QFile::encodeName(tmp.path()).constData(), 0755), 0);
    ASSERT_TRUE(QDir().mkpath("locked"));
    write("locked/zh_cn.json", "{\"a\": \"old\"}");
    ASSERT_EQ(::chmod("locked", 0555), 0);
    const boost::json::object table = translation_table(rows("新", "")->snapshot());
    const auto attempt = [&] {
        // The group is changed before the user, because a process that has given up root may no
        // longer change its group.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            std::_Exit(2);
        try {
            write_translations(table, "locked/zh_cn.json", std::nullopt);
        } catch (const qm::Error &) {
            // The exit code carries the result to the parent: 3 for a qm::Error, 0 for a save that
            // went through, 2 when the user could not be changed. _Exit skips destructors, so the
            // child does not delete the folder the parent still checks.
            std::_Exit(3);
        }
        std::_Exit(0);
    };
    EXPECT_EXIT(attempt(), ::testing::ExitedWithCode(3), "");
    EXPECT_EQ(read("locked/zh_cn.json"), QByteArray("{\"a\": \"old\"}"));
    // Hidden files are listed too, so a temporary file left by the failed save would show up.
    EXPECT_EQ(QDir("locked").entryList(QDir::Files | QDir::Hidden), QStringList{"zh_cn.json"});
    ::chmod("locked", 0755);
}

} // namespace
