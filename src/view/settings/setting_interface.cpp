/*
 * Builds the settings page: groups of cards for folders, machine translation, appearance, updates
 * and program information. Most cards are bound to a config item, while the two folder cards store
 * their choice through chooseFolder. handle_api_change shows the cards that belong to the chosen
 * translation back end. A change of back end or model passes through restartOwed: the config item
 * sets the flag, the card's own signal then settles it with a notice, and a failed save clears it.
 * The constructor makes the cards first, then initWidget lays them out and connects them.
 */
#include "view/settings/setting_interface.h"

#include "common/config/config.h"
#include "common/translate/backend_kind.h"
#include "app/style_sheet.h"
#include "common/version.h"
#include "components/input_setting_card.h"
#include "kit/settings/color_setting_card.h"
#include "kit/settings/options_setting_card.h"
#include "kit/settings/push_setting_card.h"
#include "kit/settings/setting_card_group.h"
#include "kit/settings/switch_setting_card.h"
#include "kit/theme/theme_manager.h"
#include "kit/widgets/button.h"
#include "kit/widgets/expand_layout.h"
#include "kit/widgets/info_bar.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QUrl>

using namespace qm::kit;
using qm::translate::BackendKind;
using qm::translate::parse_backend_kind;

// Static, so a replacement holds for every settings page. An empty string from it means that no
// folder was chosen, as with Qt's own dialog.
SettingInterface::FolderDialog SettingInterface::folderDialog = [](QWidget *parent, const QString &title,
                                                                   const QString &dir) {
    return QFileDialog::getExistingDirectory(parent, title, dir);
};

SettingInterface::SettingInterface(QWidget *parent) : ScrollArea(parent)
{
    auto &c = qm::cfg();
    scrollWidget = new QWidget();
    expandLayout = new ExpandLayout(scrollWidget);
    // A child of the page and not of scrollWidget, so the title stays in place while the groups
    // scroll.
    settingLabel = new QLabel(tr("通用配置"), this);

    workSpaceGroup = new SettingCardGroup(tr("目录配置"), scrollWidget);
    workFolderCard = new PushSettingCard(tr("选择目录"), Icon::Download, tr("工作目录"),
                                         c.get(c.workFolder).toString(), workSpaceGroup);
    cacheFolderCard = new PushSettingCard(tr("选择目录"), Icon::Download, tr("缓存目录"),
                                          c.get(c.cacheFolder).toString(), workSpaceGroup);

    translateGroup = new SettingCardGroup(tr("机翻配置"), scrollWidget);
    keepOriginalCard = new SwitchSettingCard(Icon::BackgroundFill, tr("预翻译保留原文"), QString(),
                                             &c.keepOriginal, translateGroup);
    // The stored value of this card's item decides which of the six cards below are shown; see
    // handle_api_change.
    translateAPICard = new OptionsSettingCard(&c.translateApi, Icon::Brush, tr("翻译API"),
                                              tr("选择使用的翻译API"),
                                              {tr("百度翻译"), tr("离线翻译"), tr("OpenAI")}, translateGroup);
    const IconSource brush = Icon::Brush;
    appKeyCard = new PushEditSettingCard(tr("保存"), brush, tr("AppKey"), tr("请在这里输入你的百度翻译api的AppKey"),
                                         tr("MyAppKey"), &c.appKey, translateGroup, true);
    appSecretCard = new PushEditSettingCard(tr("保存"), brush, tr("AppSecret"),
                                            tr("请在这里输入你的百度翻译api的AppSecret"), tr("MyAppSecret"),
                                            &c.appSecret, translateGroup, true);
    openaiUrlCard = new PushEditSettingCard(tr("保存"), brush, tr("接口地址"), tr("请在这里输入你OpenAI接口地址"),
                                            tr("openAiUrl"), &c.openaiUrl, translateGroup);
    modelNameCard = new PushEditSettingCard(tr("保存"), brush, tr("模型名称"), tr("请在这里输入你的OpenAI模型名称"),
                                            tr("modelName"), &c.modelName, translateGroup);
    orgIdCard = new PushEditSettingCard(tr("保存"), brush, tr("OrganizationID"),
                                        tr("请在这里输入你的OpenAI组织名(本地模型可不填)"), tr("OrganizationID"),
                                        &c.orgId, translateGroup);
    secretKeyCard = new PushEditSettingCard(tr("保存"), brush, tr("SecretKey"),
                                            tr("请在这里输入你的OpenAI密钥(本地模型可不填)"), tr("SecretKey"),
                                            &c.secretKey, translateGroup, true);

    personalGroup = new SettingCardGroup(tr("个性化"), scrollWidget);
    // The card only changes the config item. The new look is applied through Config::themeChanged,
    // connected in connectSignalToSlot.
    themeCard = new OptionsSettingCard(&c.themeMode, Icon::Brush, tr("软件主题"), tr("修改软件外观"),
                                       {tr("明亮"), tr("黑暗"), tr("跟随系统设置")}, personalGroup);
    // Unlike the theme mode, the colour is applied from the card's own colorChanged signal.
    themeColorCard = new CustomColorSettingCard(&c.themeColor, Icon::Palette, tr("主题颜色"),
                                                tr("修改你应用的主题色"), personalGroup);
    themeColorCard->defaultRadioButton()->setText(QStringLiteral("默认颜色"));
    themeColorCard->customRadioButton()->setText(QStringLiteral("自定义颜色"));
    themeColorCard->customLabel()->setText(QStringLiteral("选择颜色"));
    zoomCard = new OptionsSettingCard(&c.dpiScale, Icon::Zoom, tr("界面缩放"), tr("修改界面与字体大小"),
                                      {QStringLiteral("100%"), QStringLiteral("125%"), QStringLiteral("150%"),
                                       QStringLiteral("175%"), QStringLiteral("200%"), tr("自动")},
                                      personalGroup);

    updateSoftwareGroup = new SettingCardGroup(tr("软件更新"), scrollWidget);
    updateOnStartUpCard = new SwitchSettingCard(Icon::Update, tr("在软件启动时自动检查更新"),
                                                tr("新版本将提供更稳定和更多的功能"), &c.checkUpdateAtStartUp,
                                                updateSoftwareGroup);

    aboutGroup = new SettingCardGroup(tr("关于"), scrollWidget);
    helpCard = new HyperlinkSettingCard(QString::fromLatin1(qm::config::HELP_URL), tr("打开帮助页面"), Icon::Help,
                                        tr("帮助"), tr("查看Quillmere的帮助文档"), aboutGroup);
    feedbackCard = new PrimaryPushSettingCard(tr("提供反馈"), Icon::Feedback, tr("提供反馈"),
                                              tr("帮助我们改进Quillmere"), aboutGroup);
    // The two-argument arg fills both places in one pass: for a VERSION of 1.2 the card shows the
    // word for version, a space and 1.2.
    aboutCard = new PrimaryPushSettingCard(tr("请作者喝杯快乐水？"), Icon::Info, tr("关于"),
                                           QStringLiteral("%1 %2").arg(tr("版本"), QLatin1String(qm::VERSION)),
                                           aboutGroup);

    initWidget();
}

void SettingInterface::initWidget()
{
    resize(1000, 800);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The top margin of 80 keeps a strip free above the scrolled content; the title, placed at a
    // height of 30 by initLayout, stands in it.
    setViewportMargins(0, 80, 0, 20);
    setWidget(scrollWidget);
    setWidgetResizable(true);
    // The object names are set before the style sheet is applied, so that rules which select by
    // name match at once.
    scrollWidget->setObjectName(QStringLiteral("scrollWidget"));
    settingLabel->setObjectName(QStringLiteral("settingLabel"));
    qm::StyleSheet::SETTING_INTERFACE.apply(this);
    initLayout();
    connectSignalToSlot();
}

// Fills the groups, stacks them on the page and brings the back end's cards into their first
// state.
void SettingInterface::initLayout()
{
    // The 36 on the left equals the left margin of the layout below, so the title lines up with
    // the groups.
    settingLabel->move(36, 30);

    workSpaceGroup->addSettingCards({workFolderCard, cacheFolderCard});
    translateGroup->addSettingCards({keepOriginalCard, translateAPICard, appKeyCard, appSecretCard, openaiUrlCard,
                                     modelNameCard, orgIdCard, secretKeyCard});
    personalGroup->addSettingCards({themeCard, themeColorCard, zoomCard});
    updateSoftwareGroup->addSettingCard(updateOnStartUpCard);
    aboutGroup->addSettingCards({helpCard, feedbackCard, aboutCard});

    expandLayout->setSpacing(28);
    expandLayout->setContentsMargins(36, 10, 36, 0);
    // The casts are needed because a braced list in a range-for must have one element type, and
    // these are pointers to group objects used as plain widgets.
    for (QWidget *group : {static_cast<QWidget *>(workSpaceGroup), static_cast<QWidget *>(translateGroup),
                           static_cast<QWidget *>(personalGroup), static_cast<QWidget *>(updateSoftwareGroup),
                           static_cast<QWidget *>(aboutGroup)})
        expandLayout->addWidget(group);

    // optionChanged reports later choices only, so the stored back end is applied once by hand.
    // Without this call the cards of all back ends would show until the first change.
    handle_api_change(translateAPICard->configItem());
    // Connected before settleRestartNotice is, and Qt calls slots in the order of connection: the
    // cards are switched first, then the notice appears.
    connect(translateAPICard, &OptionsSettingCard::optionChanged, this,
            [this](OptionsConfigItem *item) { handle_api_change(item); });
}

void SettingInterface::connectSignalToSlot()
{
    auto &c = qm::cfg();
    connect(&c, &qm::config::Config::appRestartSig, this, &SettingInterface::showRestartTooltip);
    connect(&c, &qm::config::Config::themeChanged, this, [](Theme theme) { setTheme(theme); });
    connect(workFolderCard, &PushSettingCard::clicked, this, &SettingInterface::onWorkFolderCardClicked);
    // This switch goes straight to the notice, without the restartOwed flag that the back end and
    // the model use.
    connect(keepOriginalCard, &SwitchSettingCard::checkedChanged, this, &SettingInterface::showRestartTooltip);
    // The back end and its model are read once at start-up, so a new choice waits for the next
    // start: the notice shows once the card has stored a changed value (not for the same value,
    // not when the settings file could not be written).
    connect(&c.translateApi, &ConfigItem::valueChanged, this, [this] { restartOwed = true; });
    // Both items share one flag, so it tells that a restart is due but not which of the two
    // changed.
    connect(&c.modelName, &ConfigItem::valueChanged, this, [this] { restartOwed = true; });
    // The card's signal has to come after the item's valueChanged, which sets the flag; in the
    // other order the notice would wait for the next signal.
    connect(translateAPICard, &OptionsSettingCard::optionChanged, this, &SettingInterface::settleRestartNotice);
    connect(modelNameCard, &PushEditSettingCard::valueChanged, this, &SettingInterface::settleRestartNotice);
    connect(cacheFolderCard, &PushSettingCard::clicked, this, &SettingInterface::onCacheFolderCardClicked);
    connect(themeColorCard, &CustomColorSettingCard::colorChanged, this, [](const QColor &color) { setThemeColor(color); });
    connect(aboutCard, &PrimaryPushSettingCard::clicked, this, &SettingInterface::checkUpdateSig);
    // Hands the address to the system, which opens it in the user's browser.
    connect(feedbackCard, &PrimaryPushSettingCard::clicked, this,
            [] { QDesktopServices::openUrl(QUrl(QString::fromLatin1(qm::config::FEEDBACK_URL))); });
    // The store reports a settings file it could not write instead of throwing; a choice
    // made on this page must not pass for kept. Line-edit cards report on themselves.
    connect(&c, &qm::config::Config::saveFailed, this, [this](const QString &message) {
        // Cleared before the isSaving test, so a failed save from a line-edit card withdraws the
        // restart notice too, although no second error bar is shown for it.
        restartOwed = false;
        if (!PushEditSettingCard::isSaving())
            InfoBar::error(tr("保存失败"), message, Qt::Horizontal, true, 5000, InfoBarPosition::TopRight, this);
    });
}

void SettingInterface::showRestartTooltip()
{
    InfoBar::success(tr("更新成功"), tr("如未生效可以尝试重启软件"), Qt::Horizontal, true, 1500,
                     InfoBarPosition::TopRight, this);
}

// Shows the notice if a change is pending and clears the flag in either case. Choosing another
// back end sets the flag and then shows one notice; choosing the same one again leaves the flag
// false, and nothing appears.
void SettingInterface::settleRestartNotice()
{
    if (restartOwed)
        showRestartTooltip();
    restartOwed = false;
}

// Shared by both folder cards: asks for a folder, stores it in the given item and shows it on the
// card.
void SettingInterface::chooseFolder(const QString &title, ConfigItem &item, PushSettingCard *card)
{
    // The dialog starts in the program's current directory, not in the folder now stored.
    const QString folder = folderDialog(this, title, QStringLiteral("./"));
    // A cancel or the stored folder itself changes nothing. The comparison is one of plain text,
    // so D:/a and D:/a/ count as different folders.
    if (folder.isEmpty() || folder == qm::cfg().get(item).toString())
        return;
    qm::cfg().set(item, folder);
    card->setContent(folder);
}

void SettingInterface::onWorkFolderCardClicked()
{
    chooseFolder(tr("请选择工作目录"), qm::cfg().workFolder, workFolderCard);
}

void SettingInterface::onCacheFolderCardClicked()
{
    chooseFolder(tr("请选择缓存目录"), qm::cfg().cacheFolder, cacheFolderCard);
}

// Reads the value from the config and not from the card, so the choice must be stored before this
// runs. The parameter only names the item to look up.
void SettingInterface::handle_api_change(ConfigItem *option)
{
    // Which back end's cards show; a value that names no back end leaves every card as it was.
    const std::optional<BackendKind> kind = parse_backend_kind(qm::cfg().get(*option).toString());
    if (kind) {
        // With Baidu the two app cards show and the four others hide; with Chat it is the other
        // way round. A kind that is neither gives false twice and hides all six.
        const bool baidu = kind == BackendKind::Baidu;
        const bool openai = kind == BackendKind::Chat;
        appKeyCard->setVisible(baidu);
        appSecretCard->setVisible(baidu);
        for (QWidget *card : {static_cast<QWidget *>(openaiUrlCard), static_cast<QWidget *>(modelNameCard),
                              static_cast<QWidget *>(orgIdCard), static_cast<QWidget *>(secretKeyCard)})
            card->setVisible(openai);
    }
    // The group takes the height of its visible cards; the page layout moves the groups below.
    translateGroup->adjustSize();
}
