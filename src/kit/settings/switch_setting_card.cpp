/*
 * Ties a switch to an optional configuration item in both directions. A toggle goes through
 * onToggled() into the store and out as a signal; a change of the item comes back through
 * setValue(). Without an item the card only reports toggles.
 */
#include "kit/settings/switch_setting_card.h"

#include "common/config/store/config_store.h"
#include "kit/widgets/button.h"

#include <QHBoxLayout>

namespace qm::kit {

SwitchSettingCard::SwitchSettingCard(const IconSource &icon, const QString &title, const QString &content,
                                     ConfigItem *configItem, QWidget *parent)
    : SettingCard(icon, title, content, parent), m_item(configItem), m_switch(new SwitchButton(this))
{
    if (m_item) {
        // Loaded before checkedChanged is connected below, so showing the stored value neither
        // writes it back nor reports a toggle.
        m_switch->setChecked(config_store().get(*m_item).toBool());
        connect(m_item, &ConfigItem::valueChanged, this, &SwitchSettingCard::setValue);
    }
    hBoxLayout()->addWidget(m_switch, 0, Qt::AlignRight);
    hBoxLayout()->addSpacing(16);
    connect(m_switch, &SwitchButton::checkedChanged, this, &SwitchSettingCard::onToggled);
}

bool SwitchSettingCard::isChecked() const
{
    return m_switch->isChecked();
}

void SwitchSettingCard::setChecked(bool on)
{
    m_switch->setChecked(on);
}

void SwitchSettingCard::setValue(const QVariant &value)
{
    m_switch->setChecked(value.toBool());
}

void SwitchSettingCard::onToggled(bool checked)
{
    // Stored before the signal, so listeners can already read the new value from the item.
    if (m_item)
        config_store().set(*m_item, checked);
    Q_EMIT checkedChanged(checked);
}

} // namespace qm::kit
