/*
 * Runs the page that packs a folder of translated files into a resource pack.
 * generate_resourcepack asks for confirmation, marks the page busy, makes a worker through
 * workerFactory and starts it. The worker answers with on_process_finished or on_process_failed,
 * and both end in endJob, which makes the page ready again. The page passes only packFolder to the
 * worker; name, description and game version are bound to config items by their cards. m_running
 * guards against a second job, and processThread owns the latest worker.
 */
#include "view/resourcepack/generate_resourcepack_interface.h"

#include "common/config/config.h"
#include "common/modpack/resource_pack_thread.h"
#include "components/input_setting_card.h"
#include "kit/settings/options_setting_card.h"
#include "kit/settings/push_setting_card.h"
#include "kit/settings/setting_card_group.h"
#include "kit/theme/theme_manager.h"
#include "kit/widgets/button.h"
#include "kit/widgets/expand_layout.h"
#include "kit/widgets/info_bar.h"
#include "kit/widgets/message_box.h"
#include "kit/widgets/progress_bar.h"
#include "kit/widgets/state_tool_tip.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>

using namespace qm::kit;

GenerateResourcepackInterface::FolderDialog GenerateResourcepackInterface::folderDialog =
    [](QWidget *parent, const QString &title, const QString &dir) {
        return QFileDialog::getExistingDirectory(parent, title, dir);
    };

GenerateResourcepackInterface::GenerateResourcepackInterface(QWidget *parent) : ToolPageFrame(parent)
{
    auto &c = qm::cfg();
    // Belongs to the single page, unlike the static folderDialog, so a replacement has to be set
    // after construction and before a job starts.
    workerFactory = [](const QString &folder) { return new GenerateResourcePackThread(folder); };

    scrollWidget = new QWidget();
    // Read once: a later change of the work folder setting does not reach this page, which keeps
    // its folder until the user chooses another.
    packFolder = c.get(c.workFolder).toString();
    expandLayout = new ExpandLayout(scrollWidget);
    progressBar = new ProgressBar(scrollWidget);
    progressBar->setValue(0);
    packLabel = new QLabel(tr("生成汉化资源包"), this);
    packFolderCard = new PushSettingCard(tr("选择目录"), Icon::BookShelf, tr("汉化文件目录--默认为工作目录 自定义需子目录分类"),
                                         c.get(c.workFolder).toString(), scrollWidget);

    // The three cards of this group write to config items, not to members of the page. The version
    // labels must keep their number and order: the tenth label belongs to option "11", since the
    // options have no "10".
    metaGroup = new SettingCardGroup(tr("配置资源包信息"), scrollWidget);
    metaNameCard = new PushEditSettingCard(tr("保存"), Icon::Brush, tr("资源包名称(可选)"),
                                           tr("不修改则使用默认配置,自定义请不要包含空格"), QString(), &c.metaName,
                                           metaGroup);
    metaDescCard = new PushEditSettingCard(tr("保存"), Icon::Brush, tr("资源包介绍(可选)"), tr("不修改则使用默认配置"),
                                           QString(), &c.metaDesc, metaGroup);
    // Paired by position with the item's options "1"-"9", "11"-"15": the pack formats.
    metaVersionCard = new ComboBoxSettingCard(
        &c.gameVersion, Icon::Globe, tr("游戏版本"), tr("用于匹配此资源包对应的整合包游戏版本，大致范围正确即可"),
        {QStringLiteral("1.6.1~1.8.9"), QStringLiteral("1.9~1.10.2"), QStringLiteral("1.11~1.12.2"),
         QStringLiteral("1.13~1.14.4"), QStringLiteral("1.15~1.16.1"), QStringLiteral("1.16.2~1.16.5"),
         QStringLiteral("1.17~1.17.1"), QStringLiteral("1.18~1.18.2"), QStringLiteral("1.19~1.19.2"),
         QStringLiteral("1.19.3(22w42a~22w44a)"), tr("1.19.3(22w45a)~1.19.4(快照23w07a)"),
         tr("1.19.4-pre1~1.20(快照23w13a)"), QStringLiteral("1.20(23w14a)~1.20(23w16a)"),
         QStringLiteral("1.20(23w17a)~")},
        metaGroup);

    funcGroup = new SettingCardGroup(tr("执行操作"), scrollWidget);
    buttonBoxCard = new PrimaryPushSettingCard(tr("生成资源包"), Icon::Feedback, tr("开始生成"), tr("生成游戏可用资源包"),
                                               funcGroup);

    // Comes last, because it lays out and connects the cards made above.
    initWidget();
}

GenerateResourcepackInterface::~GenerateResourcepackInterface()
{
    // processThread is destroyed right after this body, and Qt treats destroying a QThread that
    // still runs as a fatal error.
    workers.stop_and_wait();
}

// The destructor makes the same call, so the worker set is asked again when the page goes.
void GenerateResourcepackInterface::stop_and_wait()
{
    workers.stop_and_wait();
}

void GenerateResourcepackInterface::initWidget()
{
    applyFrame(scrollWidget, packLabel);
    initLayout();
    connectSignalToSlot();
}

void GenerateResourcepackInterface::initLayout()
{
    // The cards are added in the order name, version, description, which differs from the order in
    // which they were created.
    metaGroup->addSettingCards({metaNameCard, metaVersionCard, metaDescCard});
    funcGroup->addSettingCard(buttonBoxCard);
    layOutPage(packLabel, expandLayout, {progressBar, packFolderCard, metaGroup, funcGroup});
}

void GenerateResourcepackInterface::connectSignalToSlot()
{
    auto &c = qm::cfg();
    connect(&c, &qm::config::Config::appRestartSig, this, &GenerateResourcepackInterface::showRestartTooltip);
    connect(&c, &qm::config::Config::themeChanged, this, [](Theme theme) { setTheme(theme); });
    connect(packFolderCard, &PushSettingCard::clicked, this, &GenerateResourcepackInterface::onPackFolderCardClicked);
    connect(buttonBoxCard, &PrimaryPushSettingCard::clicked, this, &GenerateResourcepackInterface::generate_resourcepack);
}

void GenerateResourcepackInterface::showRestartTooltip()
{
    InfoBar::success(tr("更新成功"), tr("如未生效可以尝试重启软件"), Qt::Horizontal, true, 1500,
                     InfoBarPosition::TopRight, this);
}

// Changes the page and its card only: the choice is not written to the settings, and no job
// starts. The button stays enabled during a job; packFolder is read again when the next one
// starts.
void GenerateResourcepackInterface::onPackFolderCardClicked()
{
    const QString folder = folderDialog(this, tr("自定义工作目录"), QStringLiteral("./"));
    if (folder.isEmpty())
        return;
    packFolderCard->setContent(folder);
    packFolder = folder;
}

// Starts one generation job. From the point where m_running is set, the page stays busy until an
// end report of the worker leads to endJob.
void GenerateResourcepackInterface::generate_resourcepack()
{
    if (m_running)
        return;
    MessageBox box(tr("注意"),
                   tr("此操作会将工作目录下所有zh_cn文件打包。另外后续使用时，任务部分除资源包外还需将原任务替换为local目录下"
                      "使用本地化键的任务！！！"),
                   window());
    // A refusal returns before anything has changed, so the last job's bars and tool tip also stay
    // up.
    if (box.exec() != QDialog::Accepted)
        return;

    m_running = true;
    buttonBoxCard->button()->setEnabled(false);
    // The bars still standing belong to the job before; they would contradict this one.
    if (m_failureBar)
        m_failureBar->dismiss();
    if (m_skippedBar)
        m_skippedBar->dismiss();
    // The last job's done tool tip, if it still stands, says nothing of this one.
    if (m_lastTip)
        m_lastTip->dismiss();
    // stateTooltip serves the running job and is cleared by endJob; m_lastTip keeps hold of the
    // same tip so that the next job can dismiss it.
    stateTooltip = m_lastTip = new StateToolTip(tr("生成中"), tr("请耐心等待"), window());
    stateTooltip->move(stateTooltip->getSuitablePos());
    stateTooltip->show();
    progressBar->show();

    // The previous job has sent its end report; its thread is at most returning from run().
    if (processThread)
        processThread->wait();
    // Destroys the worker of the job before, which is why its thread had to be waited for: a
    // QThread must not be destroyed while it runs.
    processThread.reset(workerFactory(packFolder));
    GenerateResourcePackThread *worker = processThread.get();
    // All connections are made before start, so that even the first report of the worker finds its
    // receiver.
    connect(worker, &GenerateResourcePackThread::progress, progressBar, &ProgressBar::setValue);
    connect(worker, &GenerateResourcePackThread::finished, this, &GenerateResourcepackInterface::on_process_finished);
    connect(worker, &GenerateResourcePackThread::error, this, &GenerateResourcepackInterface::on_process_failed);
    // The worker set gets a way to ask for the stop. requestInterruption sets a flag that run()
    // has to look at; it does not end the thread by itself.
    workers.add(worker, [worker] { worker->requestInterruption(); });
    worker->start();
}

// Everything the end report needs comes with the signal, so the worker is not read here.
void GenerateResourcepackInterface::on_process_finished(const QString &zipPath, const qm::util::SkippedList &skipped)
{
    progressBar->hide();
    // The user may have closed the tip or it may have gone by itself; the QPointer is null then
    // and the step is left out.
    if (stateTooltip) {
        stateTooltip->setContent(tr("完成，资源包已生成：%1").arg(QDir::toNativeSeparators(zipPath)));
        stateTooltip->setState(true);
    }
    if (!skipped.empty()) {
        // The whole list goes beside the zip; the bar names the first few.
        const QString report = QFileInfo(zipPath).dir().filePath(tr("生成资源包时跳过的文件.txt"));
        // For a zip at out/pack.zip the report path lies in out as well, under the fixed file name
        // given above.
        const QString text = qm::util::skipped_notice(tr("以下 %1 个文件未能打包，已跳过：").arg(skipped.size()), skipped, report);
        // Kept so that the next job can take the bar down; it is replaced only when a job skipped
        // files.
        m_skippedBar = InfoBar::warning(tr("部分文件未打包"), text, Qt::Vertical, true, -1, InfoBarPosition::Top, this);
    }
    endJob();
}

// Failure counterpart of on_process_finished. The tip must be dismissed before endJob, which
// clears the pointer to it.
void GenerateResourcepackInterface::on_process_failed(const QString &error_msg)
{
    progressBar->hide();
    // A failed job shows no check mark, and the tool tip would cover the end of the bar.
    if (stateTooltip)
        stateTooltip->dismiss();
    m_failureBar = InfoBar::error(tr("生成失败"), error_msg, Qt::Horizontal, true, 10000, InfoBarPosition::TopRight, this);
    endJob();
}

// Does not hide the progress bar: both callers have done so before. The tool tip is let go but not
// closed, so a finished tip can stay readable.
void GenerateResourcepackInterface::endJob()
{
    stateTooltip = nullptr;
    m_running = false;
    buttonBoxCard->button()->setEnabled(true);
}
