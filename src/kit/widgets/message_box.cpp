#include "kit/widgets/message_box.h"

#include "kit/style/style_sheet.h"
#include "kit/theme/theme_manager.h"
#include "kit/widgets/button.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace qm::kit {

namespace {

MessageBoxBase::ExecHook &hook()
{
    static MessageBoxBase::ExecHook h;
    return h;
}

} // namespace

void MessageBoxBase::setExecHook(ExecHook h)
{
    hook() = std::move(h);
}

MessageBoxBase::MessageBoxBase(const QString &title, const QString &content, QWidget *parent, bool masked)
    : QDialog(parent ? parent->window() : nullptr), m_masked(masked)
{
    StyleManager::ensureInstalled();
    // The masked box is a child laid over its window (no compositor needed for the dim mask);
    // the plain dialog is a small window of its own.
    if (masked && parentWidget()) {
        setWindowFlags(Qt::FramelessWindowHint);
        setAttribute(Qt::WA_TranslucentBackground);
    } else {
        setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog);
    }
    setModal(true);
    setWindowTitle(title);

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("messagePanel"));
    m_panel->setAttribute(Qt::WA_StyledBackground);
    m_title = new QLabel(title, m_panel);
    m_title->setObjectName(QStringLiteral("titleLabel"));
    m_title->setWordWrap(true);
    m_content = new QLabel(content, m_panel);
    m_content->setObjectName(QStringLiteral("contentLabel"));
    m_content->setWordWrap(true);
    m_content->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_yes = new PrimaryPushButton(tr("确定"), m_panel);
    m_cancel = new PushButton(tr("取消"), m_panel);
    m_yes->setDefault(true);

    auto *buttonGroup = new QWidget(m_panel);
    buttonGroup->setObjectName(QStringLiteral("buttonGroup"));
    buttonGroup->setAttribute(Qt::WA_StyledBackground);
    buttonGroup->setFixedHeight(81);
    auto *buttons = new QHBoxLayout(buttonGroup);
    buttons->setContentsMargins(24, 24, 24, 24);
    buttons->setSpacing(12);
    buttons->addWidget(m_yes, 1);
    buttons->addWidget(m_cancel, 1);

    auto *text = new QVBoxLayout;
    text->setContentsMargins(24, 24, 24, 24);
    text->setSpacing(12);
    text->addWidget(m_title, 0, Qt::AlignTop);
    text->addWidget(m_content, 0, Qt::AlignTop);

    auto *v = new QVBoxLayout(m_panel);
    v->setContentsMargins(1, 1, 1, 1); // keeps the panel's rounded border visible around the buttons
    v->setSpacing(0);
    v->addLayout(text, 1);
    v->addWidget(buttonGroup);
    m_panel->setMinimumWidth(360);
    m_panel->setMaximumWidth(560);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    if (masked)
        outer->addWidget(m_panel, 0, Qt::AlignCenter);
    else
        outer->addWidget(m_panel);

    connect(m_yes, &QPushButton::clicked, this, [this] {
        accept();
        Q_EMIT yesSignal();
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        reject();
        Q_EMIT cancelSignal();
    });
    if (masked && parentWidget())
        parentWidget()->installEventFilter(this);
}

void MessageBoxBase::hideCancelButton()
{
    m_cancel->hide();
    m_yes->setFocus();
}

int MessageBoxBase::exec()
{
    if (hook()) {
        const int result = hook()(*this);
        setResult(result);
        if (result == QDialog::Accepted)
            Q_EMIT yesSignal();
        else
            Q_EMIT cancelSignal();
        return result;
    }
    return QDialog::exec();
}

void MessageBoxBase::fitToParent()
{
    if (!m_masked || !parentWidget())
        return;
    setGeometry(QRect(QPoint(0, 0), parentWidget()->size()));
    raise();
}

void MessageBoxBase::showEvent(QShowEvent *e)
{
    fitToParent();
    QDialog::showEvent(e);
}

bool MessageBoxBase::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == parentWidget() && e->type() == QEvent::Resize)
        fitToParent();
    return QDialog::eventFilter(watched, e);
}

void MessageBoxBase::paintEvent(QPaintEvent *)
{
    if (!m_masked)
        return;
    QPainter p(this);
    p.fillRect(rect(), isDarkTheme() ? QColor(0, 0, 0, 153) : QColor(255, 255, 255, 153));
}

MessageBox::MessageBox(const QString &title, const QString &content, QWidget *parent)
    : MessageBoxBase(title, content, parent, true)
{
}

Dialog::Dialog(const QString &title, const QString &content, QWidget *parent)
    : MessageBoxBase(title, content, parent, false)
{
}

} // namespace qm::kit
