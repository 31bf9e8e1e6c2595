// An expandable card listing file paths, one removable row per path. The owner fills it with
// updateFolder and reads the entries still listed from folders; the user strikes an entry with
// its row's remove button after a confirmation. The card never touches a file.
#pragma once

#include "kit/settings/expand_setting_card.h"

#include <QStringList>

#include <vector>

class FolderListCard : public qm::kit::ExpandSettingCard
{
    Q_OBJECT
public:
    FolderListCard(const QString &title, const QString &content = QString(), const QStringList &folders = {},
                   QWidget *parent = nullptr);

    // Replaces every entry and row by the given list (equal paths stay separate entries).
    void updateFolder(const QStringList &folders);

    // The entries still listed, in order: the card's own copy.
    QStringList folders;

    // The rows, one per entry and in the same order.
    const std::vector<qm::kit::FolderItem *> &rows() const { return m_rows; }

private:
    void initWidget();
    void addFolderItem(const QString &folder);
    // Asks before removing a row. Opened after the row's click has been handled: the owner may
    // replace the rows while the dialog runs, and the row must not be destroyed under its own
    // signal.
    void showConfirmDialog(qm::kit::FolderItem *item);
    // Removes the row and its entry; nothing when the row is no longer on the card.
    void removeFolder(qm::kit::FolderItem *item);
    void removeAllFolderWidget();
    void dropRow(qm::kit::FolderItem *item);

    std::vector<qm::kit::FolderItem *> m_rows;
};
