/*
 * Shows folders as rows in an expanding card and lets the user drop a row after confirming. The
 * rows and the folder paths are parallel lists, matched by position. A row's removal signal leads
 * through a queued call to the dialog, whose yes signal takes out both the row and its path.
 */
#include "view/extract/folder_list_card.h"

#include "kit/widgets/message_box.h"

#include <QDir>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

using qm::kit::FolderItem;

FolderListCard::FolderListCard(const QString &title, const QString &content, const QStringList &folders,
                               QWidget *parent)
    : ExpandSettingCard(qm::kit::Icon::Folder, title, content, parent), folders(folders)
{
    initWidget();
}

void FolderListCard::initWidget()
{
    addWidget(new QWidget(this));
    viewLayout()->setSpacing(0);
    viewLayout()->setAlignment(Qt::AlignTop);
    viewLayout()->setContentsMargins(0, 0, 0, 0);
    for (const QString &folder : std::as_const(folders))
        addFolderItem(folder);
}

void FolderListCard::updateFolder(const QStringList &list)
{
    removeAllFolderWidget();
    folders = list;
    for (const QString &folder : std::as_const(folders))
        addFolderItem(folder);
    adjustViewSize();
}

// Adds only the row; the callers have already put the path into `folders`, in the same order.
void FolderListCard::addFolderItem(const QString &folder)
{
    auto *item = new FolderItem(folder, view());
    connect(item, &FolderItem::removed, this, [this, row = QPointer<FolderItem>(item)] {
        // Queued, so that the dialog's nested event loop starts after the row's signal has
        // returned. The guarded pointer turns null if the row is deleted meanwhile.
        QMetaObject::invokeMethod(
            this, [this, row] { if (row) showConfirmDialog(row); }, Qt::QueuedConnection);
    });
    viewLayout()->addWidget(item);
    // Shown now, not through the event loop as the layout would: the view's height is fitted
    // to the rows below, and a row still hidden would not count.
    item->show();
    m_rows.push_back(item);
    adjustViewSize();
}

void FolderListCard::showConfirmDialog(FolderItem *item)
{
    // A dropped row lives on until its deferred deletion, so a non-null pointer alone does not
    // prove that it is still listed.
    if (std::find(m_rows.begin(), m_rows.end(), item) == m_rows.end())
        return;
    // By the platform's path rules: on Windows "/" and "\" both separate.
    const QString path = QDir::fromNativeSeparators(item->folder());
    // "C:/packs/quests" gives "quests"; without a slash, -1 + 1 keeps the whole text.
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const QString title = tr("确认删除此文件？");
    const QString content = tr("提取本地键将不考虑 ") + QLatin1Char('"') + name + QLatin1Char('"') + tr(",此操作不删除本地文件");
    qm::kit::Dialog dialog(title, content, window());
    connect(&dialog, &qm::kit::Dialog::yesSignal, this, [this, row = QPointer<FolderItem>(item)] {
        if (row)
            removeFolder(row);
    });
    dialog.exec();
}

void FolderListCard::removeFolder(FolderItem *item)
{
    const auto it = std::find(m_rows.begin(), m_rows.end(), item);
    if (it == m_rows.end())
        return;
    // Removed by position, so of two equal paths only the chosen one goes; computed before the
    // erase invalidates the iterator.
    folders.removeAt(int(it - m_rows.begin()));
    m_rows.erase(it);
    dropRow(item);
    adjustViewSize();
}

void FolderListCard::removeAllFolderWidget()
{
    folders.clear();
    while (QLayoutItem *entry = viewLayout()->takeAt(0)) {
        if (auto *row = qobject_cast<FolderItem *>(entry->widget()))
            dropRow(row);
        // takeAt() hands over the layout item but not its widget, which dropRow() disposes of
        // separately.
        delete entry;
    }
    m_rows.clear();
    adjustViewSize();
}

void FolderListCard::dropRow(FolderItem *item)
{
    viewLayout()->removeWidget(item);
    // Hidden at once, because deletion waits for the event loop and the height is fitted before
    // that.
    item->hide();
    item->disconnect(this);
    item->deleteLater();
}
