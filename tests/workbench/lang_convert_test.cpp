// The ".lang" / ".json" conversions: exact output bytes, refused documents, where the output
// goes, and that a failure leaves every file as it was.
#include "common/error.h"
#include "common/lang/lang_convert.h"
#include "common/lang/lang_file.h"
#include "support/file_fixtures.h"
#include "unprivileged.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using qm::lang::Conversion;

namespace {

// Expected text written with "\n", as the platform ends its lines.
QByteArray eol(QByteArray text)
{
#ifdef Q_OS_WIN
    // Text has to come in with bare "\n" ends: "a=b\n" turns into "a=b\r\n", but text that already
    // had "\r\n" would end up with "\r\r\n".
    text.replace("\n", "\r\n");
#endif
    return text;
}

// Opened without the Text flag, so CR LF reaches the comparison untouched. A file that cannot be
// opened is recorded as a failure and read as empty bytes, because a fatal ASSERT cannot be used
// in a function that returns a value.
QByteArray read_all(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

// Turns the outcome of a run into text for the checks. An exception of another type passes through
// to GoogleTest, which fails the test. "(no failure)" contains none of the expected fragments, so
// a conversion that succeeds where it should be refused is noticed too.
std::string failure_of(const std::function<void()> &run)
{
    try {
        run();
    } catch (const qm::Error &e) {
        return e.message().toStdString();
    }
    return "(no failure)";
}

struct Golden
{
    const char *name;
    QByteArray in;
    QByteArray out;
};

} // namespace

TEST(LangToJson, WritesOneObjectIndentedByFourWithEveryValueAString)
{
    // The expected JSON stops at the closing brace, with no line end after it. In the repeated-key
    // case "a=1", "b=2", "a=3" give "a" before "b" with the value 3: the later value goes into the
    // earlier place.
    const Golden cases[] = {
        {"two entries", "a=b\nc=d\n", "{\n    \"a\": \"b\",\n    \"c\": \"d\"\n}"},
        {"comments and blank lines only", "# head\n\n  # k=v\n", "{}"},
        {"quotes, backslashes and controls escaped; non-ASCII kept",
         "q=\"x\" \\n\ttab \x01 铁锭 §a", "{\n    \"q\": \"\\\"x\\\" \\\\n\\ttab \\u0001 铁锭 §a\"\n}"},
        {"repeated key keeps its first place, CR LF ends lines", "a=1\r\nb=2\r\na=3\r\n",
         "{\n    \"a\": \"3\",\n    \"b\": \"2\"\n}"},
        {"digits beyond a double stay text", "n=123456789012345678901234567890\ne=1e400",
         "{\n    \"n\": \"123456789012345678901234567890\",\n    \"e\": \"1e400\"\n}"},
        {"byte-order mark stays in the first key", "\xEF\xBB\xBF" "a=b", "{\n    \"\xEF\xBB\xBF" "a\": \"b\"\n}"},
        {"ideographic space trimmed", "k=\xE3\x80\x80v", "{\n    \"k\": \"v\"\n}"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(qm::lang::lang_to_json_bytes(c.in, "en_us.lang"), eol(c.out)) << c.name;
}

// Strings at the top level come out bare, while those inside an array or object keep their quotes.
// Numbers are written from their value, not copied: 1e5 becomes 100000.0 and 2.5e-3 becomes
// 0.0025.
TEST(JsonToLang, WritesOneLinePerMemberAsTheDocumentSideDoes)
{
    // Most inputs are raw literals, whose backslashes reach the JSON reader. In the expected text
    // "\\n" is a backslash and an "n", which eol() leaves alone, while "\n" is a real line end.
    const Golden cases[] = {
        {"every kind of value",
         R"({"s": "text", "n": 42, "t": true, "z": null, "a": [1, "x", {"k": false}], "o": {"p": 1.5, "q": []}})",
         "s=text\nn=42\nt=true\nz=null\na=[1, \"x\", {\"k\": false}]\no={\"p\": 1.5, \"q\": []}\n"},
        {"quote and backslash as they are, line breaks as \\n",
         R"({"k": "say \"hi\"\\ now\nnext\r\nlast", "inner": ["a\nb"]})",
         "k=say \"hi\"\\ now\\nnext\\nlast\ninner=[\"a\\nb\"]\n"},
        {"non-ASCII and colour codes", R"({"item.x": "铁锭 §a", "\u00e9": "\u00a7b"})", "item.x=铁锭 §a\né=§b\n"},
        {"repeated key: one line at its first place", R"({"a": "1", "b": "2", "a": "3"})", "a=3\nb=2\n"},
        {"empty object", "{}", ""},
        {"empty key and value", R"({"": ""})", "=\n"},
        {"numbers a double or 64 bits hold", R"({"u": 18446744073709551615, "i": -9223372036854775808, "f": 0.1, "e": 1e5, "x": 2.5e-3, "m": -0.0})",
         "u=18446744073709551615\ni=-9223372036854775808\nf=0.1\ne=100000.0\nx=0.0025\nm=-0.0\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(qm::lang::json_to_lang_bytes(c.in, "en_us.json"), eol(c.out)) << c.name;
}

TEST(JsonToLang, RefusesWhatCannotBeWrittenFaithfully)
{
    // A valid member such as "ok" in front does not help: the whole document is refused. The last
    // case nests 100000 arrays, so the reader has to stop with an ordinary qm::Error instead of
    // running out of stack.
    const std::pair<QByteArray, const char *> cases[] = {
        // Keys that would not read back as the same entry.
        {R"({"ok": "1", "a=b": "2"})", "键 \"a=b\" 含有“=”"},
        {R"({"line\nkey": "v"})", "键 \"line\\nkey\" 含有换行符"},
        {R"({"cr\rkey": "v"})", "键 \"cr\\rkey\" 含有换行符"},
        {R"({"#note": "v"})", "键 \"#note\" 以“#”开头"},
        {R"({" lead": "v"})", "键 \" lead\" 首尾有空白字符"},
        {R"({"trail\t": "v"})", "键 \"trail\\t\" 首尾有空白字符"},
        {"{\"\xE3\x80\x80wide\": \"v\"}", "首尾有空白字符"},
        // Decimals with more digits than a double holds (the reader rounds them).
        {R"({"ok": 1.5, "long": 0.10000000000000000000001})", "键 \"long\" 下的数值 0.10000000000000000000001"},
        {R"({"deep": {"x": [2, 1.00000000000000000000001]}})", "键 \"deep\" 下的数值"},
        // Not one JSON object.
        {"[1, 2]", "顶层不是 JSON 对象"},
        {"\"text\"", "顶层不是 JSON 对象"},
        {"7", "顶层不是 JSON 对象"},
        {"null", "顶层不是 JSON 对象"},
        {"{\"a\": 1,}", "en_us.json："},
        {"{\"a\": 1} {}", "en_us.json："},
        {"{\"a\": ", "en_us.json："},
        {"\xEF\xBB\xBF{}", "BOM"},
        {"{\"a\": \"\xFF\"}", "en_us.json："},
        {"{\"a\": " + QByteArray(100000, '[') + QByteArray(100000, ']') + "}", "en_us.json："},
    };
    for (const auto &[in, expected] : cases) {
        const std::string message = failure_of([&] { qm::lang::json_to_lang_bytes(in, "en_us.json"); });
        EXPECT_NE(message.find(expected), std::string::npos) << in.left(60).toStdString() << " → " << message;
        EXPECT_NE(message.find("en_us.json"), std::string::npos) << message;
    }
}

// 1e400 is too large for a double, -1e-400 would underflow to zero and the 30-digit integer
// exceeds 64 bits, so these survive as text. A decimal like 0.10000000000000000000001, which fits
// the range but not the precision, is refused in the test above.
TEST(JsonToLang, NumbersTheReaderKeepsAsTextComeOutExactly)
{
    const std::pair<QByteArray, QByteArray> cases[] = {
        {R"({"ok": 1.5, "big": 123456789012345678901234567890})", "ok=1.5\nbig=123456789012345678901234567890\n"},
        {R"({"huge": 1e400, "tiny": -1e-400})", "huge=1e400\ntiny=-1e-400\n"},
        {R"({"deep": {"x": [2, 123456789012345678901234567890]}})", "deep={\"x\": [2, 123456789012345678901234567890]}\n"},
    };
    for (const auto &[in, expected] : cases) {
        QByteArray out = qm::lang::json_to_lang_bytes(in, "en_us.json");
        out.replace("\r\n", "\n");
        EXPECT_EQ(out.toStdString(), expected.toStdString()) << in.toStdString();
    }
}

TEST(Conversion, TargetIsBesideTheSourceLessItsLastExtension)
{
    // An empty target means that the file does not fit the conversion; the extension is compared
    // with its case, so "x.LANG" is turned down. Where removing the extension would leave no name
    // or just ".", the new one is appended instead: ".lang" gives ".lang.json" and "..json" gives
    // "..json.lang".
    const std::tuple<const char *, Conversion, const char *> cases[] = {
        {"/w/en_us.lang", Conversion::LangToJson, "/w/en_us.json"},
        {"/w/zh_cn.json", Conversion::JsonToLang, "/w/zh_cn.lang"},
        {"/w/a.b.lang", Conversion::LangToJson, "/w/a.b.json"},
        {"/w.d/c.json", Conversion::JsonToLang, "/w.d/c.lang"},
        {"/w/.lang", Conversion::LangToJson, "/w/.lang.json"},
        {"/w/..json", Conversion::JsonToLang, "/w/..json.lang"},
        {"/w/.x.json", Conversion::JsonToLang, "/w/.x.lang"},
        {"/w/x.LANG", Conversion::LangToJson, ""},
        {"/w/x.Json", Conversion::JsonToLang, ""},
        {"/w/x.lang", Conversion::JsonToLang, ""},
        {"/w/x.lang.bak", Conversion::LangToJson, ""},
    };
    for (const auto &[path, conversion, target] : cases)
        EXPECT_EQ(qm::lang::conversion_target(path, conversion).toStdString(), target) << path;
}

TEST(Conversion, RoundTripOfAModLanguageFileGivesItsEntriesBack)
{
    QTemporaryDir dir;
    const QByteArray original = eol(
        "# Iron Chests\n"
        "\n"
        "tile.ironchest:IRON.name=Iron Chest\n"
        "item.ironchest:upgrade.name = Upgrade: %s → %s\n"
        "tooltip.ironchest.info=§6Holds §l54§r stacks # not a remark\n"
        "gui.quoted=\"Quoted\" and \\\"escaped\\\"\n"
        "gui.multiline=First\\nSecond\n"
        "gui.equation=a=b=c\n"
        "gui.chinese=铁箱子\n"
        "empty.value=\n");
    const QString lang = dir.filePath("en_us.lang");
    qm::test::write_bytes(lang, original);

    ASSERT_EQ(qm::lang::convert_file(lang, Conversion::LangToJson).target, dir.filePath("en_us.json"));
    // Read now, because the third conversion writes to the same path.
    const QByteArray firstJson = read_all(dir.filePath("en_us.json"));
    // With the original gone, the .lang file parsed below has to be the one made from the JSON.
    QFile::remove(lang);
    ASSERT_EQ(qm::lang::convert_file(dir.filePath("en_us.json"), Conversion::JsonToLang).target, lang);
    ASSERT_EQ(qm::lang::convert_file(lang, Conversion::LangToJson).target, dir.filePath("en_us.json"));

    boost::json::object before, after;
    qm::lang::parse_lang_bytes(original, before, "a");
    qm::lang::parse_lang_bytes(read_all(lang), after, "b");
    // boost::json compares objects without regard to member order; the byte comparison with
    // firstJson covers the order.
    EXPECT_EQ(before, after);
    // Ten lines less the remark and the blank one give eight entries. The count also rules out two
    // empty objects comparing equal.
    EXPECT_EQ(before.size(), 8u);
    EXPECT_EQ(read_all(dir.filePath("en_us.json")), firstJson); // no layer of quotes added per cycle
    // The entry's value is "Quoted" and \"escaped\". JSON writes a quote as \" and a backslash as
    // \\, so \"escaped\" has to appear as \\\"escaped\\\"; the C++ literal escapes that once more.
    EXPECT_NE(firstJson.indexOf("\"gui.quoted\": \"\\\"Quoted\\\" and \\\\\\\"escaped\\\\\\\"\""), -1) << firstJson.toStdString();
}

TEST(Conversion, AFailureLeavesEveryFileAsItWas)
{
    struct Case
    {
        const char *name;
        const char *source;
        QByteArray bytes;
        const char *expected;
    };
    const Case cases[] = {
        {"line without =", "en_us.lang", "a=1\nno equals\n", "第 2 行缺少“=”"},
        {"invalid UTF-8 in .lang", "en_us.lang", "a=\xC3\x28\n", "en_us.lang"},
        {"invalid UTF-8 in .json", "en_us.json", "{\"a\": \"\xC3\x28\"}", "en_us.json"},
        {"array at top level", "en_us.json", "[\"a\"]", "顶层不是 JSON 对象"},
        {"byte-order mark", "en_us.json", "\xEF\xBB\xBF{\"a\": \"b\"}", "BOM"},
        {"refused key", "en_us.json", "{\"a=b\": \"c\"}", "含有“=”"},
        {"decimal a double rounds", "en_us.json", "{\"n\": 0.10000000000000000000001}", "0.10000000000000000000001"},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const QString source = dir.filePath(c.source);
        const Conversion conversion = QString(c.source).endsWith(".lang") ? Conversion::LangToJson : Conversion::JsonToLang;
        const QString target = qm::lang::conversion_target(source, conversion);
        qm::test::write_bytes(source, c.bytes);
        // With an output already in place, an early truncation, overwrite or deletion shows in the
        // comparison below.
        qm::test::write_bytes(target, "earlier output\r\n");
        const std::string message = failure_of([&] { qm::lang::convert_file(source, conversion); });
        EXPECT_NE(message.find(c.expected), std::string::npos) << c.name << ": " << message;
        EXPECT_EQ(message.rfind(c.source, 0), 0u) << c.name << ": " << message;
        EXPECT_EQ(read_all(source), c.bytes) << c.name;
        EXPECT_EQ(read_all(target), "earlier output\r\n") << c.name;
        // The two entries are the source and the target. Hidden files count as well, so a
        // temporary file left behind would make three.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2) << c.name;
    }
}

TEST(Conversion, ReplacesAnEarlierOutputButNotAFolderOfThatName)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("en_us.json");
    qm::test::write_bytes(source, R"({"a": "b"})");
    // The old content is longer than the new, so a write that did not cut the file would leave a
    // tail behind.
    qm::test::write_bytes(dir.filePath("en_us.lang"), "old=1\nlonger than the new output\n");
    qm::lang::convert_file(source, Conversion::JsonToLang);
    EXPECT_EQ(read_all(dir.filePath("en_us.lang")), eol("a=b\n"));

    const QString lang = dir.filePath("other.lang");
    qm::test::write_bytes(lang, "a=b\n");
    ASSERT_TRUE(QDir(dir.path()).mkpath("other.json/inside"));
    const std::string message = failure_of([&] { qm::lang::convert_file(lang, Conversion::LangToJson); });
    EXPECT_NE(message.find("无法写入文件"), std::string::npos) << message;
    EXPECT_NE(message.find("该路径是一个文件夹"), std::string::npos) << message;
    EXPECT_TRUE(QFileInfo(dir.filePath("other.json/inside")).isDir());

    const std::string missing = failure_of([&] { qm::lang::convert_file(dir.filePath("gone.lang"), Conversion::LangToJson); });
    EXPECT_NE(missing.find("无法打开文件"), std::string::npos) << missing;
    EXPECT_NE(missing.find("文件不存在"), std::string::npos) << missing;
}

TEST(Conversion, PermissionFailuresSayWhyInChinese)
{
    // The child runs under user id 65534, so it skips this branch and goes on to the real checks;
    // the parent judges it by its exit code and output.
    if (qm::test::running_as_root()) {
        QString output;
        const int code = qm::test::rerun_as_nobody({"--gtest_filter=Conversion.PermissionFailuresSayWhyInChinese"}, &output);
        EXPECT_EQ(code, 0) << output.toStdString();
        // By default GoogleTest exits with 0 even when the filter matches nothing. The filter
        // repeats this test's name, so after a rename the exit code alone would accept a run that
        // tested nothing.
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
        return;
    }
    QTemporaryDir dir;
    const QString unreadable = dir.filePath("secret.lang");
    qm::test::write_bytes(unreadable, "a=b\n");
    ASSERT_TRUE(QFile::setPermissions(unreadable, QFile::WriteOwner));
    std::string message = failure_of([&] { qm::lang::convert_file(unreadable, Conversion::LangToJson); });
    EXPECT_NE(message.find("没有读取权限"), std::string::npos) << message;
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("secret.json")));

    // A read-only output file, then a read-only folder: neither is touched.
    const QString source = dir.filePath("en_us.lang");
    qm::test::write_bytes(source, "a=b\n");
    const QString target = dir.filePath("en_us.json");
    qm::test::write_bytes(target, "keep");
    // On Unix, replacing a file by renaming needs write permission on the folder alone, so this
    // case demands that the target's own read-only mode is respected.
    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner));
    message = failure_of([&] { qm::lang::convert_file(source, Conversion::LangToJson); });
    EXPECT_NE(message.find("没有写入权限"), std::string::npos) << message;
    EXPECT_EQ(read_all(target), "keep");

    ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
    // Files in the folder can still be found and opened, but none can be created or renamed. The
    // target is writable again, so the folder is the sole cause.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    message = failure_of([&] { qm::lang::convert_file(source, Conversion::LangToJson); });
    // Permissions come back before the test ends, since QTemporaryDir could not delete files from
    // a folder it may not write to.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_NE(message.find("没有写入权限"), std::string::npos) << message;
    EXPECT_EQ(read_all(target), "keep");
}
