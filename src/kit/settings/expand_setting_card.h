// An expandable setting card: a header row (icon, title, content, widgets added with addWidget
// and the expand button at the right end) and below it a view area that shows while the card is
// expanded. A click on the header or the button expands or collapses it. The card's height is
// the header's plus, when expanded, the view's; adjustViewSize() fits the view to its layout.
#pragma once

#include "kit/icons/icon.h"

#include <QFrame>

class QVBoxLayout;

namespace qm::kit {

class SettingCard;
class ToolButton;

class ExpandSettingCard : public QFrame
{
    Q_OBJECT
public:
    ExpandSettingCard(const IconSource &icon, const QString &title, const QString &content = QString(),
                      QWidget *parent = nullptr);

    // Adds a widget to the header, left of the expand button.
    void addWidget(QWidget *widget);

    SettingCard *card() const { return m_card; }
    QFrame *view() const { return m_view; }
    QVBoxLayout *viewLayout() const { return m_viewLayout; }
    ToolButton *expandButton() const { return m_expandButton; }

    bool isExpand() const { return m_expanded; }
    void setExpand(bool on);
    void toggleExpand() { setExpand(!m_expanded); }

    // Makes the view exactly as tall as its layout needs now.
    void adjustViewSize();

    void setTitle(const QString &title);
    void setContent(const QString &content);

Q_SIGNALS:
    void expandChanged(bool expanded);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void updateHeight();

    SettingCard *m_card;
    QFrame *m_view;
    QVBoxLayout *m_viewLayout;
    ToolButton *m_expandButton;
    int m_headerInsert; // where addWidget puts the next header widget
    bool m_expanded = false;
};

// One removable row of a folder list: the path and a remove button.
class FolderItem : public QWidget
{
    Q_OBJECT
public:
    explicit FolderItem(const QString &folder, QWidget *parent = nullptr);
    QString folder() const { return m_folder; }
    ToolButton *removeButton() const { return m_remove; }

Q_SIGNALS:
    void removed(qm::kit::FolderItem *item);

private:
    QString m_folder;
    ToolButton *m_remove;
};

} // namespace qm::kit
