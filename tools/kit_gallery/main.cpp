// Renders every piece of the widget kit in a frameless window, in the light and the dark theme,
// and saves one PNG per page and theme into the folder given as the first argument.
// Run under Xvfb (or offscreen) to check the look: kit_gallery OUT_DIR
#include "common/config/store/config_store.h"
#include "kit/icons/icon.h"
#include "kit/navigation/navigation_pane.h"
#include "kit/navigation/navigation_widget.h"
#include "kit/navigation/router.h"
#include "kit/settings/color_setting_card.h"
#include "kit/settings/expand_setting_card.h"
#include "kit/settings/options_setting_card.h"
#include "kit/settings/push_setting_card.h"
#include "kit/settings/setting_card_group.h"
#include "kit/settings/switch_setting_card.h"
#include "kit/style/font.h"
#include "kit/theme/theme_manager.h"
#include "kit/widgets/button.h"
#include "kit/widgets/combo_box.h"
#include "kit/widgets/command_bar.h"
#include "kit/widgets/expand_layout.h"
#include "kit/widgets/icon_widget.h"
#include "kit/widgets/info_bar.h"
#include "kit/widgets/item_views.h"
#include "kit/widgets/line_edit.h"
#include "kit/widgets/menu.h"
#include "kit/widgets/message_box.h"
#include "kit/widgets/pivot.h"
#include "kit/widgets/progress_bar.h"
#include "kit/widgets/scroll_area.h"
#include "kit/widgets/stacked_widget.h"
#include "kit/widgets/state_tool_tip.h"
#include "kit/window/frameless_window.h"
#include "kit/window/title_bar.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

using namespace qm::kit;

namespace {

// Settings for the cards to show and change, next to those of the base class such as themeColor.
// The cards get pointers to the items, so the store has to outlive the window; main declares it
// first for that reason.
class GalleryStore : public ConfigStore
{
public:
    // The api item starts at "1", the second of its three options. The cards bound to it pass
    // three texts each, one for each option in the same order.
    GalleryStore()
        : flag(QStringLiteral("G"), QStringLiteral("Flag"), true, std::make_shared<BoolValidator>()),
          api(QStringLiteral("G"), QStringLiteral("Api"), QStringLiteral("1"),
              {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")})
    {
        // Registered in the body, because the base class is constructed before the items exist.
        registerItem(flag);
        registerItem(api);
    }
    ConfigItem flag;
    OptionsConfigItem api;
};

// Builds the settings page from two groups of cards, with the expandable ones opened so that their
// contents get into the picture. The page has no parent yet; the stack in main takes it over. The
// store is only borrowed.
QWidget *cardsPage(GalleryStore &store)
{
    auto *page = new ScrollArea;
    // main uses the object name as the page's key in the navigation pane, so the two strings must
    // stay equal.
    page->setObjectName(QStringLiteral("cardsPage"));
    page->setWidgetResizable(true);
    page->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Style sheets write the "::" of a namespace as "--". Page and content are transparent so that
    // the window's background, which main changes with the theme, shows through; the second rule
    // finds the content by its object name.
    page->setStyleSheet(QStringLiteral("qm--kit--ScrollArea{border:none;background:transparent}"
                                       "#cardsContent{background:transparent}"));
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("cardsContent"));
    auto *layout = new ExpandLayout(content);
    layout->setSpacing(28);
    layout->setContentsMargins(36, 20, 36, 20);

    auto *g1 = new SettingCardGroup(QStringLiteral("目录配置"), content);
    g1->addSettingCard(new PushSettingCard(QStringLiteral("选择目录"), Icon::Download, QStringLiteral("工作目录"),
                                           QStringLiteral("work"), g1));
    g1->addSettingCard(new SwitchSettingCard(Icon::BackgroundFill, QStringLiteral("预翻译保留原文"), QString(),
                                             &store.flag, g1));
    auto *options = new OptionsSettingCard(&store.api, Icon::Brush, QStringLiteral("翻译API"),
                                           QStringLiteral("选择使用的翻译API"),
                                           {QStringLiteral("百度翻译"), QStringLiteral("离线翻译"), QStringLiteral("OpenAI")}, g1);
    options->setExpand(true);
    g1->addSettingCard(options);
    // Bound to the same item as the options card above, so both cards stand for one value: a
    // change made through either is a change to store.api.
    auto *combo = new ComboBoxSettingCard(&store.api, Icon::Globe, QStringLiteral("游戏版本"),
                                          QStringLiteral("用于匹配此资源包对应的整合包游戏版本"),
                                          {QStringLiteral("1.6.1~1.8.9"), QStringLiteral("1.9~1.10.2"), QStringLiteral("1.11~1.12.2")}, g1);
    g1->addSettingCard(combo);
    layout->addWidget(g1);

    auto *g2 = new SettingCardGroup(QStringLiteral("个性化"), content);
    auto *color = new CustomColorSettingCard(&store.themeColor, Icon::Palette, QStringLiteral("主题颜色"),
                                             QStringLiteral("修改你应用的主题色"), g2);
    color->setExpand(true);
    g2->addSettingCard(color);
    g2->addSettingCard(new HyperlinkSettingCard(QStringLiteral("https://example.org"), QStringLiteral("打开帮助页面"),
                                                Icon::Help, QStringLiteral("帮助"), QStringLiteral("查看帮助文档"), g2));
    g2->addSettingCard(new PrimaryPushSettingCard(QStringLiteral("提供反馈"), Icon::Feedback, QStringLiteral("提供反馈"),
                                                  QStringLiteral("帮助我们改进"), g2));
    auto *folders = new ExpandSettingCard(Icon::Folder, QStringLiteral("模组文件夹"), QStringLiteral("待提取的文件夹"), g2);
    // The rows go into the layout of the card's inner view and have that view as their parent, not
    // the card itself.
    for (const char *p : {"/home/user/.minecraft/mods", "/home/user/.minecraft/config"})
        folders->viewLayout()->addWidget(new FolderItem(QString::fromUtf8(p), folders->view()));
    // Called once both rows are in the layout, so the size is that of the full list, and before
    // the card is opened.
    folders->adjustViewSize();
    folders->setExpand(true);
    g2->addSettingCard(folders);
    layout->addWidget(g2);
    // Handed over last: a scroll area wants the content to have its layout by then. It owns the
    // content from here on.
    page->setWidget(content);
    return page;
}

// Lays the single controls out on a grid of two columns. Rows 0 to 3 and row 7 span both; the
// pivot, table and text edit stand in the left column and the tree stands right of the table. Like
// cardsPage, it returns a page that has no parent until the stack takes it.
QWidget *controlsPage()
{
    auto *page = new QWidget;
    // Must equal the key under which main adds this page to the pane.
    page->setObjectName(QStringLiteral("controlsPage"));
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(36, 20, 36, 20);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(16);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(new PushButton(QStringLiteral("普通按钮"), page, Icon::Save));
    buttons->addWidget(new PrimaryPushButton(QStringLiteral("主要按钮"), page));
    buttons->addWidget(new TransparentPushButton(QStringLiteral("透明按钮"), page, Icon::Copy));
    buttons->addWidget(new ToolButton(Icon::Setting, page));
    buttons->addWidget(new HyperlinkButton(QStringLiteral("https://example.org"), QStringLiteral("超链接"), page));
    auto *sw = new SwitchButton(page);
    sw->setChecked(true);
    buttons->addWidget(sw);
    // A second switch left off, so that both states are in the picture.
    buttons->addWidget(new SwitchButton(page));
    // Takes the spare width, so the buttons are not spread over the row.
    buttons->addStretch(1);
    grid->addLayout(buttons, 0, 0, 1, 2);

    auto *edits = new QHBoxLayout;
    auto *edit = new LineEdit(page);
    edit->setText(QStringLiteral("Quillmere 文本"));
    auto *masked = new LineEdit(page);
    // The text set next is drawn as mask characters, which shows the hidden state of the edit.
    masked->setEchoMode(QLineEdit::Password);
    masked->setText(QStringLiteral("secret"));
    auto *search = new SearchLineEdit(page);
    search->setPlaceholderText(QStringLiteral("从原文中检索"));
    auto *combo = new ComboBox(page);
    combo->addItems({QStringLiteral("百度翻译"), QStringLiteral("离线翻译"), QStringLiteral("OpenAI")});
    edits->addWidget(edit);
    edits->addWidget(masked);
    edits->addWidget(search);
    edits->addWidget(combo);
    auto *radio = new RadioButton(QStringLiteral("单选"), page);
    radio->setChecked(true);
    edits->addWidget(radio);
    auto *check = new CheckBox(QStringLiteral("复选"), page);
    check->setChecked(true);
    edits->addWidget(check);
    grid->addLayout(edits, 1, 0, 1, 2);

    auto *bar = new CommandBar(page);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Nothing opens the menu during the run, so the pictures show its button only. It is still a
    // filled menu, for use by hand.
    auto *menu = new RoundMenu(page);
    auto *start = new Action(Icon::SendFill, QStringLiteral("开始机翻"), menu);
    start->setShortcutText(QStringLiteral("F1"));
    menu->addAction(start);
    menu->addAction(new Action(Icon::Close, QStringLiteral("终止机翻"), menu));
    auto *drop = new TransparentDropDownPushButton(QStringLiteral("预翻译"), bar, Icon::Basketball);
    drop->setMenu(menu);
    drop->setFixedHeight(34);
    setFont(drop, 12);
    bar->addWidget(drop);
    auto *save = new TransparentDropDownPushButton(QStringLiteral("保存"), bar, Icon::Save);
    save->setFixedHeight(34);
    setFont(save, 12);
    bar->addWidget(save);
    bar->addSeparator();
    bar->addAction(new Action(Icon::Pin, QStringLiteral("保存进度"), bar));
    bar->addAction(new Action(Icon::History, QStringLiteral("从旧版本迁移"), bar));
    grid->addWidget(bar, 2, 0, 1, 2);

    auto *progress = new ProgressBar(page);
    progress->setValue(62);
    grid->addWidget(progress, 3, 0, 1, 2);

    auto *pivot = new Pivot(page);
    pivot->addItem(QStringLiteral("browse"), QStringLiteral("浏览视图"));
    pivot->addItem(QStringLiteral("review"), QStringLiteral("编辑视图"));
    grid->addWidget(pivot, 4, 0);

    auto *table = new TableWidget(page);
    table->setColumnCount(2);
    table->setHorizontalHeaderLabels({QStringLiteral("键值"), QStringLiteral("原文")});
    // Row and column counts are set before labels and items, because a table widget does not place
    // an item that lies outside them.
    table->setRowCount(4);
    const char *rows[][2] = {{"item.apple", "Apple"}, {"block.stone", "Stone"}, {"gui.done", "Done"}, {"tip.hello", "Hello, world"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 2; ++c)
            table->setItem(r, c, new QTableWidgetItem(QString::fromUtf8(rows[r][c])));
    table->setColumnWidth(0, 160);
    // The key column keeps its 160 pixels and the last column fills the rest of the table.
    table->horizontalHeader()->setStretchLastSection(true);
    // Puts the look of a selected row into the picture.
    table->selectRow(1);
    grid->addWidget(table, 5, 0);

    auto *tree = new TreeWidget(page);
    tree->setHeaderHidden(true);
    // An item built with the tree or another item as its parent is inserted there at once and
    // owned by it, so no separate add call is needed.
    auto *root = new QTreeWidgetItem(tree, {QStringLiteral("苦力怕")});
    new QTreeWidgetItem(root, {QStringLiteral("creeper")});
    new QTreeWidgetItem(root, {QStringLiteral("爬行者")});
    new QTreeWidgetItem(tree, {QStringLiteral("末影人")});
    // Opens the items present at the time of the call, so it comes after the children.
    tree->expandAll();
    grid->addWidget(tree, 5, 1);

    auto *text = new TextEdit(page);
    text->setPlainText(QStringLiteral("§a绿色文本 &l粗体\n第二行"));
    text->setFixedHeight(70);
    grid->addWidget(text, 6, 0);
    auto *icons = new QHBoxLayout;
    // Goes over the kit's whole list, so an icon added to it turns up here without a change. The
    // tool tip names the icon under the mouse.
    for (Icon i : allIcons()) {
        auto *w = new IconWidget(i, page);
        w->setFixedSize(18, 18);
        w->setToolTip(iconName(i));
        icons->addWidget(w);
    }
    icons->addStretch(1);
    grid->addLayout(icons, 7, 0, 1, 2);
    // Row 8 is empty and takes the spare height, which keeps the rows above together at the top.
    grid->setRowStretch(8, 1);
    return page;
}

class Avatar : public NavigationWidget
{
public:
    Avatar() : NavigationWidget(false) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(themeColor());
        // Spans 8 to 32 across and 6 to 30 down, which is centred in an area of 40 by 36.
        p.drawEllipse(QRectF(8, 6, 24, 24));
    }
};

} // namespace

// Works in two stages, each driven by timers inside an event loop: first the four page pictures,
// taken by a function that schedules itself again, then one message box for each theme. The locals
// are captured by reference throughout, so they must live until the last loop has ended.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Without an argument the pictures go to a folder kit_gallery below the current directory.
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("kit_gallery");
    QDir().mkpath(out);
    GalleryStore store;
    // Set before the first widget is built, so that nothing in the kit is created without a store.
    set_config_store(&store);
    // With no fade the bars are at their final look when the picture is taken.
    InfoBar::setFadeDuration(0);

    FramelessWindow window;
    window.setWindowTitle(QStringLiteral("Quillmere 组件一览"));
    window.setWindowIcon(icon(Icon::Language));
    window.setStyleSheet(QStringLiteral("FramelessWindow, qm--kit--FramelessWindow{background-color: rgb(243, 243, 243);}"));
    auto *h = new QHBoxLayout(&window);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    auto *pane = new NavigationPane(&window, true, true);
    auto *stack = new PopUpAniStackedWidget(&window);
    auto *column = new QVBoxLayout;
    // Keeps the pages 48 pixels below the top edge, where a frameless window has its own title
    // bar. The pane beside them has no such margin and reaches the top.
    column->setContentsMargins(0, 48, 0, 0);
    column->addWidget(stack);
    h->addWidget(pane);
    h->addLayout(column, 1);

    QWidget *cards = cardsPage(store);
    QWidget *controls = controlsPage();
    stack->addWidget(cards);
    stack->addWidget(controls);
    pane->addItem(QStringLiteral("cardsPage"), Icon::Setting, QStringLiteral("设置卡片"),
                  [&](bool) { stack->setCurrentWidget(cards, false, true, 0); });
    pane->addSeparator();
    pane->addItem(QStringLiteral("controlsPage"), Icon::Edit, QStringLiteral("控件"),
                  [&](bool) { stack->setCurrentWidget(controls, false, true, 0); }, true, NavigationItemPosition::Scroll);
    pane->addWidget(QStringLiteral("avatar"), new Avatar, {}, NavigationItemPosition::Bottom);
    pane->addItem(QStringLiteral("about"), Icon::Info, QStringLiteral("关于"), {}, true, NavigationItemPosition::Bottom);
    pane->setCurrentItem(QStringLiteral("cardsPage"));
    // Expanding and collapsing then end at once, and no picture catches the pane halfway.
    pane->setAnimationDuration(0);

    window.resize(1280, 860);
    window.show();

    // One picture: the theme, the page to show, whether the pane is open, and the file name
    // without its ending. The page is borrowed from the stack.
    struct Shot {
        Theme theme;
        QWidget *page;
        bool expanded;
        QString name;
    };
    // The cards go with the closed pane and the controls with the open one, so both states of the
    // pane are seen in both themes.
    const QList<Shot> shots = {
        {Theme::Light, cards, false, QStringLiteral("cards_light")},
        {Theme::Light, controls, true, QStringLiteral("controls_light")},
        {Theme::Dark, cards, false, QStringLiteral("cards_dark")},
        {Theme::Dark, controls, true, QStringLiteral("controls_dark")},
    };
    int step = 0;
    // The tips of the current picture. They are children of the window and may go away on their
    // own; a QPointer is then null, and deleting null does nothing.
    QList<QPointer<QWidget>> transient;
    // One call prepares one picture. It sets up the state and returns to the event loop; 400 ms
    // later a timer takes the picture, clears the bars and calls this again after another 50 ms.
    // With four shots it runs five times, the fifth only cleaning up and quitting. It is a named
    // std::function so that the inner timer can refer to it.
    std::function<void()> next = [&] {
        for (const QPointer<QWidget> &w : transient)
            delete w.data();
        transient.clear();
        // Tested before shots.at(step), which must not be asked for an index equal to the size.
        if (step == shots.size()) {
            app.quit();
            return;
        }
        const Shot &s = shots.at(step);
        setTheme(s.theme);
        // The window's background is given here for each theme; the new sheet replaces the former
        // one as a whole.
        window.setStyleSheet(s.theme == Theme::Dark
                                 ? QStringLiteral("qm--kit--FramelessWindow{background-color: rgb(32, 32, 32);}")
                                 : QStringLiteral("qm--kit--FramelessWindow{background-color: rgb(243, 243, 243);}"));
        stack->setCurrentWidget(s.page, false, true, 0);
        // Finds the pane's item through the page's object name, so the mark in the pane follows a
        // page changed from code.
        pane->setCurrentItem(s.page->objectName());
        if (s.expanded)
            pane->expand();
        else
            pane->collapse();
        // The four bars have the stack as their parent, which is how they are found again after
        // the picture. Two of them share the bottom right corner, so the way bars pile up is on
        // view as well.
        InfoBar::success(QStringLiteral("更新成功"), QStringLiteral("如未生效可以尝试重启软件"), Qt::Horizontal, true, -1,
                         InfoBarPosition::TopRight, stack);
        InfoBar::error(QStringLiteral("错误"), QStringLiteral("文件重命名失败！"), Qt::Horizontal, true, -1,
                       InfoBarPosition::BottomRight, stack);
        InfoBar::warning(QStringLiteral("检索为空"), QString(), Qt::Horizontal, true, -1, InfoBarPosition::BottomRight, stack);
        InfoBar::info(QStringLiteral("提示"), QStringLiteral("正在加载"), Qt::Horizontal, false, -1, InfoBarPosition::BottomLeft, stack);
        auto *tip = new StateToolTip(QStringLiteral("提取中"), QStringLiteral("请耐心等待"), &window);
        tip->move(tip->getSuitablePos());
        tip->show();
        auto *done = new StateToolTip(QStringLiteral("完成"), QStringLiteral("完成,文件已生成于工作同级目录下"), &window);
        // Sized to its text before the position is asked for, so the position can rest on the size
        // it will be shown with.
        done->adjustSize();
        done->move(done->getSuitablePos());
        done->show();
        // Turns the second tip to its finished state; the first stays as a running one, so both
        // are in the picture.
        done->setState(true);
        transient << tip << done;
        // The shot is captured by value, since this runs long after the call that set it up has
        // returned. The wait gives the new theme, page and tips time to be laid out and painted.
        QTimer::singleShot(400, [&, s] {
            // Renders the window with its child widgets, so bars and tips are included and nothing
            // is read from the screen.
            window.grab().save(out + QLatin1Char('/') + s.name + QStringLiteral(".png"));
            // findChildren returns a finished list of pointers, so deleting the bars in the loop
            // does not disturb it.
            for (InfoBar *b : stack->findChildren<InfoBar *>())
                delete b;
            // Advanced only after the picture is taken; the next call then starts with the
            // following shot.
            ++step;
            QTimer::singleShot(50, next);
        });
    };
    // Leaves the window 300 ms to appear. The timer can fire only once exec below runs the loop.
    QTimer::singleShot(300, next);
    // Runs until the fifth call of next quits. The result is kept, because exec is called again
    // below and this first one is the program's exit code.
    const int rc = app.exec();

    // The message box over the window, in both themes.
    for (Theme t : {Theme::Light, Theme::Dark}) {
        // The last shot was the dark controls page with the open pane, and that page stays below
        // both boxes; only the theme changes here.
        setTheme(t);
        window.setStyleSheet(t == Theme::Dark
                                 ? QStringLiteral("qm--kit--FramelessWindow{background-color: rgb(32, 32, 32);}")
                                 : QStringLiteral("qm--kit--FramelessWindow{background-color: rgb(243, 243, 243);}"));
        // Built with the window as its parent, so that grabbing the window takes it in. It lives
        // for one round of the loop, so the second picture does not show the first box too.
        MessageBox box(QStringLiteral("检测到新版本:v1.2.0"), QStringLiteral("更新日志：修复了若干问题\n"), &window);
        // Shown without a loop of its own: the picture is taken by the timer and the loop below.
        box.show();
        // Captures by reference, which holds because exec below returns only after this has run
        // and quit the loop, while t and the box still exist.
        QTimer::singleShot(200, [&] {
            window.grab().save(out + QStringLiteral("/message_") + themeFolder(t) + QStringLiteral(".png"));
            app.quit();
        });
        app.exec();
    }
    return rc;
}
