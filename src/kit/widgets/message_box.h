// Modal message boxes. MessageBox lays a dim mask over its parent window and shows a rounded
// panel in the middle: title, content, the confirm button "确定" and the cancel button "取消".
// Dialog is the same without the mask, as a small frameless window of its own. exec() answers
// QDialog::Accepted when the user confirmed; yesSignal or cancelSignal tells the same.
//
// Tests (and any caller that must not block) answer boxes through setExecHook: while a hook is
// set, exec() hands the box to it instead of running a modal loop and takes its answer.
//
// While a box is open (shown, or inside exec() with or without a hook) no key acts behind it in
// the window it was opened over: the window's shortcuts do not fire, key presses meant for
// widgets outside the box are dropped, and Tab moves the focus among the box's own widgets
// only. The masked box is a child widget, so Qt's modality alone would not keep them out.
#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace qm::kit {

class PrimaryPushButton;
class PushButton;

class MessageBoxBase : public QDialog
{
    Q_OBJECT
public:
    using ExecHook = std::function<int(MessageBoxBase &box)>;

    MessageBoxBase(const QString &title, const QString &content, QWidget *parent, bool masked);
    ~MessageBoxBase() override;

    QLabel *titleLabel() const { return m_title; }
    QLabel *contentLabel() const { return m_content; }
    PrimaryPushButton *yesButton() const { return m_yes; }
    PushButton *cancelButton() const { return m_cancel; }
    QWidget *panel() const { return m_panel; }
    bool isMasked() const { return m_masked; }

    // Leaves only the confirm button.
    void hideCancelButton();

    int exec() override;

    static void setExecHook(ExecHook hook);

Q_SIGNALS:
    void yesSignal();
    void cancelSignal();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;

private:
    void fitToParent();
    void setOpen(bool open);

    bool m_masked;
    QWidget *m_panel;
    QLabel *m_title;
    QLabel *m_content;
    PrimaryPushButton *m_yes;
    PushButton *m_cancel;
    bool m_open = false;
    bool m_inHook = false;
    QPointer<QWidget> m_focusBefore; // given the focus back when a masked box closes
};

class MessageBox : public MessageBoxBase
{
    Q_OBJECT
public:
    MessageBox(const QString &title, const QString &content, QWidget *parent = nullptr);
};

class Dialog : public MessageBoxBase
{
    Q_OBJECT
public:
    Dialog(const QString &title, const QString &content, QWidget *parent = nullptr);
};

} // namespace qm::kit
