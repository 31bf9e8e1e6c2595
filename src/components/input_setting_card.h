// A setting card for one text setting: a line edit showing the item's value and a button
// that stores the edited text into the item.
#pragma once

#include "kit/settings/setting_card.h"

class QPushButton;
namespace qm::kit {
class ConfigItem;
class LineEdit;
} // namespace qm::kit

class PushEditSettingCard : public qm::kit::SettingCard
{
    Q_OBJECT
public:
    PushEditSettingCard(const QString &text, const qm::kit::IconSource &icon, const QString &title, const QString &content = {},
                        const QString &edit = {}, qm::kit::ConfigItem *configItem = nullptr,
                        QWidget *parent = nullptr, bool masked = false);

    qm::kit::ConfigItem *configItem;
    qm::kit::LineEdit *lineEdit;
    QPushButton *button;

    using SettingCard::setValue;

    // True while some card's save is under way; that card reports its own failure.
    static bool isSaving() { return s_saving > 0; }

signals:
    void valueChanged(const QString &text);

public slots:
    // Stores the value into the item, shows it and confirms on the card. When the store
    // cannot keep it (unwritable settings file, unreachable credential store), an error bar
    // carries the failure, no confirmation shows and the line edit keeps its text.
    void setValue(const QString &value);

private slots:
    void onValueChanged();

private:
    bool save(const QString &value);
    void confirm(const QString &value);

    // While our own set() runs, the item's notification only counts as a confirmation owed.
    bool m_storing = false;
    bool m_notified = false;
    static int s_saving;
};
