/*
 * Ties a list of options to radio buttons in one card and to a combo box in the other. Position is
 * the link: text i names option i, so the texts must come in the order of the options. A user's
 * choice goes to the configuration store and then out as optionChanged, while the item's
 * valueChanged comes back through setValue, which only updates the display.
 */
#include "kit/settings/options_setting_card.h"

#include "common/config/store/config_store.h"
#include "common/config/store/validators.h"
#include "kit/widgets/button.h"
#include "kit/widgets/combo_box.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qm::kit {

namespace {

// Gives the first matching position, or -1 without an item or for a value not among the options.
int indexOfOption(const OptionsConfigItem *item, const QVariant &value)
{
    if (!item)
        return -1;
    const QVariantList &options = item->options();
    for (int i = 0; i < options.size(); ++i)
        if (same_value(options.at(i), value))
            return i;
    return -1;
}

} // namespace

OptionsSettingCard::OptionsSettingCard(OptionsConfigItem *configItem, const IconSource &icon, const QString &title,
                                       const QString &content, const QStringList &texts, QWidget *parent)
    : ExpandSettingCard(icon, title, content, parent), m_item(configItem), m_texts(texts)
{
    qRegisterMetaType<qm::kit::OptionsConfigItem *>("qm::kit::OptionsConfigItem*");
    m_group = new QButtonGroup(this);
    m_choiceLabel = new QLabel(this);
    m_choiceLabel->setObjectName(QStringLiteral("choiceLabel"));
    addWidget(m_choiceLabel);

    viewLayout()->setSpacing(19);
    viewLayout()->setContentsMargins(48, 18, 0, 18);
    for (int i = 0; i < texts.size(); ++i) {
        auto *b = new RadioButton(texts.at(i), view());
        m_buttons << b;
        // The button id is the option index, so checkedId and idClicked need no translation.
        m_group->addButton(b, i);
        viewLayout()->addWidget(b);
    }
    adjustViewSize();
    if (m_item) {
        setValue(config_store().get(*m_item));
        connect(m_item, &ConfigItem::valueChanged, this, &OptionsSettingCard::setValue);
    }
    // idClicked comes from clicks, not from setChecked, so setValue cannot trigger a write and
    // needs no guard flag.
    connect(m_group, &QButtonGroup::idClicked, this, &OptionsSettingCard::onClicked);
}

// Is -1 while no button is checked, for instance when the stored value matched no option.
int OptionsSettingCard::currentIndex() const
{
    return m_group->checkedId();
}

QString OptionsSettingCard::choiceText() const
{
    return m_choiceLabel->text();
}

// With options 100, 125 and 150, the value 125 gives index 1: the second button is checked and its
// text shows in the header. A value without an option or button leaves the display unchanged.
void OptionsSettingCard::setValue(const QVariant &value)
{
    const int i = indexOfOption(m_item, value);
    if (i < 0 || i >= m_buttons.size())
        return;
    m_buttons.at(i)->setChecked(true);
    m_choiceLabel->setText(m_texts.at(i));
    m_choiceLabel->adjustSize();
}

void OptionsSettingCard::onClicked(int index)
{
    // Texts may outnumber the options; a click on such an extra button stores nothing.
    if (!m_item || index < 0 || index >= m_item->options().size())
        return;
    m_choiceLabel->setText(m_texts.value(index));
    m_choiceLabel->adjustSize();
    config_store().set(*m_item, m_item->options().at(index));
    Q_EMIT optionChanged(m_item);
}

ComboBoxSettingCard::ComboBoxSettingCard(OptionsConfigItem *configItem, const IconSource &icon,
                                         const QString &title, const QString &content, const QStringList &texts,
                                         QWidget *parent)
    : SettingCard(icon, title, content, parent), m_item(configItem), m_combo(new ComboBox(this))
{
    qRegisterMetaType<qm::kit::OptionsConfigItem *>("qm::kit::OptionsConfigItem*");
    hBoxLayout()->addWidget(m_combo, 0, Qt::AlignRight);
    hBoxLayout()->addSpacing(16);
    for (int i = 0; i < texts.size(); ++i)
        m_combo->addItem(texts.at(i), m_item ? m_item->options().value(i) : QVariant());
    // QComboBox selects the first item added to it. Clearing that keeps an unlisted stored value
    // from appearing as the first option.
    m_combo->setCurrentIndex(-1);
    if (m_item) {
        setValue(config_store().get(*m_item));
        connect(m_item, &ConfigItem::valueChanged, this, &ComboBoxSettingCard::setValue);
    }
    // Connected last, so filling the box and showing the stored value do not write to the store.
    connect(m_combo, qOverload<int>(&QComboBox::currentIndexChanged), this, &ComboBoxSettingCard::onIndexChanged);
}

void ComboBoxSettingCard::setValue(const QVariant &value)
{
    const int i = indexOfOption(m_item, value);
    if (i < 0 || i >= m_combo->count())
        return;
    // Unlike idClicked, currentIndexChanged also fires for changes made in code, and does so
    // during the call. The flag makes onIndexChanged skip it; otherwise a value set elsewhere
    // would be written again and reported as a choice made here.
    m_following = true;
    m_combo->setCurrentIndex(i);
    m_following = false;
}

void ComboBoxSettingCard::onIndexChanged(int index)
{
    // Index -1 arrives when the selection is cleared and must not reach at().
    if (m_following || !m_item || index < 0 || index >= m_item->options().size())
        return;
    config_store().set(*m_item, m_item->options().at(index));
    Q_EMIT optionChanged(m_item);
}

} // namespace qm::kit
