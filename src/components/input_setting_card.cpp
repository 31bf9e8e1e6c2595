#include "components/input_setting_card.h"

#include "common/config/config.h"
#include "kit/widgets/info_bar.h"
#include "kit/widgets/line_edit.h"

#include <QHBoxLayout>
#include <QPushButton>

using namespace qm::kit;

int PushEditSettingCard::s_saving = 0;

PushEditSettingCard::PushEditSettingCard(const QString &text, const IconSource &icon, const QString &title,
                                         const QString &content, const QString &edit, ConfigItem *configItem,
                                         QWidget *parent, bool masked)
    : SettingCard(icon, title, content, parent), configItem(configItem), lineEdit(new LineEdit(this)), button(nullptr)
{
    if (masked)
        lineEdit->setEchoMode(QLineEdit::Password);
    if (configItem) {
        connect(configItem, &ConfigItem::valueChanged, this,
                [this](const QVariant &value) { setValue(value.toString()); });
        lineEdit->setText(qm::cfg().get(*configItem).toString());
    } else {
        lineEdit->setText(edit);
    }
    lineEdit->setFocusPolicy(Qt::ClickFocus);
    lineEdit->setMinimumWidth(350);
    lineEdit->setMinimumHeight(30);
    lineEdit->setFont(QFont(QStringLiteral("Arial"), 9));
    // The kit's line-edit sheet sets a font of its own, and a sheet outranks setFont.
    lineEdit->setStyleSheet(QStringLiteral("font: 9pt 'Arial';"));

    hBoxLayout()->addWidget(lineEdit, 0, Qt::AlignRight);
    hBoxLayout()->addSpacing(16);
    button = new QPushButton(text, this);
    hBoxLayout()->addWidget(button, 0, Qt::AlignCenter);
    hBoxLayout()->addSpacing(32);

    connect(button, &QPushButton::clicked, this, &PushEditSettingCard::onValueChanged);
}

bool PushEditSettingCard::save(const QString &value)
{
    // A card without an item has nothing to store into; it only shows the text.
    if (!configItem)
        return true;
    // The store reports a failed write through its signals, during set(); the value then
    // holds for this run only, which the user must learn instead of "更新成功".
    QString failure;
    auto &c = qm::cfg();
    const auto a = connect(&c, &qm::config::Config::saveFailed, this, [&](const QString &m) { failure = m; });
    const auto b = connect(&c, &qm::config::Config::credentialStoreFailed, this, [&](const QString &m) { failure = m; });
    m_storing = true;
    m_notified = false;
    ++s_saving;
    c.set(*configItem, value);
    --s_saving;
    m_storing = false;
    disconnect(a);
    disconnect(b);
    if (!failure.isEmpty()) {
        InfoBar::error(tr("保存失败"), failure, Qt::Horizontal, true, 5000, InfoBarPosition::TopRight, this);
        return false;
    }
    return true;
}

void PushEditSettingCard::confirm(const QString &value)
{
    lineEdit->setText(value);
    InfoBar::success(tr("更新成功"), tr(""), Qt::Horizontal, true, 500, InfoBarPosition::TopRight, this);
}

void PushEditSettingCard::setValue(const QString &value)
{
    if (m_storing) {
        // The item's own notification of the set() under way: settled when set() returns.
        m_notified = true;
        return;
    }
    if (!save(value))
        return;
    // A changed value was also announced by the item; that announcement confirms too.
    if (m_notified)
        confirm(value);
    confirm(value);
}

void PushEditSettingCard::onValueChanged()
{
    const QString text = lineEdit->text();
    if (!save(text))
        return;
    if (m_notified)
        confirm(text);
    confirm(text);
    emit valueChanged(text);
}
