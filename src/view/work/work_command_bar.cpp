// The work page's command bar (the pre-translation and save menus, progress and migration) and
// the update prompt that the first translation start may show.
#include "view/work/work_interface.h"

#include "common/config/config.h"
#include "common/net/web_link.h"
#include "common/update_checker.h"
#include "kit/style/font.h"
#include "kit/widgets/button.h"
#include "kit/widgets/command_bar.h"
#include "kit/widgets/menu.h"
#include "kit/widgets/message_box.h"

#include <QDesktopServices>
#include <QLabel>

QWidget *WorkInterface::create_command_bar()
{
    using qm::kit::Action;
    using qm::kit::Icon;
    auto *bar = new qm::kit::CommandBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The middle column follows the window's width: in a narrow window the bar's last commands
    // are cut off rather than pushing the page sideways.
    bar->setSizePolicy(QSizePolicy::Ignored, bar->sizePolicy().verticalPolicy());
    menu_pre_trans = new qm::kit::RoundMenu(this);
    menu_save = new qm::kit::RoundMenu(this);

    // The keys are shown, not bound: the page's own F1-F5 stay the only live ones.
    const auto action = [this](Icon icon, const QString &text, const char *keys) {
        auto *made = new Action(icon, text, this);
        if (keys)
            made->setShortcutText(QString::fromLatin1(keys));
        return made;
    };
    action_trans_start = action(Icon::SendFill, tr("开始机翻"), "F1");
    action_trans_stop = action(Icon::Close, tr("终止机翻"), "F2");
    action_save_lang = action(Icon::Save, tr("保存"), "F3");
    action_save_lang_as = action(Icon::SaveAs, tr("另存为"), "F4");
    action_save_cache = action(Icon::Pin, tr("保存进度"), "F5");
    action_migrate = action(Icon::History, tr("从旧版本迁移"), nullptr);
    menu_pre_trans->addActions({action_trans_start, action_trans_stop});
    menu_save->addActions({action_save_lang, action_save_lang_as});

    const auto dropDown = [this](const QString &text, Icon icon, qm::kit::RoundMenu *menu) {
        auto *button = new qm::kit::TransparentDropDownPushButton(text, this, icon);
        button->setMenu(menu);
        button->setFixedHeight(34);
        qm::kit::setFont(button, 12);
        return button;
    };
    pre_trans_btn = dropDown(tr("预翻译"), Icon::Basketball, menu_pre_trans);
    save_btn = dropDown(tr("保存"), Icon::Save, menu_save);
    bar->addWidget(pre_trans_btn);
    bar->addWidget(save_btn);
    bar->addSeparator();
    bar->addActions({action_save_cache, action_migrate});

    connect(action_trans_start, &QAction::triggered, this, [this] { handle_translate_start(lang); });
    connect(action_trans_start, &QAction::triggered, this, &WorkInterface::check_update);
    connect(action_trans_stop, &QAction::triggered, this, &WorkInterface::handle_translate_stop);
    connect(action_save_cache, &QAction::triggered, this, &WorkInterface::handle_save_cache);
    connect(action_save_lang, &QAction::triggered, this, &WorkInterface::handle_save);
    connect(action_save_lang_as, &QAction::triggered, this, &WorkInterface::handle_save_as);
    connect(action_migrate, &QAction::triggered, this, &WorkInterface::handle_migrate);
    return bar;
}

void WorkInterface::check_update()
{
    qm::UpdateChecker &checker = qm::update_checker();
    if (!first_update_flag || !checker.need_update || !qm::cfg().get(qm::cfg().checkUpdateAtStartUp).toBool())
        return;
    first_update_flag = false;
    // Version and change log come from the update reply: shown as plain text, never as markup.
    qm::kit::MessageBox prompt(tr("检测到新版本:%1").arg(checker.latest_version.value_or(QString())),
                               tr("更新日志：%1").arg(checker.logs.value_or(QString())) + u'\n', window());
    prompt.titleLabel()->setTextFormat(Qt::PlainText);
    prompt.contentLabel()->setTextFormat(Qt::PlainText);
    if (prompt.exec() != QDialog::Accepted)
        return;
    if (const std::optional<QUrl> url = qm::net::web_link(checker.link.value_or(QString())))
        QDesktopServices::openUrl(*url);
}
