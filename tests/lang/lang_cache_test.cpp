/*
 * Checks how translation progress is kept between reads of a language file. Reading a document
 * derives a cache name from its path and bytes, creates or loads that cache, and fills a list of
 * rows; saving turns the translated rows back into a map and a JSON file. Most tests follow that
 * circle with two Lang objects, one that writes and one that reads again. The rest exercise the
 * row list alone and compare the direct cache reader with the general JSON parser, which must
 * agree wherever the direct one accepts the input.
 */
#include "common/error.h"
#include "common/lang/cache_rows.h"
#include "common/lang/lang.h"
#include "common/json/json.h"
#include "common/lang/lang_file.h"
#include "common/lang/progress_cache.h"
#include "lang_fixture.h"

#include <QFile>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using qm::lang::Lang;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class LangCache : public LangFixture {};

TEST_F(LangCache, NameIsTheDigestOfTheNormalisedPathAndTheBytes)
{
    write(QStringLiteral("mods/x/lang/en_us.lang"), "a=b\n");
    Lang lang;
    lang.read_lang(QStringLiteral("mods/x/lang/en_us.lang"));
    EXPECT_EQ(lang.cache_name, QStringLiteral("de181a600bb3dbb78ed728a4e27f7b7f.json"));
    EXPECT_EQ(lang.cache_folder, QStringLiteral("work/.vesk/cache"));
    EXPECT_EQ(lang.cache_file_path, QStringLiteral("work/.vesk/cache/de181a600bb3dbb78ed728a4e27f7b7f.json"));
    // The read itself creates the cache, as an empty object, before anything has been translated.
    // Later tests rely on this to learn a cache's path from a first read.
    EXPECT_EQ(read(lang.cache_file_path), QByteArray("{}"));
    EXPECT_TRUE(lang.cache_dic.empty());

    // Another spelling of the same path, the same bytes: the same cache.
    Lang again;
    // The leading ./, the double slash and the lang/../lang detour all reduce to the first path,
    // so the digest is equal. file_path still keeps the spelling the caller gave.
    again.read_lang(QStringLiteral("./mods//x/lang/../lang/en_us.lang"));
    EXPECT_EQ(again.cache_name, lang.cache_name);
    EXPECT_EQ(again.file_path, QStringLiteral("./mods//x/lang/../lang/en_us.lang"));

    // One byte changed: a new, empty cache beside the old one.
    write(QStringLiteral("mods/x/lang/en_us.lang"), "a=c\n");
    Lang changed;
    changed.read_lang(QStringLiteral("mods/x/lang/en_us.lang"));
    EXPECT_EQ(changed.cache_name, QStringLiteral("a8193acc7b6fa4be66a16ffdc8b6d77d.json"));
    // Expected in name order, a8 before de, although the de file was created first. The old cache
    // is not removed when the document changes.
    EXPECT_EQ(cacheFiles(), (QStringList{QStringLiteral("a8193acc7b6fa4be66a16ffdc8b6d77d.json"),
                                         QStringLiteral("de181a600bb3dbb78ed728a4e27f7b7f.json")}));

    // The file has to exist even though only the digest is wanted, because its bytes are part of
    // the input. The path holds Chinese characters to pin down how they are encoded for the
    // digest.
    write(QStringLiteral("mods/模组/en_us.json"), "{}");
    EXPECT_EQ(qm::lang::encode_to_MD5(QStringLiteral("mods/模组/en_us.json")),
              QStringLiteral("c01bc1bbbaf43f6bb904caf24d52e87e"));
    // A file that cannot be read is an error; there is no digest of the path alone.
    EXPECT_THROW(qm::lang::encode_to_MD5(QStringLiteral("mods/none.json")), qm::Error);
}

TEST_F(LangCache, SetLangNamesTheCacheByTheQuestFile)
{
    write(QStringLiteral("mods/x/lang/en_us.lang"), "a=b\n");
    Lang lang;
    // The rows come from the object and the cache name from the file. The file holds the single
    // entry a=b, yet two rows appear, and the name equals that of the previous test because path
    // and bytes are the same.
    lang.set_lang(boost::json::object{{"q.title", "Title"}, {"q.desc", "Desc"}}, QStringLiteral("mods/x/lang/en_us.lang"));
    EXPECT_EQ(lang.cache_name, QStringLiteral("de181a600bb3dbb78ed728a4e27f7b7f.json"));
    EXPECT_EQ(lang.lang_bilingual_list->size(), 2);
    EXPECT_EQ(lang.lang_bilingual_list->row(1).source, QStringLiteral("Desc"));

    Lang none;
    EXPECT_THROW(none.set_lang(boost::json::object{}, QStringLiteral("missing.snbt")), qm::Error);
    try {
        Lang empty;
        // A new Lang has no file path yet, so there is nothing to name a cache by. FAIL leaves the
        // test if no exception comes.
        empty.init_cache();
        FAIL();
    } catch (const qm::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("缓存文件MD5路径生成错误,缺少文件地址"));
    }
}

TEST_F(LangCache, SavesOnlyTranslatedRowsAndBringsThemBack)
{
    // The number under n checks that a source which is not a string is shown as text in its row
    // but keeps its JSON type in the cache.
    write(QStringLiteral("en_us.json"), R"({"a": "Apple", "b": "Banana", "c": "Cherry", "n": 7})");
    Lang lang;
    lang.read_lang(QStringLiteral("en_us.json"));
    const QString path = lang.cache_file_path;

    // Nothing translated: nothing written, the path still returned.
    EXPECT_EQ(lang.save_cache(), path);
    EXPECT_EQ(read(path), QByteArray("{}"));

    auto rows = lang.lang_bilingual_list;
    // A machine result also fills the translation column, so row 2 counts as translated. Row 1 is
    // left alone and must not appear in the file. The rows are set in the order 2, 0, 3 to show
    // that the file follows the document instead.
    rows->set_machine_result(2, QStringLiteral("樱桃"));
    rows->set_translation(0, QStringLiteral("苹果 \"红\""));
    rows->set_translation(3, QStringLiteral("七"));
    EXPECT_EQ(lang.save_cache(), path);
#ifdef Q_OS_WIN
    // The cache is written with the platform's line ends, so the expected bytes differ on Windows.
    const QByteArray nl = "\r\n";
#else
    const QByteArray nl = "\n";
#endif
    // Compared byte for byte: one space of indent per level, Chinese text unescaped, quotes
    // escaped, and 7 without quotes under ori while its translation is a string.
    EXPECT_EQ(read(path), QByteArray("{") + nl + " \"a\": {" + nl + "  \"ori\": \"Apple\"," + nl
                              + "  \"trans\": \"苹果 \\\"红\\\"\"" + nl + " }," + nl + " \"c\": {" + nl
                              + "  \"ori\": \"Cherry\"," + nl + "  \"trans\": \"樱桃\"" + nl + " }," + nl
                              + " \"n\": {" + nl + "  \"ori\": 7," + nl + "  \"trans\": \"七\"" + nl + " }" + nl + "}");
    EXPECT_EQ(lang.cache_dic.size(), 3u);

    Lang reopened;
    reopened.read_lang(QStringLiteral("en_us.json"));
    EXPECT_EQ(reopened.cache_dic.size(), 3u);
    const auto back = reopened.lang_bilingual_list->snapshot();
    ASSERT_EQ(back.size(), 4);
    EXPECT_EQ(back[0], (qm::lang::Row{QStringLiteral("a"), QStringLiteral("Apple"), QStringLiteral("苹果 \"红\""), QString()}));
    EXPECT_EQ(back[1], (qm::lang::Row{QStringLiteral("b"), QStringLiteral("Banana"), QString(), QString()}));
    // The cache stores ori and trans and nothing about where a translation came from, so the
    // machine result of row 2 returns as a plain translation with an empty machine column.
    EXPECT_EQ(back[2], (qm::lang::Row{QStringLiteral("c"), QStringLiteral("Cherry"), QStringLiteral("樱桃"), QString()}));

    // Clearing every translation writes nothing: the earlier cache stays as it was.
    const QByteArray before = read(path);
    for (qsizetype i = 0; i < 4; ++i)
        reopened.lang_bilingual_list->set_translations(i, QString(), QString());
    EXPECT_EQ(reopened.save_cache(), path);
    EXPECT_EQ(read(path), before);
    // The map in memory is rebuilt from the rows and ends up empty, even though the file keeps its
    // entries.
    EXPECT_TRUE(reopened.cache_dic.empty());
    // Without a document there is no cache path, and saving returns an empty string instead of
    // throwing.
    EXPECT_EQ(Lang().save_cache(), QString());
}

// A number beyond the range of a double once came back as Infinity: after the first save of the
// progress cache the document could never be opened again.
TEST_F(LangCache, NumbersBeyondADoubleSurviveTheCacheAndTheLanguageFiles)
{
    write(QStringLiteral("en_us.json"), R"({"a": "Stone", "b": 1e400})");
    Lang lang;
    lang.read_lang(QStringLiteral("en_us.json"));
    // The number is carried as its original text, since a double cannot hold 1e400.
    EXPECT_EQ(lang.lang_bilingual_list->row(1).source, QStringLiteral("1e400"));
    lang.lang_bilingual_list->set_machine_result(0, QStringLiteral("石头"));
    lang.lang_bilingual_list->set_machine_result(1, QStringLiteral("无穷"));
    lang.save_cache();
    EXPECT_TRUE(read(lang.cache_file_path).contains("\"ori\": 1e400,"));

    Lang reopened;
    reopened.read_lang(QStringLiteral("en_us.json"));
    EXPECT_EQ(reopened.lang_bilingual_list->row(1),
              (qm::lang::Row{QStringLiteral("b"), QStringLiteral("1e400"), QStringLiteral("无穷"), QString()}));

    // lang_dic holds the source texts, so both files are written with Stone and not with the
    // translation set above.
    qm::lang::save_lang_file(reopened.lang_dic, QStringLiteral("zh_cn.json"));
    qm::lang::save_lang_file(reopened.lang_dic, QStringLiteral("zh_cn.lang"));
    EXPECT_TRUE(read(QStringLiteral("zh_cn.lang")).startsWith("a=Stone"));
    EXPECT_TRUE(read(QStringLiteral("zh_cn.lang")).contains("b=1e400"));
    Lang written;
    written.read_lang(QStringLiteral("zh_cn.json"));
    // Closes the circle through the JSON file: the number must come back as the same entry it was
    // in the first document.
    EXPECT_EQ(entries(written.lang_dic), entries(lang.lang_dic));
}

// The cache file is written straight from the rows: it must be exactly the map it stands for in
// the JSON layout, for every kind of text and source value, on both sides of the size from which
// the map is built beside the file, and for a row list whose keys repeat.
TEST_F(LangCache, TheWrittenCacheIsItsMapInTheJsonLayout)
{
#ifdef Q_OS_WIN
    // Replacing each line feed is correct here because JSON writes a line feed inside a text as an
    // escape, so a raw one can only belong to the layout.
    const auto file_of = [](std::string s) { return QByteArray::fromStdString(s).replace("\n", "\r\n"); };
#else
    const auto file_of = [](std::string s) { return QByteArray::fromStdString(s); };
#endif
    // Mixes what an escaping writer handles differently: characters of two, three and four bytes
    // in UTF-8, quotes, a backslash, a tab, a line feed and another control character, and a plain
    // run of sixteen characters.
    const QString tricky = QStringLiteral("中文 “引号” \"q\" \\ \t\n") + QString::fromUcs4(U"\U0001F600") + QChar(0x1F)
                           + QStringLiteral("0123456789abcdef") + QChar(0xE9);
    // Each copy adds five members: a text with escapes, an integer, a number too large for a
    // double, a nested object, and a key made of a control character and a quote with an empty
    // text. The two sizes below give 5 and 6000 members.
    const auto document = [](int copies) {
        std::string text = "{";
        for (int i = 0; i < copies; ++i) {
            const std::string n = std::to_string(i);
            text += (i ? ", " : "") + std::string("\"k") + n + "\": \"Stone \\u00a7 \\ud83d\\ude00\", \"n" + n
                    + "\": 7, \"x" + n + "\": 1e400, \"o" + n + "\": {\"a\": [1, \"b\"]}, \"\\u0001\\\"" + n + "\": \"\"";
        }
        return text + "}";
    };
    for (int copies : {1, 1200}) {
        SCOPED_TRACE(copies);
        write(QStringLiteral("en_us.json"), QByteArray::fromStdString(document(copies)));
        Lang lang;
        lang.read_lang(QStringLiteral("en_us.json"));
        const auto rows = lang.lang_bilingual_list;
        // Every seventh row, starting with row 3, stays untranslated so that the writer has gaps
        // to skip. Odd rows take the difficult text and even rows a numbered one.
        for (qsizetype i = 0; i < rows->size(); ++i)
            if (i % 7 != 3)
                rows->set_machine_result(i, i % 2 ? tricky : QStringLiteral("译%1").arg(i));
        lang.save_cache();
        // Guards the comparison below, which would also hold for two empty maps.
        ASSERT_GT(lang.cache_dic.size(), 0u);
        EXPECT_EQ(read(lang.cache_file_path), file_of(qm::json::dumps(lang.cache_dic, 1)));
        Lang reopened;
        reopened.read_lang(QStringLiteral("en_us.json"));
        EXPECT_EQ(reopened.lang_bilingual_list->snapshot().size(), rows->size());
        // ASSERT stops at the first wrong row, where EXPECT could report thousands.
        for (qsizetype i = 0; i < rows->size(); ++i)
            ASSERT_EQ(reopened.lang_bilingual_list->row(i).translation, rows->row(i).translation) << i;
    }

    // Rows not made from the document: keys out of place, missing from it, and repeated.
    for (int copies : {1, 3000}) {
        SCOPED_TRACE(copies);
        Lang lang;
        // Needs the en_us.json left by the loop above, because the cache is named from that file's
        // bytes even though the entries come from the object.
        lang.set_lang(boost::json::object{{"a", "A"}, {"b", 2}}, QStringLiteral("en_us.json"));
        QVector<qm::lang::Row> list;
        for (int i = 0; i < copies; ++i) {
            list.append({QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("乙%1").arg(i), QString()});
            list.append({QStringLiteral("none"), QStringLiteral("无 \"源\""), QStringLiteral("丙"), QString()});
            list.append({QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("甲"), QString()});
        }
        // The list is swapped as a whole, so its rows no longer line up with the document, and
        // saving has to find each source by key rather than by position.
        lang.lang_bilingual_list = std::make_shared<qm::lang::RowList>(list);
        lang.save_cache();
        EXPECT_EQ(lang.cache_dic.size(), 3u);
        EXPECT_EQ(read(lang.cache_file_path), file_of(qm::json::dumps(lang.cache_dic, 1)));
        // b comes first because its row was met first, but it holds its last translation: 乙0 for
        // one copy, 乙2999 for 3000. Its ori is the document's number 2, not the text B from the
        // row.
        EXPECT_TRUE(read(lang.cache_file_path).startsWith(file_of("{\n \"b\": {\n  \"ori\": 2,\n  \"trans\": \"乙"
                                                                  + std::to_string(copies - 1) + "\"\n },")));
    }
}

// A large document reads the translations straight from the cache's bytes while the map is being
// built; a small one takes them from the map. Every shape of an entry must give the same row both
// ways, and a damaged entry the same failure.
TEST_F(LangCache, EveryShapeOfAnEntryGivesTheSameRowInSmallAndLargeDocuments)
{
    // entry is the raw JSON stored under one key; translation is the text its row must show.
    struct Case { const char *entry; const char *translation; };
    // The rules behind the table: an empty entry of whatever type gives no translation, as does a
    // trans that is null or empty. A trans that is not a string becomes its JSON text, so [1, "x"]
    // is shown as written. When trans repeats, the last one counts, and a trans nested deeper is
    // ignored.
    const Case cases[] = {
        {R"({"ori": "x", "trans": "译"})", "译"},
        {R"({"trans": "q\"b\\ \u00e9 \ud83d\ude00 \n"})", "q\"b\\ \u00e9 \U0001F600 \n"},
        {R"({})", ""},
        {R"(null)", ""},
        {R"("")", ""},
        {R"(0)", ""},
        {R"(false)", ""},
        {R"([])", ""},
        {R"({"trans": null})", ""},
        {R"({"trans": ""})", ""},
        {R"({"trans": 5})", "5"},
        {R"({"trans": 1e400})", "1e400"},
        {R"({"trans": [1, "x"]})", "[1, \"x\"]"},
        {R"({"trans": {"a": {"trans": "no"}}})", "{\"a\": {\"trans\": \"no\"}}"},
        {R"({"trans": "first", "trans": "last"})", "last"},
        {R"({"trans": {"x": 1}, "trans": "last"})", "last"},
        {R"({"trans": "first", "trans": [2]})", "[2]"},
        {R"({"ori": {"trans": "deep", "k": [{"trans": 1}]}, "trans": "top"})", "top"},
    };
    // Makes matching members for the document and its cache. Each begins with a comma, so the
    // result can be appended to an object that already has a member, and with n = 0 it is simply
    // empty.
    const auto filler = [](int n) {
        std::string doc, cache;
        for (int i = 0; i < n; ++i) {
            const std::string k = "\"filler.entry.number_" + std::to_string(i) + "\"";
            doc += ", " + k + ": \"Some filler text to make the file large\"";
            cache += ", " + k + ": {\"ori\": \"Some filler text\", \"trans\": \"填充" + std::to_string(i) + "\"}";
        }
        return std::pair{doc, cache};
    };
    for (int fill : {0, 6000}) {
        SCOPED_TRACE(fill);
        const auto [docFill, cacheFill] = filler(fill);
        // The first key is written with an escape in the document and plainly in the cache, then
        // with an escape again at the cache's end. All three are the key kA, so they have to be
        // compared after unescaping, and the translation two replaces one.
        std::string doc = R"({"k\u0041": "x")", cache = R"({"kA": {"trans": "one"})";
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            doc += ", \"c" + std::to_string(i) + "\": \"x\"";
            cache += ", \"c" + std::to_string(i) + "\": " + cases[i].entry;
        }
        doc += docFill + "}";
        // Repeated keys of the cache: the last entry counts. A key the document lacks is no fault.
        cache += cacheFill + R"(, "k\u0041": {"trans": "two"}, "absent": [1]})";
        write(QStringLiteral("en_us.json"), QByteArray::fromStdString(doc));
        // This read serves to create the cache and reveal its path. The document stays unchanged
        // afterwards, so the next read looks in the same file.
        Lang probe;
        probe.read_lang(QStringLiteral("en_us.json"));
        write(probe.cache_file_path, QByteArray::fromStdString(cache));
        Lang lang;
        lang.read_lang(QStringLiteral("en_us.json"));
        const auto rows = lang.lang_bilingual_list->snapshot();
        // One row for kA, 18 for the cases and the filler: 19 or 6019. Case i is therefore in row
        // i + 1.
        ASSERT_EQ(rows.size(), static_cast<qsizetype>(std::size(cases)) + 1 + fill);
        EXPECT_EQ(rows[0].translation, QStringLiteral("two"));
        for (std::size_t i = 0; i < std::size(cases); ++i)
            EXPECT_EQ(rows[static_cast<qsizetype>(i) + 1].translation, QString::fromUtf8(cases[i].translation)) << cases[i].entry;
        if (fill) {
            // Checking the last row shows that a large document stays aligned with its cache to
            // the very end.
            EXPECT_EQ(rows[rows.size() - 1].translation, QStringLiteral("填充%1").arg(fill - 1));
        }

        // Damaged entries, also when a later entry of another key is fine; a repeated key mends one.
        const std::pair<const char *, bool> damaged[] = {
            {R"("c0": {"ori": "x"})", true},
            {R"("c0": [1])", true},
            {R"("c0": "text")", true},
            {R"("c0": 7)", true},
            {R"("c0": {"ori": {"trans": "deep"}})", true},
            {R"("c0": {"ori": "x"}, "c0": {"trans": "ok"})", false},
            {R"("c0": {"trans": "ok"}, "c0": {"ori": "x"})", true},
        };
        // The flag says whether the read must fail. An entry that is not empty but lacks a trans
        // of its own fails if its key is in the document; the same shape under absent above does
        // not. With repeated keys just the last entry is judged, so the order of a good and a bad
        // one decides.
        for (const auto &[entries, fails] : damaged) {
            write(probe.cache_file_path, QByteArray::fromStdString("{" + std::string(entries) + cacheFill + "}"));
            Lang again;
            try {
                again.read_lang(QStringLiteral("en_us.json"));
                EXPECT_FALSE(fails) << entries;
                // Reached when the read did not throw. Row 1 is c0, after kA.
                EXPECT_EQ(again.lang_bilingual_list->row(1).translation, QStringLiteral("ok"));
            } catch (const qm::Error &e) {
                EXPECT_TRUE(fails) << entries;
                // The message has to name the key, so that the damaged entry can be found in a
                // large cache.
                EXPECT_TRUE(e.message().contains(QStringLiteral("“c0”的条目没有 trans"))) << e.message().toStdString();
            }
        }
    }
}

TEST_F(LangCache, KeepsTheWorkFolderOfItsLastRead)
{
    write(QStringLiteral("en_us.lang"), "a=b\n");
    Lang lang;
    lang.read_lang(QStringLiteral("en_us.lang"));
    // Changes the setting after the read. The Lang must go on saving to the folder it resolved
    // then, or its progress would end up apart from the cache it loaded.
    qm::cfg().set(qm::cfg().workFolder, QStringLiteral("elsewhere"));
    lang.lang_bilingual_list->set_translation(0, QStringLiteral("乙"));
    EXPECT_TRUE(lang.save_cache().startsWith(QStringLiteral("work/.vesk/cache/")));
    EXPECT_TRUE(QFile::exists(lang.cache_file_path));
    Lang fresh;
    // A new Lang takes the folder from the settings when it is constructed.
    EXPECT_EQ(fresh.cache_folder, QStringLiteral("elsewhere/.vesk/cache"));
    lang.read_lang(QStringLiteral("en_us.lang"));
    EXPECT_EQ(lang.cache_folder, QStringLiteral("elsewhere/.vesk/cache"));
    // Reading again moves the Lang to the new folder, where no cache for this document exists, so
    // the translation saved under the old one is not found.
    EXPECT_EQ(lang.lang_bilingual_list->row(0).translation, QString());
}

TEST_F(LangCache, CorruptCacheFailsTheReadAndStaysOnDisk)
{
    write(QStringLiteral("en_us.lang"), "a=b\nc=d\n");
    Lang probe;
    probe.read_lang(QStringLiteral("en_us.lang"));
    const QString path = probe.cache_file_path;
    // Three of these are not a valid JSON object at the top, being cut off, led by a byte-order
    // mark, or an array. The other three are valid JSON with a bad entry for a key the document
    // has.
    const QByteArray corrupt[] = {
        "{\"a\": {\"ori\": \"b\", \"trans\": \"x\"",  // cut off
        "\xEF\xBB\xBF{}",
        "[]",
        "{\"a\": {\"ori\": \"b\"}}",                  // no "trans"
        "{\"c\": \"just text\"}",
        "{\"a\": [1]}",
    };
    for (const QByteArray &bytes : corrupt) {
        write(path, bytes);
        Lang lang;
        try {
            lang.read_lang(QStringLiteral("en_us.lang"));
            // Notes the failure and goes on, so the remaining kinds of damage are still tried.
            ADD_FAILURE() << bytes.constData();
        } catch (const qm::Error &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("进度缓存"))) << e.message().toStdString();
        }
        // A failed read must not replace the file with an empty cache, since the translations in
        // it might still be recovered by hand.
        EXPECT_EQ(read(path), bytes);
        // The failure leaves no half-filled rows behind.
        EXPECT_EQ(lang.lang_bilingual_list->size(), 0);
    }
    // Entries that are empty, or for keys the document does not have, are no fault.
    write(path, R"({"a": {}, "c": null, "zzz": 5, "": {"trans": "x"}})");
    Lang lang;
    lang.read_lang(QStringLiteral("en_us.lang"));
    EXPECT_EQ(lang.lang_bilingual_list->row(0).translation, QString());
    EXPECT_EQ(lang.lang_bilingual_list->row(1).translation, QString());
}

TEST(RowListApi, ColumnsKeepTheirOrderAndIndicesAreChecked)
{
    qm::lang::RowList rows(QVector<qm::lang::Row>{{QStringLiteral("k"), QStringLiteral("s"), QString(), QString()}});
    rows.set_translations(0, QStringLiteral("人工"), QStringLiteral("机器"));
    using qm::lang::Column;
    EXPECT_EQ(rows.value(0, Column::Key), QStringLiteral("k"));
    EXPECT_EQ(rows.value(0, Column::Source), QStringLiteral("s"));
    EXPECT_EQ(rows.value(0, Column::Translation), QStringLiteral("人工"));
    EXPECT_EQ(rows.value(0, Column::MachineTranslation), QStringLiteral("机器"));
    // Pins the numeric value as well as the name, for code that uses columns as plain indices 0 to
    // 3.
    EXPECT_EQ(static_cast<int>(Column::MachineTranslation), 3);
    // With one row, index 1 is the first that is out of range; the next line tries the other side
    // with -1.
    EXPECT_THROW(rows.row(1), qm::Error);
    EXPECT_THROW(rows.set_translation(-1, QStringLiteral("x")), qm::Error);
    EXPECT_THROW(rows.set_machine_result(1, QStringLiteral("x")), qm::Error);
    EXPECT_THROW(rows.set_machine_translation(1, QStringLiteral("x")), qm::Error);
    // The rejected calls must not have added a row.
    EXPECT_EQ(rows.size(), 1);
}

TEST(RowListApi, EachSetterChangesOnlyItsColumns)
{
    using Set = std::function<void(qm::lang::RowList &)>;
    // set_machine_result writes both columns, while set_machine_translation leaves the translation
    // alone, so a note such as 出错 can be stored without losing earlier work.
    const struct
    {
        const char *what;
        Set set;
        const char *translation;
        const char *machine;
    } cases[] = {
        {"translation", [](auto &r) { r.set_translation(0, QStringLiteral("改")); }, "改", "旧机"},
        {"machine translation", [](auto &r) { r.set_machine_translation(0, QStringLiteral("出错")); }, "旧", "出错"},
        {"machine result", [](auto &r) { r.set_machine_result(0, QStringLiteral("新")); }, "新", "新"},
        {"both", [](auto &r) { r.set_translations(0, QStringLiteral("甲"), QStringLiteral("乙")); }, "甲", "乙"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const qm::lang::Row before{QStringLiteral("k"), QStringLiteral("s"), QStringLiteral("旧"), QStringLiteral("旧机")};
        // Two equal rows: the setter works on the first, and the second shows whether it reached
        // beyond its index.
        qm::lang::RowList rows(QVector<qm::lang::Row>{before, before});
        c.set(rows);
        EXPECT_EQ(rows.row(0), (qm::lang::Row{QStringLiteral("k"), QStringLiteral("s"),
                                              QString::fromUtf8(c.translation), QString::fromUtf8(c.machine)}));
        EXPECT_EQ(rows.row(1), before);
    }
}

// The cache's map built straight from its bytes is the parser's map, member order included; a
// cache of any other shape, or no JSON at all, is left to the parser.
TEST(CacheMap, TheUsualShapeBuildsTheParsersMapAndEveryOtherShapeIsLeftToIt)
{
    struct Case
    {
        const char *name;
        // A std::string and not a char pointer, because one case has a NUL byte in the middle and
        // would be cut short there.
        std::string bytes;
        bool built; // read_cache_map builds it (else it gives nothing)
    };
    // The direct reader accepts an object whose entries hold exactly ori and then trans, both
    // strings without escapes and in valid UTF-8. White space and repeated keys do not disqualify
    // it. One entry of another shape makes it give up the whole cache, even after usual entries,
    // so a partly built map is never returned.
    const std::vector<Case> cases = {
        {"empty object", "{}", true},
        {"empty object with white space", " \r\n\t{ \n}\n\n", true},
        {"the written layout", "{\n \"a.b\": {\n  \"ori\": \"Stone\",\n  \"trans\": \"石头\"\n },\n \"c\": {\n  \"ori\": \"Dirt\",\n  \"trans\": \"泥土\"\n }\n}", true},
        {"one line", "{\"a\":{\"ori\":\"x\",\"trans\":\"y\"},\"b\":{\"ori\":\"\",\"trans\":\"\"}}", true},
        {"white space everywhere", " { \"a\" : { \"ori\" : \"x\" , \"trans\" : \"y\" } , \"\" : {\"ori\":\"o\",\"trans\":\"t\"} } ", true},
        {"non-ASCII keys and four-byte characters", "{\"键§\": {\"ori\": \"\xF0\x9F\x98\x80 x\", \"trans\": \"\xE2\x80\x9C译\xE2\x80\x9D\"}}", true},
        {"long texts cross the eight-byte steps", "{\"" + std::string(37, 'k') + "\": {\"ori\": \"" + std::string(61, 'o') + "\", \"trans\": \"" + std::string(23, 't') + "é\"}}", true},
        {"repeated keys: first place, last value", "{\"a\": {\"ori\": \"1\", \"trans\": \"一\"}, \"b\": {\"ori\": \"2\", \"trans\": \"二\"}, \"a\": {\"ori\": \"3\", \"trans\": \"三\"}}", true},
        {"member names as keys and texts", "{\"ori\": {\"ori\": \"trans\", \"trans\": \"ori\"}, \"trans\": {\"ori\": \"\", \"trans\": \"x\"}}", true},
        {"escapes", "{\"a\": {\"ori\": \"x\\ny\\t\\\"q\\\"\\\\\", \"trans\": \"\\u00e9\\/\"}}", false},
        {"escape in a key", "{\"a\\u0062\": {\"ori\": \"x\", \"trans\": \"y\"}}", false},
        {"surrogate pair", "{\"a\": {\"ori\": \"\\ud83d\\ude00\", \"trans\": \"y\"}}", false},
        {"number kept as text", "{\"a\": {\"ori\": 1e400, \"trans\": \"x\"}}", false},
        {"big integer kept as text", "{\"a\": {\"ori\": \"x\", \"trans\": 123456789012345678901234567890}}", false},
        {"a number", "{\"a\": {\"ori\": 1, \"trans\": \"x\"}}", false},
        {"null trans", "{\"a\": {\"ori\": \"x\", \"trans\": null}}", false},
        {"members the other way round", "{\"a\": {\"trans\": \"y\", \"ori\": \"x\"}}", false},
        {"an extra member", "{\"a\": {\"ori\": \"x\", \"trans\": \"y\", \"note\": \"z\"}}", false},
        {"a missing member", "{\"a\": {\"ori\": \"x\"}}", false},
        {"a repeated member", "{\"a\": {\"ori\": \"x\", \"trans\": \"y\", \"trans\": \"z\"}}", false},
        {"empty entry", "{\"a\": {}}", false},
        {"usual entries, then a text", "{\"a\": {\"ori\": \"x\", \"trans\": \"y\"}, \"b\": \"z\"}", false},
        {"nested entry", "{\"a\": {\"ori\": {\"x\": 1}, \"trans\": \"y\"}}", false},
        {"top level array", "[]", false},
        {"nothing", "", false},
        {"white space only", " \n", false},
        {"cut off", "{\"a\": {\"ori\": \"x\", \"trans\": \"y\"}", false},
        {"cut off in a text", "{\"a\": {\"ori\": \"x\", \"trans\": \"y", false},
        {"trailing comma", "{\"a\": {\"ori\": \"x\", \"trans\": \"y\"},}", false},
        {"trailing data", "{} {}", false},
        {"byte-order mark", "\xEF\xBB\xBF{}", false},
        {"invalid UTF-8", "{\"a\": {\"ori\": \"\xFF\", \"trans\": \"y\"}}", false},
        {"overlong UTF-8 in a key", "{\"\xC0\xAF\": {\"ori\": \"x\", \"trans\": \"y\"}}", false},
        {"cut-off UTF-8 sequence", "{\"a\": {\"ori\": \"x\", \"trans\": \"\xE7\x9F\"}}", false},
        {"encoded surrogate", "{\"a\": {\"ori\": \"\xED\xA0\x80\", \"trans\": \"y\"}}", false},
        {"control character", "{\"a\": {\"ori\": \"x\ty\", \"trans\": \"y\"}}", false},
        {"NUL byte", std::string("{\"a\": {\"ori\": \"x") + '\0' + "y\", \"trans\": \"y\"}}", false},
        {"single quotes", "{'a': {'ori': 'x', 'trans': 'y'}}", false},
        {"comment", "{/* c */}", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const boost::json::storage_ptr arena = qm::json::make_arena();
        const std::optional<boost::json::object> built = qm::lang::read_cache_map(c.bytes, arena);
        ASSERT_EQ(built.has_value(), c.built);
        std::optional<boost::json::value> parsed;
        try {
            // Several cases are not JSON at all and throw here. parsed then stays empty, which
            // matters only if the direct reader had accepted the bytes.
            parsed = qm::json::parse(c.bytes);
        } catch (const qm::Error &) {
        }
        if (!built)
            continue;
        ASSERT_TRUE(parsed && parsed->is_object());
        // Equality of Boost.JSON objects ignores the order of members, which is why the dumps
        // below are compared too.
        EXPECT_EQ(*built, parsed->get_object());
        EXPECT_EQ(qm::json::dumps(*built, 1), qm::json::dumps(parsed->get_object(), 1)); // the same order
        EXPECT_EQ(qm::json::dumps(*built), qm::json::dumps(parsed->get_object()));
        // The map and its values must live in the arena that was passed in. A value with other
        // storage would have to be copied rather than moved when it joins data in that arena.
        EXPECT_TRUE(built->storage() == arena);
        for (const auto &kv : *built)
            EXPECT_TRUE(kv.value().storage() == arena);
    }
}

// A cache of a large document, in an arena whose blocks are large enough to sit on huge pages.
TEST(CacheMap, ALargeCacheInALargeArenaIsTheParsersMap)
{
    std::string bytes = "{";
    for (int i = 0; i < 30000; ++i) {
        // Entry 29000 gets the key of entry 0 again, so item.0.name keeps its first place but ends
        // with the translation numbered 29000. This tests repeated keys in a table of full size.
        const std::string n = std::to_string(i % 29000); // the last thousand keys repeat
        bytes += (i ? ",\n \"" : "\n \"") + std::string("item.") + n + ".name\": {\n  \"ori\": \"Refined " + n +
                 "\",\n  \"trans\": \"精炼 " + std::to_string(i) + "\"\n }";
    }
    bytes += "\n}";
    const boost::json::storage_ptr arena = qm::json::make_arena(3 * bytes.size());
    const std::optional<boost::json::object> built = qm::lang::read_cache_map(bytes, arena);
    ASSERT_TRUE(built.has_value());
    // 30000 entries less the 1000 repeated keys.
    EXPECT_EQ(built->size(), 29000u);
    EXPECT_EQ(qm::json::dumps(*built, 1), qm::json::dumps(qm::json::parse(bytes), 1));
}

// A read of a cache the fast builder takes and one it leaves to the parser give the same map and rows.
TEST_F(LangCache, AReadGivesTheSameMapWhicheverBuilderTakesTheCache)
{
    write(QStringLiteral("en_us.json"), "{\"a\": \"Stone\", \"b\": \"Line\\nbreak\", \"c\": \"Dirt\"}");
    // The first read supplies the cache path, the cache is then overwritten, and a second Lang
    // reads it. On the second call the first read finds the earlier cache, which does no harm as
    // it is replaced at once.
    const auto read_with = [&](const QByteArray &cache) {
        Lang probe;
        probe.read_lang(QStringLiteral("en_us.json"));
        write(probe.cache_file_path, cache);
        Lang lang;
        lang.read_lang(QStringLiteral("en_us.json"));
        return lang;
    };
    const Lang usual = read_with("{\"c\": {\"ori\": \"Dirt\", \"trans\": \"泥土\"}, \"a\": {\"ori\": \"Stone\", \"trans\": \"石头\"}}");
    // The same content as above, with 泥土 written as escapes. That is enough for the direct reader
    // to decline, so this one goes through the parser.
    const Lang escaped = read_with("{\"c\": {\"ori\": \"Dirt\", \"trans\": \"\\u6ce5\\u571f\"}, \"a\": {\"ori\": \"Stone\", \"trans\": \"石头\"}}");
    EXPECT_EQ(qm::json::dumps(usual.cache_dic, 1), qm::json::dumps(escaped.cache_dic, 1));
    // The map keeps the order of the cache file, c before a, although the document has a first.
    EXPECT_EQ(qm::json::dumps(usual.cache_dic),
              "{\"c\": {\"ori\": \"Dirt\", \"trans\": \"泥土\"}, \"a\": {\"ori\": \"Stone\", \"trans\": \"石头\"}}");
    ASSERT_EQ(usual.lang_bilingual_list->size(), 3);
    for (qsizetype i = 0; i < 3; ++i)
        EXPECT_EQ(usual.lang_bilingual_list->row(i).translation, escaped.lang_bilingual_list->row(i).translation);
    // Rows follow the document and not the cache: a, b, c. b has no entry in the cache and stays
    // empty.
    EXPECT_EQ(usual.lang_bilingual_list->row(0).translation, QStringLiteral("石头"));
    EXPECT_EQ(usual.lang_bilingual_list->row(1).translation, QString());
    EXPECT_EQ(usual.lang_bilingual_list->row(2).translation, QStringLiteral("泥土"));
}
