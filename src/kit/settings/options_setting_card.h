// Setting cards that choose one option of an options configuration item. The texts pair by
// position with the item's options. A choice is stored in the item at once (through the kit's
// configuration store) and reported; later changes of the item are followed.
#pragma once

#include "kit/settings/expand_setting_card.h"
#include "kit/settings/setting_card.h"

#include <QStringList>

class QButtonGroup;
class QLabel;

namespace qm::kit {

class ComboBox;
class OptionsConfigItem;
class RadioButton;

// An expandable card with one radio button per option; the header shows the current choice.
class OptionsSettingCard : public ExpandSettingCard
{
    Q_OBJECT
public:
    OptionsSettingCard(OptionsConfigItem *configItem, const IconSource &icon, const QString &title,
                       const QString &content = QString(), const QStringList &texts = {},
                       QWidget *parent = nullptr);

    OptionsConfigItem *configItem() const { return m_item; }
    QList<RadioButton *> buttons() const { return m_buttons; }
    // Index of the option on show, -1 when the item holds none of them.
    int currentIndex() const;
    QString choiceText() const;
    void setValue(const QVariant &value);

Q_SIGNALS:
    // After the item has been set to the newly chosen option.
    void optionChanged(qm::kit::OptionsConfigItem *item);

private:
    void onClicked(int index);

    OptionsConfigItem *m_item;
    QStringList m_texts;
    QList<RadioButton *> m_buttons;
    QButtonGroup *m_group;
    QLabel *m_choiceLabel;
};

// A card with a combo box of the options.
class ComboBoxSettingCard : public SettingCard
{
    Q_OBJECT
public:
    ComboBoxSettingCard(OptionsConfigItem *configItem, const IconSource &icon, const QString &title,
                        const QString &content = QString(), const QStringList &texts = {},
                        QWidget *parent = nullptr);

    OptionsConfigItem *configItem() const { return m_item; }
    ComboBox *comboBox() const { return m_combo; }
    void setValue(const QVariant &value) override;

Q_SIGNALS:
    void optionChanged(qm::kit::OptionsConfigItem *item);

private:
    void onIndexChanged(int index);

    OptionsConfigItem *m_item;
    ComboBox *m_combo;
    bool m_following = false;
};

} // namespace qm::kit
