// Saves the view pivot as the work page holds it, over a sample document with colour codes,
// progress caches, machine translations and glossary hits: the browse tab after a search and
// the review tab on two entries, in the light and the dark theme, as PNG files:
//   views_screenshots OUTPUT_DIR
// Run it on a real X server (views_screenshots.sh starts Xvfb) to look at the result.
#include "app/main_window.h"
#include "app/stacked_widget.h"
#include "common/config/config.h"
#include "kit/theme/theme_manager.h"
#include "kit/widgets/line_edit.h"
#include "kit/widgets/stacked_widget.h"
#include "resource/register_resources.h"
#include "view/work/browse_lang_widget.h"
#include "view/work/link_card.h"
#include "view/work/mc_color_edit.h"
#include "view/work/pivot_interface.h"
#include "view/work/review_lang_widget.h"
#include "view/work/work_interface.h"
#include "support/screenshot_support.h"
#include "support/test_config.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolTip>
#include <QTest>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// Makes the parent folders first, since QFile::open does not create them. An open that fails or a
// count of written bytes that differs is only reported on stderr and the run goes on.
void write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
}

// The first five rows are addressed by position: main jumps to rows 0, 1, 3 and 4, so new rows
// belong after them. Some leave the third or the fourth text empty, so that entries with and
// without these are on show.
qm::lang::RowListPtr sample()
{
    QVector<qm::lang::Row> rows = {
        {QStringLiteral("block.minecraft.mossy_cobblestone_wall"), QStringLiteral("Mossy Cobblestone Wall"), QString(),
         QStringLiteral("苔石墙")},
        {QStringLiteral("item.examplemod.ruby.desc"),
         QStringLiteral("§6Legendary§r item.\n&lBold &cred &nunderlined&r and &o&mstruck italic&r text\nMined from §9Deepslate Ruby Ore§r below y=16"),
         QStringLiteral("§6传说§r物品。\n&l粗体 &c红色 &n下划线&r 与 &o&m删除线斜体&r 文字\n在 y=16 以下的§9深板岩红宝石矿石§r中开采"),
         QStringLiteral("§6传奇§r物品。")},
        {QStringLiteral("block.examplemod.stone_bricks"), QStringLiteral("Stone Bricks"), QStringLiteral("石砖"), QString()},
        {QStringLiteral("item.examplemod.codes.desc"),
         QStringLiteral("§0Black text§r after a reset, §eyellow&r and §fwhite§r text,\n§8dark gray§r, §1dark blue§r, §4dark red§r, §5purple§r, §9blue&r and §6gold§r"),
         QStringLiteral("§0黑色文字§r 重置之后，§e黄色&r 与 §f白色§r 文字，\n§8深灰色§r、§1深蓝色§r、§4深红色§r、§5紫色§r、§9蓝色&r 和 §6金色§r"),
         QStringLiteral("§0黑色文字§r 重置之后")},
        {QStringLiteral("tooltip.examplemod.energy"), QStringLiteral("Stores up to %s FE <b>shift</b> for more"), QString(),
         QStringLiteral("最多储存 %s FE，按住 <b>Shift</b> 查看更多。这是一段很长很长的机器译文，用来看一张卡片放不下整段文字时的样子，"
                        "它不应该把整个编辑视图撑宽，也不应该盖住右边的来源标签。")},
    };
    // Adds 60 filler rows, 65 in all. Multiples of 7 from 0 to 56 give nine "Cobblestone Fragment"
    // rows, spread among the others, which together with row 0 hold the word main searches for.
    for (int i = 0; i < 60; ++i)
        rows.push_back({QStringLiteral("item.examplemod.material_%1.name").arg(i),
                        i % 7 == 0 ? QStringLiteral("Cobblestone Fragment %1").arg(i) : QStringLiteral("Refined Material %1").arg(i), {}, {}});
    // Each call builds a list of its own, so what one theme's pass does to the rows does not reach
    // the next pass.
    return std::make_shared<qm::lang::RowList>(rows);
}

} // namespace

// Returns 2 without an output folder, 1 when a window is not exposed or a picture could not be
// saved, and 0 otherwise.
int main(int argc, char **argv)
{
    qm::register_resources();
    QApplication app(argc, argv);
    const QString out = qm::test::picture_folder(argc, argv, "views_screenshots");
    if (out.isEmpty())
        return 2;

    // Holds the settings and the work folder. It is declared outside the loop, so it outlives both
    // windows, and its destructor removes the files on every return from here on.
    QTemporaryDir configDir;
    qm::test::use_test_config(configDir.path());
    auto &cfg = qm::cfg();
    const QString work = configDir.filePath(QStringLiteral("work"));
    // Four entries carry the original text of row 4 under keys of their own: one long translation,
    // one number too large for a double where a text is expected, and one short translation twice.
    // The ruby entry has the key of row 1 but an original that no row has.
    write(work + QStringLiteral("/.vesk/cache/0a1b.json"),
          R"({"block.minecraft.mossy_cobblestone_wall": {"ori": "Mossy Cobblestone Wall", "trans": "苔石圆石墙"},
              "item.examplemod.ruby.desc": {"ori": "x", "trans": "y"},
              "tip.a": {"ori": "Stores up to %s FE <b>shift</b> for more", "trans": "最多可储存 %s FE，按住 <b>Shift</b> 可以查看更多的信息；这一条缓存译文同样很长，长到一行放不下，需要省略号"},
              "tip.b": {"ori": "Stores up to %s FE <b>shift</b> for more", "trans": 1e400},
              "tip.c": {"ori": "Stores up to %s FE <b>shift</b> for more", "trans": "最多储存 %s FE"},
              "tip.d": {"ori": "Stores up to %s FE <b>shift</b> for more", "trans": "最多储存 %s FE"}})");
    // A second file, one folder deeper, gives the original of row 0 another and longer translation
    // than the first file does.
    write(work + QStringLiteral("/.vesk/cache/old/9f8e.json"),
          R"({"wall.mossy": {"ori": "Mossy Cobblestone Wall", "trans": "苔藓圆石墙（一个相当长的译文，用来看卡片里长文字的样子）"}})");
    // The cache files are in place and the folder is set before the first window is built, so no
    // widget starts out with another work folder.
    cfg.set(cfg.workFolder, work);
    cfg.set(cfg.translateApi, QStringLiteral("1"));

    // Below, the saving call stands to the left of "&& ok", so a failed picture is remembered but
    // the later ones are still taken.
    bool ok = true;
    for (const auto theme : {qm::kit::Theme::Light, qm::kit::Theme::Dark}) {
        const QString prefix = qm::test::use_theme(theme);

        MainWindow w;
        qm::test::place_as_at_start(w);
        // The pivot as the work page places it: in its scroll area, at least 920 high.
        auto *page = new QWidget;
        page->setObjectName(QStringLiteral("view"));
        auto *layout = new QVBoxLayout(page);
        layout->setContentsMargins(20, 10, 20, 10);
        // The pivot and both update_table calls share this one list, so the positions given to
        // handleJumpToReview are positions in it.
        const auto rows = sample();
        auto *pivot = new PivotInterface(rows);
        pivot->setMinimumHeight(920);
        layout->addWidget(pivot);
        w.workInterface->setWidget(page);
        // The page follows the width of the view, while the pivot's minimum height makes it scroll
        // where the window is lower.
        w.workInterface->setWidgetResizable(true);
        w.show();
        if (!QTest::qWaitForWindowExposed(&w))
            return 1;
        w.switchTo(w.workInterface);
        qm::test::settle(w);

        pivot->browseInterface->update_table(rows);
        pivot->reviewInterface->update_table(rows);
        // No translation run takes place here, so the progress line is filled in by hand.
        pivot->reviewInterface->current_trans_info->setText(QStringLiteral("翻译进度:12%,已耗字符：3456"));
        pivot->browseInterface->searchWorkEdit->setText(QStringLiteral("cobblestone"));
        // Called directly, so the search does not depend on which signal of the edit would start
        // it.
        pivot->browseInterface->handle_work_search();
        qm::test::settle(w);
        ok = qm::test::save_png(w, out, prefix + QStringLiteral("browse")) && ok;

        pivot->handleJumpToReview(0);
        qm::test::settle(w);
        ok = qm::test::save_png(w, out, prefix + QStringLiteral("review_cards")) && ok;
        pivot->reviewInterface->copy_text(QStringLiteral("苔石墙"));
        // A short fixed wait in place of settle: the picture is of the view 300 ms after the copy.
        QTest::qWait(300);
        ok = qm::test::save_png(w, out, prefix + QStringLiteral("review_copied")) && ok;

        pivot->handleJumpToReview(1);
        qm::test::settle(w);
        ok = qm::test::save_png(w, out, prefix + QStringLiteral("review_codes")) && ok;
        // Row 3 uses both §0 (black) and §f (white), so in either theme one code colour comes
        // close to the background.
        pivot->handleJumpToReview(3);
        qm::test::settle(w);
        ok = qm::test::save_png(w, out, prefix + QStringLiteral("review_colours")) && ok;
        // The translator selects part of the text with the keys: the selection is drawn over
        // the colours.
        auto *box = pivot->reviewInterface->text_edit_trans;
        // Focus comes first, as a text edit can draw its selection differently while it has none.
        box->setFocus();
        QTextCursor c = box->textCursor();
        // Sets anchor and position to 2, behind "§0"; the next call moves the position alone.
        // Units 2 to 13 are selected, from "黑" to the full-width comma, so the selection crosses
        // "§r" and with it a change of colour.
        c.setPosition(2);
        c.setPosition(14, QTextCursor::KeepAnchor);
        // textCursor() returned a copy; the edit shows the selection only once the cursor is set
        // back.
        box->setTextCursor(c);
        qm::test::settle(w);
        ok = qm::test::save_png(w, out, prefix + QStringLiteral("review_selection")) && ok;
        pivot->handleJumpToReview(4);
        qm::test::settle(w);
        ok = qm::test::save_png(w, out, prefix + QStringLiteral("review_long")) && ok;
        // The tool tip of a cut card, as hovering shows it (a window of its own: the screen is
        // taken).
        {
            auto *panel = pivot->reviewInterface->suggestPanel;
            // Takes the third item when there are more than two, else the first. The panel must
            // hold at least one card by now.
            QWidget *card = panel->vBoxLayout->itemAt(panel->vBoxLayout->count() > 2 ? 2 : 0)->widget();
            QToolTip::showText(card->mapToGlobal(QPoint(card->width() / 2, card->height() / 2)), card->toolTip(), card);
            QTest::qWait(400);
            const QString path = QDir(out).filePath(prefix + QStringLiteral("review_tooltip.png"));
            ok = QGuiApplication::primaryScreen()->grabWindow(0).save(path) && ok;
            std::printf("%s\n", qPrintable(path));
            // The tip is a window apart from w and would otherwise still be up when the next
            // theme's pictures are taken.
            QToolTip::hideText();
        }
    }
    return ok ? 0 : 1;
}
