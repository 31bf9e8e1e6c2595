/*
 * Runs the page on which a modpack folder is scanned and the findings still listed are extracted.
 * Choosing a folder leads straight to check_modpack; the result of a finished scan is kept in
 * m_lastScan, and update_card fills the three folder cards from it. generate_lang passes on those
 * scan entries whose paths the cards still hold. Both jobs go from beginJob through a worker
 * thread to on_finished or on_failed, and each of these calls endJob. m_job is the shared state
 * that keeps the two jobs from overlapping.
 */
#include "view/extract/modpack_extract_interface.h"

#include "common/config/config.h"
#include "kit/settings/push_setting_card.h"
#include "kit/settings/setting_card_group.h"
#include "kit/settings/switch_setting_card.h"
#include "kit/theme/theme_manager.h"
#include "kit/widgets/button.h"
#include "kit/widgets/expand_layout.h"
#include "kit/widgets/info_bar.h"
#include "kit/widgets/message_box.h"
#include "kit/widgets/progress_bar.h"
#include "kit/widgets/state_tool_tip.h"
#include "view/extract/folder_list_card.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>

using namespace qm::kit;
using qm::modpack::CheckThread;
using qm::modpack::ProcessThread;

ModpackExtractInterface::FolderChooser ModpackExtractInterface::folderChooser =
    [](QWidget *parent, const QString &caption, const QString &dir) {
        return QFileDialog::getExistingDirectory(parent, caption, dir);
    };

// Aggregate initialisation follows the field order of WorkerFactory: scan first, then extract.
// Each call allocates a worker with new, and the page takes ownership by putting it into
// checkThread or processThread.
ModpackExtractInterface::WorkerFactory ModpackExtractInterface::defaultWorkerFactory()
{
    return {[](const QString &folder) { return new CheckThread(folder); },
            [](std::vector<qm::sources::Mod> mods, QStringList ftbq, QStringList bq, QString ftbqFolder) {
                return new ProcessThread(std::move(mods), std::move(ftbq), std::move(bq), std::move(ftbqFolder));
            }};
}

ModpackExtractInterface::WorkerFactory ModpackExtractInterface::workerFactory =
    ModpackExtractInterface::defaultWorkerFactory();

ModpackExtractInterface::ModpackExtractInterface(QWidget *parent) : ToolPageFrame(parent)
{
    auto &c = qm::cfg();
    scrollWidget = new QWidget();
    expandLayout = new ExpandLayout(scrollWidget);
    progressBar = new ProgressBar(scrollWidget);
    progressBar->setValue(0);
    packLabel = new QLabel(tr("整合包待翻部分提取"), this);

    // The work folder is shown here as the initial text only; packFolder stays empty until the
    // user chooses a folder.
    packFolderCard = new PushSettingCard(tr("选择目录"), Icon::BookShelf,
                                         tr("整合包版本目录（.minecraft或版本目录，需包含mods、config等）"),
                                         c.get(c.workFolder).toString(), scrollWidget);
    extractFileGroup = new SettingCardGroup(tr("检测到的待提文件"), scrollWidget);
    modFolderCard = new FolderListCard(
        tr("Mods(可匹配已有汉化资源包)"),
        tr("检测到以下未汉化的模组文件，如果存在i18n模组请将其生成的汉化资源包放到resourcepack目录下,"
           "默认i18n资源包位于C:/Users/用户名/.i18nupdatemod下"),
        {}, extractFileGroup);
    ftbqFolderCard = new FolderListCard(
        tr("FTBQuests"),
        tr("检测到以下FTBQuests任务文件,使用前请确保任务没有使用键值，如果已使用键值可以将lang手动导入工作目录中"), {},
        extractFileGroup);
    bqFolderCard = new FolderListCard(tr("BetterQuesting"), tr("检测到以下BetterQuesting任务文件"), {},
                                      extractFileGroup);
    configGroup = new SettingCardGroup(tr("配置"), scrollWidget);
    // Bound straight to the config item: generate_lang does not hand this setting to the
    // extraction worker.
    lowVersionLangFormatCard = new SwitchSettingCard(Icon::DateTime, tr("是否保留为.lang类型语言文件"),
                                                     tr("如果整合包版本为1.13及以下请开启此选项"),
                                                     &c.lowVersionLangFormat, configGroup);
    funcGroup = new SettingCardGroup(tr("执行操作"), scrollWidget);
    buttonBoxCard = new PrimaryPushSettingCard(tr("提取"), Icon::Feedback, tr("开始提取"),
                                               tr("从上述内容提取lang文件"), funcGroup);
    // Wired here, while the signals of the other cards are wired in connectSignalToSlot.
    connect(buttonBoxCard, &PrimaryPushSettingCard::clicked, this, &ModpackExtractInterface::generate_lang);
    initWidget();
}

// Works through the worker set, in which check_modpack and generate_lang enter each worker
// together with the function that asks it to stop.
void ModpackExtractInterface::stop_and_wait()
{
    workers.stop_and_wait();
}

// Has to be the constructor's last step, because the layout and the connections use the cards
// through their pointers.
void ModpackExtractInterface::initWidget()
{
    applyFrame(scrollWidget, packLabel);
    initLayout();
    connectSignalToSlot();
}

void ModpackExtractInterface::initLayout()
{
    extractFileGroup->addSettingCards({modFolderCard, ftbqFolderCard, bqFolderCard});
    configGroup->addSettingCard(lowVersionLangFormatCard);
    funcGroup->addSettingCard(buttonBoxCard);
    layOutPage(packLabel, expandLayout, {progressBar, packFolderCard, extractFileGroup, configGroup, funcGroup});
}

void ModpackExtractInterface::connectSignalToSlot()
{
    auto &c = qm::cfg();
    connect(&c, &qm::config::Config::appRestartSig, this, &ModpackExtractInterface::showRestartTooltip);
    // The resource-pack page and the settings page make the same connection, so one theme change
    // calls setTheme once for each of these pages that exists, with the same value.
    connect(&c, &qm::config::Config::themeChanged, this, [](Theme theme) { setTheme(theme); });
    connect(packFolderCard, &PushSettingCard::clicked, this, &ModpackExtractInterface::onPackFolderCardClicked);
    connect(lowVersionLangFormatCard, &SwitchSettingCard::checkedChanged, this,
            &ModpackExtractInterface::showRestartTooltip);
}

void ModpackExtractInterface::showRestartTooltip()
{
    InfoBar::success(tr("更新成功"), tr("如未生效请尝试重启软件"), Qt::Horizontal, true, 1500,
                     InfoBarPosition::TopRight, this);
}

void ModpackExtractInterface::onPackFolderCardClicked()
{
    // The button is disabled during a job, but the slot checks for itself and so does not depend
    // on the button's state.
    if (jobRunning())
        return;
    const QString folder = folderChooser(this, tr("请选择整合包目录"), QStringLiteral("./"));
    // A cancelled dialog leaves the folder, the lists and the cards as they were.
    if (folder.isEmpty())
        return;
    packFolderCard->setContent(folder);
    // Must be set before check_modpack, which takes the folder to scan from this member.
    packFolder = folder;
    check_modpack();
}

// Marks the page busy and puts up the job's tool tip. Whoever calls this must see to it that
// on_finished or on_failed follows, since only endJob enables the two buttons again and lets
// jobRunning return false.
void ModpackExtractInterface::beginJob(Job job, const QString &title)
{
    m_job = job;
    packFolderCard->button()->setEnabled(false);
    buttonBoxCard->button()->setEnabled(false);
    // The last job's done tool tip and the last extraction's end bar, if they still stand, say
    // nothing of this job.
    if (m_lastTip)
        m_lastTip->dismiss();
    if (m_extractNotes)
        m_extractNotes->dismiss();
    // Two pointers to one tool tip: endJob clears stateTooltip, while m_lastTip lives on so that
    // the next job can take down a tip still standing. Both are QPointers and turn null when the
    // tip is destroyed.
    stateTooltip = m_lastTip = new StateToolTip(title, tr("请耐心等待"), window());
    stateTooltip->move(stateTooltip->getSuitablePos());
    stateTooltip->show();
}

void ModpackExtractInterface::setTipContent(const QString &text)
{
    // The kit widens the tool tip to the left for a longer text.
    if (stateTooltip)
        stateTooltip->setContent(text);
}

// Call it after the last change to the tool tip, because it drops stateTooltip without closing the
// tip. m_lastTip still refers to it.
void ModpackExtractInterface::endJob()
{
    progressBar->hide();
    stateTooltip = nullptr;
    m_job = Job::None;
    packFolderCard->button()->setEnabled(true);
    buttonBoxCard->button()->setEnabled(true);
}

void ModpackExtractInterface::check_modpack()
{
    if (jobRunning())
        return;
    // What an earlier scan skipped says nothing about this one.
    for (const QPointer<InfoBar> &bar : std::as_const(m_scanWarnings))
        if (bar)
            bar->dismiss();
    m_scanWarnings.clear();
    beginJob(Job::Scan, tr("初始化中"));
    // The new worker replaces that of the scan before. The lists of that scan stay available,
    // because m_lastScan holds its own value.
    checkThread.reset(workerFactory.scan(packFolder));
    CheckThread *worker = checkThread.get();
    // The signals are connected before start, so that no report of a quick worker is missed. This
    // finished carries a text, which on_finished needs as its argument.
    connect(worker, &CheckThread::finished, this, &ModpackExtractInterface::on_finished);
    connect(worker, &CheckThread::info, this, &ModpackExtractInterface::show_info);
    connect(worker, &CheckThread::error, this, &ModpackExtractInterface::on_failed);
    // requestInterruption only sets a flag on the thread; the worker stops when its run() looks at
    // that flag.
    workers.add(worker, [worker] { worker->requestInterruption(); });
    worker->start();
}

void ModpackExtractInterface::generate_lang()
{
    if (jobRunning())
        return;
    MessageBox box(tr("注意混淆"),
                   tr("此操作将会把语言文件提取到工作目录中，请尽量确保工作目录下为空，否则可能会因混淆而产生其它问题！！！"),
                   window());
    // The box runs its own event loop, in which another job may have begun, hence the second look
    // at jobRunning.
    if (box.exec() != QDialog::Accepted || jobRunning())
        return;
    beginJob(Job::Extract, tr("提取中"));
    progressBar->show();

    std::vector<qm::sources::Mod> mods;
    // The card knows paths only, while the worker needs the whole Mod records, so the records are
    // picked from the scan list by path.
    const QStringList listedMods = modFolderCard->folders;
    for (const qm::sources::Mod &mod : un_trans_mod_list) {
        if (listedMods.contains(mod.path()))
            mods.push_back(mod);
    }
    QStringList ftbq;
    for (const QString &path : std::as_const(ftbq_list)) {
        if (ftbqFolderCard->folders.contains(path))
            ftbq.append(path);
    }
    QStringList bq;
    for (const QString &path : std::as_const(bq_list)) {
        if (bqFolderCard->folders.contains(path))
            bq.append(path);
    }
    // Comes from the scan and not from packFolder; it is empty as long as no scan has finished.
    const QString ftbqFolder = m_lastScan ? m_lastScan->ftbq_folder : QString();
    processThread.reset(workerFactory.extract(std::move(mods), ftbq, bq, ftbqFolder));
    ProcessThread *worker = processThread.get();
    // Only the extraction drives the progress bar; a scan tells its state by texts in the tool
    // tip.
    connect(worker, &ProcessThread::progress, progressBar, &ProgressBar::setValue);
    connect(worker, &ProcessThread::finished, this, &ModpackExtractInterface::on_finished);
    connect(worker, &ProcessThread::error, this, &ModpackExtractInterface::on_failed);
    workers.add(worker, [worker] { worker->requestInterruption(); });
    worker->start();
}

// Copies the latest finished scan to the page's lists and refills the cards. on_finished calls it
// after an extraction too, so rows struck before that extraction are listed again.
void ModpackExtractInterface::update_card()
{
    if (!m_lastScan)
        return;
    un_trans_mod_list = m_lastScan->un_trans_mod_list;
    ftbq_list = m_lastScan->ftbq_list;
    bq_list = m_lastScan->bq_list;
    QStringList paths;
    for (const qm::sources::Mod &mod : un_trans_mod_list)
        paths.append(mod.path());
    // These strings are what generate_lang later compares with mod.path(), so they must be passed
    // on unchanged.
    modFolderCard->updateFolder(paths);
    ftbqFolderCard->updateFolder(ftbq_list);
    bqFolderCard->updateFolder(bq_list);
}

// End report of both workers; m_job tells which of them has finished.
void ModpackExtractInterface::on_finished(const QString &text)
{
    setTipContent(text);
    if (stateTooltip)
        stateTooltip->setState(true);
    // Copied first, because endJob sets m_job back to None and the notes below still depend on the
    // kind of job.
    const Job job = m_job;
    // Must be stored before update_card runs, or the cards would be filled from the scan before.
    if (job == Job::Scan && checkThread)
        m_lastScan = checkThread->result();
    endJob();
    update_card();
    if (job == Job::Scan && checkThread) {
        const QString report = QDir(qm::cfg().get(qm::cfg().workFolder).toString()).filePath(tr("扫描时跳过的文件.txt"));
        // A scan passes false and 0, so skipped files are the one thing that can raise a bar here.
        if (InfoBar *bar = showEndNotes(checkThread->result().skipped, report, false, 0))
            m_scanWarnings.append(bar);
    } else if (job == Job::Extract && processThread) {
        const qm::modpack::ExtractReport &done = processThread->report();
        // The report goes to the folder the worker itself names, not to the one now in the
        // settings.
        m_extractNotes = showEndNotes(done.skipped, QDir(processThread->work_folder).filePath(tr("提取时跳过的文件.txt")),
                                      done.quest_lang_files, done.merged_files);
    }
}

// Interim text of a running scan. A text that arrives after endJob finds stateTooltip null and is
// dropped.
void ModpackExtractInterface::show_info(const QString &text)
{
    setTipContent(text);
}

// Serves both jobs. The latest scan result and the cards are left alone, and the tip is dismissed
// before endJob drops the pointer to it.
void ModpackExtractInterface::on_failed(const QString &error_msg)
{
    // A failed job shows no check mark, and the tool tip would cover the end of the bar.
    if (stateTooltip)
        stateTooltip->dismiss();
    InfoBar::error(tr("提取失败"), error_msg, Qt::Horizontal, true, 10000, InfoBarPosition::TopRight, this);
    endJob();
}

// Collects one paragraph per finding and then picks the kind of bar. With mergedFiles 2 and
// nothing else, an info bar with one paragraph appears; with 3 skipped files as well, it becomes a
// warning with two.
InfoBar *ModpackExtractInterface::showEndNotes(const qm::modpack::SkippedList &skipped, const QString &reportPath,
                                               bool questLangFiles, int mergedFiles)
{
    QStringList parts;
    if (mergedFiles > 0)
        parts.append(tr("%1 个模组 ID 相同，已合并其语言文件").arg(mergedFiles));
    if (questLangFiles)
        parts.append(tr("FTB任务的文本保存在 lang 文件夹的 .snbt 文件中（新版 FTB Quests 的存放方式），"
                        "本工具未提取这些文本，请手动处理"));
    if (!skipped.empty())
        parts.append(qm::util::skipped_notice(tr("以下 %1 个文件无法读取，已跳过：").arg(skipped.size()), skipped, reportPath));
    if (parts.isEmpty())
        return nullptr;
    // As parts is not empty, merged files are the only finding left at this point, and they call
    // for no warning.
    if (skipped.empty() && !questLangFiles)
        return InfoBar::info(tr("语言文件已合并"), parts.join(QLatin1Char('\n')), Qt::Vertical, true, -1,
                             InfoBarPosition::Top, this);
    // Skipped files decide the title even when quest texts were left out too; the text names both.
    return InfoBar::warning(skipped.empty() ? tr("部分文本未提取") : tr("部分文件已跳过"), parts.join(QLatin1Char('\n')),
                            Qt::Vertical, true, -1, InfoBarPosition::Top, this);
}
