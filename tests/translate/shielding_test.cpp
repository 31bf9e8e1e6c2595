// The text shielding as one table: source -> text sent -> machine output -> result -> notices.
#include "common/translate/shielding.h"

#include <gtest/gtest.h>

using qm::translate::BackendKind;
using qm::translate::kNoticeAddress;
using qm::translate::kNoticeColour;
using qm::translate::kNoticeImage;
using qm::translate::kNoticeItemReference;
using qm::translate::Shielding;

namespace {

// One text's way through the shielding. The machine's answer is written into the row, so no back
// end runs and damaged answers, such as a lost or altered placeholder, can be tried at will.
struct Row
{
    const char *name;
    // Decides the colour handling: for Baidu "&a" is sent as "[&&a]" with a notice, for LocalModel
    // it is sent unchanged and without one.
    BackendKind backend;
    // Appends "[--source--]" to the machine's answer, so an empty source with an empty answer
    // gives "[----]". A text passed through gets no suffix even when this is true, as "See
    // icon.png" shows.
    bool keep_original;
    QString source;
    std::optional<QString> sent; // nothing: passed through
    QString output;              // what the machine gives back (unused when passed through)
    QString result;
    // Compared as a list, so order and number count: two references in one text give a single
    // notice, and a colour notice comes before one for a reference or an address.
    QStringList notices;
};

// A single backslash at run time. Building the texts from it keeps the count readable: BS + BS +
// "&" is two backslashes and an ampersand.
const QString BS = QStringLiteral("\\");

} // namespace

TEST(Shielding, Table)
{
    const std::vector<Row> rows = {
        {"colour code and item reference", BackendKind::Baidu, false, "Use &aEmerald on #minecraft:stone",
         QString("Use [&&a]Emerald on {morvane}"), "在{morvane}上使用[&&a]绿宝石", "在#minecraft:stone上使用&a绿宝石",
         {kNoticeColour, kNoticeItemReference}},
        {"local model: colour left alone, source appended as it is", BackendKind::LocalModel, true, "Don't mine #minecraft:stone &a",
         QString("Don't mine {morvane} &a"), "不要挖{morvane} &a",
         "不要挖#minecraft:stone &a[--Don't mine #minecraft:stone &a--]", {kNoticeItemReference}},
        {"two references, two placeholders", BackendKind::Baidu, false, "Mix #minecraft:sand and #minecraft:gravel",
         QString("Mix {morvane} and {morvane}"), "混合{morvane}和{morvane}", "混合#minecraft:sand和#minecraft:gravel",
         {kNoticeItemReference}},
        {"fewer placeholders than references", BackendKind::Baidu, false, "Mix #minecraft:sand and #minecraft:gravel",
         QString("Mix {morvane} and {morvane}"), "混合{morvane}", "混合#minecraft:sand", {kNoticeItemReference}},
        {"more placeholders than references", BackendKind::Baidu, false, "Mix #minecraft:sand", QString("Mix {morvane}"),
         "混合{morvane}和{morvane}", "混合#minecraft:sand和{morvane}", {kNoticeItemReference}},
        {"changed placeholder stays", BackendKind::Baidu, false, "Mix #minecraft:sand", QString("Mix {morvane}"), "混合{Morvane}",
         "混合{Morvane}", {kNoticeItemReference}},
        {"reference with non-ASCII word characters", BackendKind::Baidu, false, QStringLiteral("放 #模组:物品 吧"),
         QString("放 {morvane} 吧"), "put {morvane}", QStringLiteral("put #模组:物品"), {kNoticeItemReference}},
        {"tag with a slash: only the first two words", BackendKind::Baidu, false, "#forge:ingots/iron", QString("{morvane}/iron"),
         "{morvane}/铁", "#forge:ingots/铁", {kNoticeItemReference}},
        {"item id without # is not shielded", BackendKind::Baidu, false, "minecraft:stone", QString("minecraft:stone"), "石头",
         "石头", {}},
        {"escaped ampersand", BackendKind::Baidu, false, "Salt " + BS + BS + "& Pepper", QString("Salt PPP Pepper"), "盐 PPP 胡椒",
         "盐 " + BS + BS + "& 胡椒", {}},
        {"PPP kept without an escaped ampersand", BackendKind::Baidu, false, "Salt", QString("Salt"), "PPP", "PPP", {}},
        {"escaped ampersand that appears once the source is unwrapped", BackendKind::Baidu, false, BS + BS + "[&&a]x",
         QString(BS + BS + "[&[&&a]]x"), "PPP", BS + BS + "&", {kNoticeColour}},
        {"hex colour wrapped, lower-case hex and capital letter not", BackendKind::Baidu, false, "&#FF00AA x &#ff00aa &A",
         QString("[&&#FF00AA] x &#ff00aa &A"), "[&&#FF00AA] 叉 &#ff00aa &A", "&#FF00AA 叉 &#ff00aa &A", {kNoticeColour}},
        {"double ampersand", BackendKind::Baidu, false, "&&a", QString("&[&&a]"), "&[&&a]", "&&a", {kNoticeColour}},
        {"ampersand before a blank or punctuation", BackendKind::Baidu, false, "A & B &. C", QString("A & B &. C"), "甲 & 乙",
         "甲 & 乙", {}},
        {"machine changed a wrapped code", BackendKind::Baidu, false, "&aGreen", QString("[&&a]Green"), "[& &a]绿", "[& &a]绿",
         {kNoticeColour}},
        {"escaped quote sent plain, suffix keeps the source as it is", BackendKind::Baidu, true, "Say " + BS + "\"hi" + BS + "\"",
         QString("Say \"hi\""), "说“嗨”", "说“嗨”[--Say " + BS + "\"hi" + BS + "\"--]", {}},
        {"two backslashes before a quote: only the second goes", BackendKind::Baidu, false, "a" + BS + BS + "\"b",
         QString("a" + BS + "\"b"), "x", "x", {}},
        {"image name passes through", BackendKind::Baidu, true, "See icon.png", std::nullopt, "", "See icon.png", {kNoticeImage}},
        {"jpg passes through", BackendKind::LocalModel, false, "photo.jpg #a:b", std::nullopt, "", "photo.jpg #a:b", {kNoticeImage}},
        {"image name is case-sensitive", BackendKind::Baidu, false, "icon.PNG", QString("icon.PNG"), "图标.PNG", "图标.PNG", {}},
        {"escaped JSON opening passes through silently", BackendKind::Baidu, true, "{" + BS + "\"text" + BS + "\":1}", std::nullopt,
         "", "{" + BS + "\"text" + BS + "\":1}", {}},
        {"web address after a colour code", BackendKind::Baidu, false, "&aSee https://example.org/x", std::nullopt, "",
         "&aSee https://example.org/x", {kNoticeColour, kNoticeAddress}},
        {"percent escape with digits of another script is an address", BackendKind::Baidu, false,
         QStringLiteral("http://%\u0661\u0662"), std::nullopt, "", QStringLiteral("http://%\u0661\u0662"),
         {kNoticeAddress}},
        {"scheme without a host character is no address", BackendKind::Baidu, false, "http:// x", QString("http:// x"), "y", "y",
         {}},
        {"empty source goes to the machine", BackendKind::Baidu, true, "", QString(""), "", "[----]", {}},
        {"suffix carries the debracketed source", BackendKind::Baidu, true, "[&&a]x", QString("[&[&&a]]x"), "[&[&&a]]甲",
         "[&&a]甲[--&ax--]", {kNoticeColour}},
    };

    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QStringList notices;
        // Made anew for each row, with a callback that writes into that row's own list, so notices
        // cannot run over into the next comparison.
        Shielding shield{row.backend, row.keep_original, [&](const QString &n) { notices << n; }};
        const std::optional<QString> sent = shield.pre_process(row.source);
        // Fatal because the code below reads *row.sent whenever sent has a value; if the two
        // disagreed, that would read an empty optional.
        ASSERT_EQ(sent.has_value(), row.sent.has_value());
        // Stands for what a caller does with a passed-through text: it keeps the source and never
        // calls post_process.
        QString result = row.source;
        if (sent) {
            EXPECT_EQ(*sent, *row.sent);
            // Placeholders are filled from the source's references in order of appearance. With
            // sand and gravel in the source but one {morvane} in the answer, sand is put in and
            // gravel is dropped; with one reference and two placeholders, the second stays as
            // {morvane}. Only the exact spelling counts, so {Morvane} is left alone.
            result = shield.post_process(row.source, row.output);
        }
        EXPECT_EQ(result, row.result);
        // Checked after both steps, so a notice sent by post_process would show up here too.
        EXPECT_EQ(notices, row.notices);
    }
}

// What counts as a text of references alone, which no back end is given.
TEST(Shielding, ReferencesAlone)
{
    struct Case
    {
        const char *name;
        QString text;
        // True needs at least one well-formed pair of braces and, outside the braces, nothing but
        // white space and format codes. Codes or blanks alone are therefore false.
        bool only;
    };
    // Near misses mark the limits. "&#FF8800" is skipped as a colour, but "&#FF88" has too few
    // digits and counts as text. "{a§6b}" is false, so codes may not simply be stripped
    // beforehand, which would leave a valid "{ab}". Key characters are narrower than those of the
    // # references in the table above: "#模组:物品" is shielded there, while "{任务.标题}" is refused
    // here.
    const Case cases[] = {
        {"one reference", "{atm9.quest.bounty.subt.zombie}", true},
        {"white space around and between", " {a.b}\t{c-d:e/f}\n{g_h} ", true},
        {"two with nothing between", "{a.b}{c.d}", true},
        {"a page break marker", "{@pagebreak}", true},
        {"colour and format codes around", QStringLiteral("§6§l{ftbquests.chapter.c.title}§r"), true},
        {"ampersand codes and a hex colour", "&a{a.b} &#FF8800{c.d}&r", true},
        {"text before", "Kill {atm9.mob.zombie}", false},
        {"text after", "{a.b} zombies", false},
        {"text between", "{a.b} and {c.d}", false},
        {"punctuation after", "{a.b}.", false},
        {"empty braces", "{}", false},
        {"empty braces beside a reference", "{a.b} {}", false},
        {"nested", "{a.{b}}", false},
        {"unclosed", "{a.b", false},
        {"closed twice", "{a.b}}", false},
        {"white space inside", "{ a.b }", false},
        {"words inside", "{Hello world}", false},
        {"a text component", R"({"text":"Hi"})", false},
        {"a section sign without a code", QStringLiteral("§{a.b}"), false},
        {"a code inside the braces", QStringLiteral("{a§6b}"), false},
        {"a short hex colour", "&#FF88{a.b}", false},
        {"a letter that is no key character", QStringLiteral("{任务.标题}"), false},
        {"empty text", "", false},
        {"white space alone", " \t", false},
        {"codes alone", QStringLiteral("§6§r"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Not fatal, so one run reports every wrong case; the text is printed because the trace
        // gives only its name.
        EXPECT_EQ(qm::translate::only_references(c.text), c.only) << c.text.toStdString();
    }
}
