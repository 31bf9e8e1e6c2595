// The settings page: the configuration items as groups of setting cards under the header
// "通用配置"; every change made through a card goes straight into the configuration.
#pragma once

#include "kit/widgets/scroll_area.h"

#include <QString>
#include <functional>

class QLabel;
class PushEditSettingCard;
namespace qm::kit {
class ConfigItem;
class ExpandLayout;
class SettingCardGroup;
class PushSettingCard;
class PrimaryPushSettingCard;
class SwitchSettingCard;
class OptionsSettingCard;
class CustomColorSettingCard;
class HyperlinkSettingCard;
class OptionsConfigItem;
} // namespace qm::kit

class SettingInterface : public qm::kit::ScrollArea
{
    Q_OBJECT
public:
    explicit SettingInterface(QWidget *parent = nullptr);

    // Seam for tests: the folder dialog (parent, title, start folder) -> chosen folder or "".
    using FolderDialog = std::function<QString(QWidget *, const QString &, const QString &)>;
    static FolderDialog folderDialog;

    QWidget *scrollWidget;
    qm::kit::ExpandLayout *expandLayout;
    QLabel *settingLabel;

    qm::kit::SettingCardGroup *workSpaceGroup;
    qm::kit::PushSettingCard *workFolderCard;
    qm::kit::PushSettingCard *cacheFolderCard;

    qm::kit::SettingCardGroup *translateGroup;
    qm::kit::SwitchSettingCard *keepOriginalCard;
    qm::kit::OptionsSettingCard *translateAPICard;
    PushEditSettingCard *appKeyCard;
    PushEditSettingCard *appSecretCard;
    PushEditSettingCard *openaiUrlCard;
    PushEditSettingCard *modelNameCard;
    PushEditSettingCard *orgIdCard;
    PushEditSettingCard *secretKeyCard;

    qm::kit::SettingCardGroup *personalGroup;
    qm::kit::OptionsSettingCard *themeCard;
    qm::kit::CustomColorSettingCard *themeColorCard;
    qm::kit::OptionsSettingCard *zoomCard;

    qm::kit::SettingCardGroup *updateSoftwareGroup;
    qm::kit::SwitchSettingCard *updateOnStartUpCard;

    qm::kit::SettingCardGroup *aboutGroup;
    qm::kit::HyperlinkSettingCard *helpCard;
    qm::kit::PrimaryPushSettingCard *feedbackCard;
    qm::kit::PrimaryPushSettingCard *aboutCard;

signals:
    void checkUpdateSig();

public slots:
    void handle_api_change(qm::kit::ConfigItem *option);

private slots:
    void showRestartTooltip();
    void settleRestartNotice();
    void onWorkFolderCardClicked();
    void onCacheFolderCardClicked();

private:
    void initWidget();
    void initLayout();
    void connectSignalToSlot();
    void chooseFolder(const QString &title, qm::kit::ConfigItem &item, qm::kit::PushSettingCard *card);

    // A start-up setting changed through its card and not yet announced.
    bool restartOwed = false;
};
