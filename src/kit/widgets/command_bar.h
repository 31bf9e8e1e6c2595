// A row of command buttons, one per action (icon, and text beside it unless the tool-button
// style says otherwise), with separators and any other widgets (drop-down buttons) between them.
#pragma once

#include <QFrame>
#include <QToolButton>
#include <QList>

class QAction;
class QHBoxLayout;
class QToolButton;

namespace qm::kit {

class CommandButton;

class CommandBar : public QFrame
{
    Q_OBJECT
public:
    explicit CommandBar(QWidget *parent = nullptr);

    // Adds a button for the action; the bar keeps the action in its actions().
    CommandButton *addAction(QAction *action);
    void addActions(const QList<QAction *> &actions);
    void addSeparator();
    void addWidget(QWidget *widget);

    void setToolButtonStyle(Qt::ToolButtonStyle style);
    Qt::ToolButtonStyle toolButtonStyle() const { return m_style; }
    QList<QWidget *> commandWidgets() const { return m_widgets; }

private:
    QHBoxLayout *m_layout;
    Qt::ToolButtonStyle m_style = Qt::ToolButtonIconOnly;
    QList<QWidget *> m_widgets;
};

class CommandButton : public QToolButton
{
    Q_OBJECT
public:
    explicit CommandButton(QWidget *parent = nullptr);
};

class CommandSeparator : public QWidget
{
    Q_OBJECT
public:
    explicit CommandSeparator(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *e) override;
};

} // namespace qm::kit
