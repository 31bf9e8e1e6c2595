#include "view/work/file_browser.h"

#include "app/style_sheet.h"
#include "common/config/config.h"
#include "common/error.h"
#include "common/lang/lang_convert.h"
#include "common/text/file_error.h"
#include "common/util/work_scope.h"
#include "kit/icons/icon.h"
#include "kit/widgets/info_bar.h"
#include "kit/widgets/item_views.h"
#include "kit/widgets/menu.h"
#include "kit/widgets/message_box.h"
#include "view/work/bar_host.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QShortcut>
#include <QStandardItemModel>
#include <QVBoxLayout>

using namespace qm::kit;

namespace {

// Used both to create the folder and to find the row to hide, so the two stay in step.
const QString PROJECT_FOLDER = QStringLiteral(".vesk");
constexpr int BAR_MS = 1500;

// Follows links, so a link to a file counts as a file; a folder or a path that no longer exists
// does not.
bool is_regular_file(const QString &path)
{
    return QFileInfo(path).isFile();
}

// Runs `press` for every mouse press on the watched widget and swallows it.
class PressFilter : public QObject
{
public:
    PressFilter(QObject *parent, std::function<void(QMouseEvent *)> press)
        : QObject(parent), m_press(std::move(press))
    {
    }

protected:
    // Returning true ends the delivery, so the watched widget never sees the press. Other events
    // take their normal course.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonPress)
            return QObject::eventFilter(watched, event);
        m_press(static_cast<QMouseEvent *>(event));
        return true;
    }

private:
    std::function<void(QMouseEvent *)> m_press;
};

} // namespace

FileBrowser::FolderDialog FileBrowser::folderDialog = [](QWidget *parent, const QString &title, const QString &dir) {
    return QFileDialog::getExistingDirectory(parent, title, dir);
};

FileBrowser::TextDialog FileBrowser::textDialog = [](QWidget *parent, const QString &title, const QString &label,
                                                     const QString &text, bool *ok) {
    return QInputDialog::getText(parent, title, label, QLineEdit::Normal, text, ok);
};

// The item is kept by reference and read long after construction, so it must outlive the panel.
FileBrowser::FileBrowser(ConfigItem &item, QWidget *parent) : QScrollArea(parent), configItem(item)
{
    const QString folder = qm::cfg().get(configItem).toString();

    setFixedWidth(256);
    vBoxLayout = new QVBoxLayout(this);

    label_choose_project_tip = new QLabel(tr("当前目录(点击下方地址切换)"), this);
    label_choose_project = new QLabel(folder, this);
    label_choose_project->setWordWrap(true);
    // The filter is a child of the label it watches and is destroyed with it.
    label_choose_project->installEventFilter(
        new PressFilter(label_choose_project, [this](QMouseEvent *e) { on_choose_project_label_clicked(e); }));

    model = new QFileSystemModel(this);
    // Connected before show_tree sets the root, because the model lists in the background and
    // reports the rows of the folder through this signal.
    connect(model, &QFileSystemModel::rowsInserted, this, &FileBrowser::hide_project_folder);

    tree_view = new TreeView(this);
    tree_view->header()->hide();
    show_tree(folder);

    vBoxLayout->addWidget(label_choose_project_tip);
    vBoxLayout->addWidget(label_choose_project);
    vBoxLayout->addWidget(tree_view, 1);

    connect(tree_view, &QTreeView::doubleClicked, this, &FileBrowser::tree_clicked);
    previousFileShortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+W")), tree_view);
    nextFileShortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+S")), tree_view);
    connect(previousFileShortcut, &QShortcut::activated, this, [this] { handle_select_file(-1); });
    connect(nextFileShortcut, &QShortcut::activated, this, [this] { handle_select_file(1); });

    // With this policy a right-click arrives as customContextMenuRequested instead of going to the
    // tree's own event handler.
    tree_view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tree_view, &QWidget::customContextMenuRequested, this, &FileBrowser::show_context_menu);

    tree_view->setObjectName(QStringLiteral("treeView"));
    label_choose_project_tip->setObjectName(QStringLiteral("label1"));
    label_choose_project->setObjectName(QStringLiteral("label2"));

    qm::StyleSheet::FILE_BROWSER.apply(this);
}

// The tree over the work folder, or empty while there is none: a model rooted at a folder that
// does not exist would show the whole file system.
void FileBrowser::show_tree(const QString &folder)
{
    if (!QFileInfo(folder).isDir()) {
        // Created on first need and kept for later, since the work folder may be missing more than
        // once.
        if (!noFolderModel)
            noFolderModel = new QStandardItemModel(this);
        tree_view->setModel(noFolderModel);
        return;
    }
    if (tree_view->model() != model) {
        tree_view->setModel(model);
        // Long names widen the column and the tree scrolls sideways instead of cutting them off.
        tree_view->header()->setStretchLastSection(false);
        tree_view->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        // Columns 1 to 3 of Qt's file-system model are size, type and date; the name in column 0
        // stays.
        for (int column = 1; column <= 3; ++column)
            tree_view->setColumnHidden(column, true);
    }
    // Makes the model list and watch the folder; the root index below then limits the tree to what
    // lies under it.
    model->setRootPath(folder);
    tree_view->setRootIndex(model->index(folder));
}

bool FileBrowser::showsTree() const
{
    return tree_view->model() == model;
}

void FileBrowser::showEvent(QShowEvent *event)
{
    // A work folder made since (by an extraction, say) shows as soon as the page does.
    if (!showsTree() && QFileInfo(qm::cfg().get(configItem).toString()).isDir())
        fresh_file_browser();
    QScrollArea::showEvent(event);
}

// Shows the warning itself, so callers just return on false. `last` is passed on to the scope
// check: callers use Target where something will be written through the path, and the default
// where the entry itself is renamed, created or deleted.
bool FileBrowser::inside(const QString &path, qm::util::FinalLink last)
{
    const QString folder = qm::cfg().get(configItem).toString();
    if (qm::util::is_below_work_folder(folder, path, last))
        return true;
    report(InfoBarIcon::Warning, tr("错误"),
           wrappable(tr("只能更改工作目录之内的文件：%1 不在 %2 之内").arg(QDir::toNativeSeparators(path), folder)),
           outerHost());
    return false;
}

void FileBrowser::tree_clicked(const QModelIndex &index)
{
    const QString path = model->filePath(index);
    if (is_regular_file(path))
        Q_EMIT chooseFile(path);
}

// Moves by row among the siblings of the current item and does not skip entries of the other kind.
// From row 3, step -1 looks at row 2; if a file is wanted and row 2 is a folder, nothing happens.
// From row 0 the same step asks for row -1, which gives an invalid index and ends the walk. Step 0
// stays on the current item, which is how the batch entry of the menu names its own folder.
void FileBrowser::step_to(int step, bool wantFile)
{
    const QModelIndex current = tree_view->currentIndex();
    if (!current.isValid())
        return;
    const QModelIndex target = current.sibling(current.row() + step, current.column());
    if (!target.isValid())
        return;
    const QString path = model->filePath(target);
    if (is_regular_file(path) != wantFile)
        return;
    // A batch writes into the folder it is given.
    if (!wantFile && !inside(path, qm::util::FinalLink::Target))
        return;
    if (wantFile) {
        // The file becomes current so that the next step starts from it. The folder branch leaves
        // the selection where it was.
        tree_view->setCurrentIndex(target);
        tree_clicked(target);
    } else {
        Q_EMIT chooseFolder(path);
    }
}

void FileBrowser::handle_select_file(int step)
{
    step_to(step, true);
}

void FileBrowser::handle_select_folder(int step)
{
    step_to(step, false);
}

void FileBrowser::show_context_menu(const QPoint &point)
{
    const QModelIndex index = tree_view->indexAt(point);
    if (!index.isValid())
        return;
    RoundMenu *menu = create_context_menu(is_regular_file(model->filePath(index)));
    // The menu actions read the tree's current item, not the clicked point, so the clicked row has
    // to be current before one of them can run.
    if (tree_view->currentIndex() != index)
        tree_view->setCurrentIndex(index);
    // Returns at once, unlike exec(); the menu lives on until it closes and deletes itself.
    menu->popup(tree_view->viewport()->mapToGlobal(point));
}

RoundMenu *FileBrowser::create_context_menu(bool is_file)
{
    // The actions and the submenu belong to the menu, so that each closed menu takes them along.
    auto *menu = new RoundMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Entries of the submenu also get the top menu as parent; `to` merely decides where they
    // appear.
    auto add = [this, menu](QMenu *to, Icon icon, const QString &text, auto slot) {
        auto *action = new Action(icon, text, menu);
        connect(action, &QAction::triggered, this, slot);
        to->addAction(action);
    };
    add(menu, Icon::Sync, tr("重命名"), [this] { rename_file(); });
    add(menu, Icon::Add, tr("新建文件夹"), [this] { create_folder(); });
    add(menu, Icon::Close, tr("删除"), [this] { delete_file(); });
    if (is_file) {
        auto *tools = new RoundMenu(tr("额外工具"), menu);
        tools->setIcon(Icon::BookShelf);
        add(tools, Icon::CaretDownSolid, tr("JSON转LANG"), [this] { json_to_lang(); });
        add(tools, Icon::CaretUpSolid, tr("LANG转JSON"), [this] { lang_to_json(); });
        menu->addMenu(tools);
    } else {
        add(menu, Icon::Car, tr("批量预翻译"), [this] { handle_select_folder(0); });
    }
    return menu;
}

void FileBrowser::on_choose_project_label_clicked(QMouseEvent *)
{
    const QString folder = folderDialog(this, tr("请选择工作目录(存放待翻译的文件)"), QStringLiteral("./"));
    if (folder.isEmpty())
        return;
    // The folder is stored before the refresh, which reads it back from the configuration. If the
    // project folder then cannot be made, the new work folder stays selected and the user gets a
    // warning.
    qm::cfg().set(configItem, folder);
    fresh_file_browser();
    try {
        check_project_config(folder);
    } catch (const qm::Error &e) {
        report(InfoBarIcon::Warning, tr("警告"), wrappable(e.message()), this);
    }
}

void FileBrowser::fresh_file_browser()
{
    const QString folder = qm::cfg().get(configItem).toString();
    label_choose_project->setText(folder);
    show_tree(folder);
    if (!showsTree())
        return;
    // Rows already listed under the new root (a folder shown before) arrive no more.
    const QModelIndex root = tree_view->rootIndex();
    // The range is inclusive: five listed rows are passed as 0 to 4. An empty root would give 0 to
    // -1 and is left out.
    if (model->rowCount(root) > 0)
        hide_project_folder(root, 0, model->rowCount(root) - 1);
}

void FileBrowser::check_project_config(const QString &folder)
{
    const QString path = folder + QLatin1Char('/') + PROJECT_FOLDER;
    // exists() follows links and is false for a link whose target is missing, hence the second
    // test. Whatever already bears the name is left as it is, even a plain file.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        return;
    if (!QDir().mkdir(path))
        throw qm::Error(QObject::tr("无法创建项目文件夹 %1：%2").arg(path, qm::text::folder_failure_reason(folder)));
}

// Qt's model lists no dot-names where the platform hides them; elsewhere the project folder
// is hidden by its name as its row arrives.
void FileBrowser::hide_project_folder(const QModelIndex &parent, int first, int last)
{
    // Rows also arrive for subfolders as they are opened. Only the entry directly under the work
    // folder is hidden; one of the same name deeper down stays visible.
    if (parent != tree_view->rootIndex())
        return;
    for (int row = first; row <= last; ++row)
        if (model->fileName(model->index(row, 0, parent)) == PROJECT_FOLDER)
            tree_view->setRowHidden(row, parent, true);
}

// A message for a bar on the narrow panel: a long path may break into lines after each "/".
QString FileBrowser::wrappable(const QString &message)
{
    // The zero-width spaces become part of the text, so the result is for display and must not be
    // used as a path.
    QString out = message;
    return out.replace(QLatin1Char('/'), QStringLiteral("/\u200B"));
}

void FileBrowser::report(InfoBarIcon kind, const QString &title, const QString &content, QWidget *host)
{
    // On the work page the bar goes on the page itself, in view whatever the scroll.
    InfoBar::create(kind, title, content, Qt::Horizontal, true, BAR_MS, InfoBarPosition::BottomRight,
                    qm::view::bar_host(host));
}

// Bars that should stand outside the panel start from its parent; a panel shown on its own serves
// as its own host.
QWidget *FileBrowser::outerHost()
{
    return parentWidget() ? parentWidget() : this;
}

void FileBrowser::rename_file()
{
    const QModelIndex index = tree_view->currentIndex();
    // Checked before asking for a name, so that the user is not prompted for a rename that would
    // be refused.
    if (!index.isValid() || !inside(model->filePath(index)))
        return;
    bool ok = false;
    const QString name = textDialog(this, tr("重命名"), tr("请输入新的文件名："), model->fileName(index), &ok);
    if (!ok || name.isEmpty())
        return;
    const QString target = model->filePath(index.parent()) + QLatin1Char('/') + name;
    // The typed name may itself contain separators: "../x" leads out of the item's folder. The
    // joined path therefore needs its own check.
    if (!inside(target))
        return;
    // QFile::rename does not overwrite: when the target already exists it returns false and the
    // failure bar appears.
    if (QFile::rename(model->filePath(index), target))
        report(InfoBarIcon::Success, tr("成功"), tr("文件重命名成功！"), outerHost());
    else
        report(InfoBarIcon::Warning, tr("错误"), tr("文件重命名失败！"), outerHost());
}

void FileBrowser::create_folder()
{
    const QModelIndex index = tree_view->currentIndex();
    if (!index.isValid())
        return;
    bool ok = false;
    const QString name = textDialog(this, tr("新建文件夹"), tr("请输入文件夹名称："), QStringLiteral("New Folder"), &ok);
    // The tests run left to right, so a cancelled or empty answer ends quietly and the scope
    // warning is kept for a name actually given.
    if (!ok || name.isEmpty() || !inside(model->filePath(index) + QLatin1Char('/') + name))
        return;
    // The folder is created inside the current item, not beside it. The model returns an invalid
    // index when that fails.
    if (model->mkdir(index, name).isValid())
        report(InfoBarIcon::Success, tr("成功"), tr("文件夹创建成功！"), outerHost());
    else
        report(InfoBarIcon::Warning, tr("错误"), tr("文件创建失败！"), outerHost());
}

void FileBrowser::delete_file()
{
    const QModelIndex index = tree_view->currentIndex();
    if (!index.isValid() || !inside(model->filePath(index)))
        return;
    MessageBox box(tr("确认删除？"), tr("你会永远失去它"), window());
    if (box.exec() != QDialog::Accepted)
        return;
    // Deletes from the disk without a recycle bin, and a folder goes with all its contents, which
    // is why the question above comes first.
    if (model->remove(index))
        report(InfoBarIcon::Success, tr("成功"), tr("删除成功！"), outerHost());
    else
        report(InfoBarIcon::Warning, tr("错误"), tr("文件删除失败！"), this);
}

void FileBrowser::convert(bool toLang)
{
    const QModelIndex index = tree_view->currentIndex();
    if (!index.isValid())
        return;
    const auto conversion = toLang ? qm::lang::Conversion::JsonToLang : qm::lang::Conversion::LangToJson;
    const QString path = model->filePath(index);
    const QString target = qm::lang::conversion_target(path, conversion);
    // The order matters: no target ends quietly, a target outside the work folder gets a warning,
    // and the question about replacing is put only for a target that passed both. All of it
    // happens before convert_file runs.
    if (target.isEmpty() || !inside(target, qm::util::FinalLink::Target) || !may_replace(target))
        return;
    qm::lang::Converted done;
    try {
        done = qm::lang::convert_file(path, conversion);
    } catch (const qm::Error &e) {
        report(InfoBarIcon::Error, tr("错误"), wrappable(e.message()), this);
        return;
    }
    report(InfoBarIcon::Success, tr("成功"), qm::lang::converted_text(done), outerHost());
}

// A link with a missing target still occupies the name, so it leads to the question too.
bool FileBrowser::may_replace(const QString &target)
{
    const QFileInfo info(target);
    if (!info.exists() && !info.isSymLink())
        return true;
    // Shown relative to the work folder to keep the question short: with /work as the folder,
    // /work/a/b.json reads "a/b.json".
    const QString name = QDir(qm::cfg().get(configItem).toString()).relativeFilePath(target);
    MessageBox box(tr("确认替换？"), wrappable(tr("%1 已经存在，转换结果会替换它，原有内容不再保留。").arg(name)),
                   window());
    return box.exec() == QDialog::Accepted;
}

void FileBrowser::json_to_lang()
{
    convert(true);
}

void FileBrowser::lang_to_json()
{
    convert(false);
}

QWidget *CheckBoxDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *box = new QCheckBox(parent);
    box->setStyleSheet(QStringLiteral("margin-left: 5px"));
    return box;
}

// The cast relies on createEditor having made the editor. A partly checked item, or one without a
// check state (which converts to 0), shows as unchecked.
void CheckBoxDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    static_cast<QCheckBox *>(editor)->setChecked(index.data(Qt::CheckStateRole).toInt() == Qt::Checked);
}

void CheckBoxDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    // Written to the check-state role, the one setEditorData reads, so the item's text is
    // untouched. The box has two states, so a partly checked item comes back as checked or
    // unchecked.
    model->setData(index, static_cast<QCheckBox *>(editor)->isChecked() ? Qt::Checked : Qt::Unchecked,
                   Qt::CheckStateRole);
}
