// A setting card with an on/off switch, optionally bound to a boolean configuration item: it
// shows the item's value, stores every toggle in the item at once (through the kit's
// configuration store) and follows later changes of the item.
#pragma once

#include "kit/settings/setting_card.h"

namespace qm::kit {

class ConfigItem;
class SwitchButton;

class SwitchSettingCard : public SettingCard
{
    Q_OBJECT
public:
    SwitchSettingCard(const IconSource &icon, const QString &title, const QString &content = QString(),
                      ConfigItem *configItem = nullptr, QWidget *parent = nullptr);

    bool isChecked() const;
    void setChecked(bool on);
    void setValue(const QVariant &value) override;
    SwitchButton *switchButton() const { return m_switch; }
    ConfigItem *configItem() const { return m_item; }

Q_SIGNALS:
    void checkedChanged(bool checked);

private:
    void onToggled(bool checked);

    ConfigItem *m_item;
    SwitchButton *m_switch;
};

} // namespace qm::kit
