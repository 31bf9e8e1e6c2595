// The work page's left-hand panel: the work folder as a live tree (Qt's file-system model,
// listed in the background), Ctrl+W / Ctrl+S to step through the files of one folder, the
// folder label that switches to another work folder, and the context menus with the file
// operations (rename, new folder, delete) and the ".lang" / ".json" conversions.
// The style sheet selects the panel by its class name, so the class has no namespace.
#pragma once

#include "common/util/work_scope.h"

#include <QItemDelegate>
#include <QScrollArea>

#include <functional>

class QFileSystemModel;
class QLabel;
class QMouseEvent;
class QShortcut;
class QVBoxLayout;

namespace qm::kit {
enum class InfoBarIcon;
class ConfigItem;
class RoundMenu;
class TreeView;
} // namespace qm::kit

class FileBrowser : public QScrollArea
{
    Q_OBJECT
public:
    // Dialogs behind seams so that tests (and nothing else) can answer them.
    // The folder dialog answers an empty text when cancelled; the text dialog sets *ok.
    using FolderDialog = std::function<QString(QWidget *parent, const QString &title, const QString &dir)>;
    using TextDialog = std::function<QString(QWidget *parent, const QString &title, const QString &label,
                                             const QString &text, bool *ok)>;
    static FolderDialog folderDialog;
    static TextDialog textDialog;

    // Shows the folder that `configItem` holds (read now; see fresh_file_browser).
    explicit FileBrowser(qm::kit::ConfigItem &configItem, QWidget *parent = nullptr);

    qm::kit::ConfigItem &configItem;
    QVBoxLayout *vBoxLayout;
    QLabel *label_choose_project_tip;
    QLabel *label_choose_project;
    QFileSystemModel *model;
    qm::kit::TreeView *tree_view;
    QShortcut *previousFileShortcut;
    QShortcut *nextFileShortcut;

    // Double-click: chooseFile when the index names an existing regular file.
    void tree_clicked(const QModelIndex &index);
    // From the current item, `step` rows on in the same folder: opens it when it is a file.
    void handle_select_file(int step);
    // The same walk, handing on a folder with chooseFolder.
    void handle_select_folder(int step);
    // `point` in the tree viewport's coordinates.
    void show_context_menu(const QPoint &point);
    // A new menu (the caller shows it; it deletes itself once closed).
    qm::kit::RoundMenu *create_context_menu(bool is_file = true);
    void on_choose_project_label_clicked(QMouseEvent *event);
    // Shows the item's current value in the label and the tree; the tree stays empty while
    // that folder does not exist (the label then asks for another one).
    void fresh_file_browser();
    // False while the tree is empty for want of a work folder.
    bool showsTree() const;
    // Makes "<folder>/.vesk" when nothing exists there. Throws qm::Error with the reason.
    static void check_project_config(const QString &folder);

    // Menu actions on the tree's current item; each reports its outcome in an info bar. They
    // change nothing outside the work folder (a warning names the path instead), and a
    // conversion asks before it replaces a file that exists.
    void rename_file();
    void create_folder();
    void delete_file();
    void json_to_lang();
    void lang_to_json();

Q_SIGNALS:
    // Absolute paths with "/" separators.
    void chooseFile(const QString &path);
    void chooseFolder(const QString &path);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void show_tree(const QString &folder);
    // True when `path` lies below the work folder; otherwise says so in a bar.
    bool inside(const QString &path, qm::util::FinalLink last = qm::util::FinalLink::Entry);
    // True when `target` does not exist or the translator agrees to replace it.
    bool may_replace(const QString &target);
    void step_to(int step, bool wantFile);
    void convert(bool toLang);
    void hide_project_folder(const QModelIndex &parent, int first, int last);
    // Every bar of the browser: horizontal, closable, 1500 ms, bottom right of `host`.
    static void report(qm::kit::InfoBarIcon kind, const QString &title, const QString &content, QWidget *host);
    QWidget *outerHost();
    static QString wrappable(const QString &message);

    QAbstractItemModel *noFolderModel = nullptr; // the tree's while there is no work folder
};

// Edits an item's check state with a check box. No view of the program uses it yet.
class CheckBoxDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    using QItemDelegate::QItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};
