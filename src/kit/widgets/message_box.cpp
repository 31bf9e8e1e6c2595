#include "kit/widgets/message_box.h"

#include "kit/style/style_sheet.h"
#include "kit/theme/theme_manager.h"
#include "kit/widgets/button.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QShortcut>
#include <QVBoxLayout>

namespace qm::kit {

namespace {

MessageBoxBase::ExecHook &hook()
{
    static MessageBoxBase::ExecHook h;
    return h;
}

// The window whose keys an open box keeps to itself: the one it was opened over.
QWidget *guardedWindow(MessageBoxBase *box)
{
    return box->parentWidget() ? box->parentWidget()->window() : box->window();
}

bool isInside(const QWidget *box, const QWidget *w)
{
    return w == box || box->isAncestorOf(w);
}

// The widget a key event or a shortcut activation acts on.
QWidget *actingWidget(QObject *receiver)
{
    if (auto *w = qobject_cast<QWidget *>(receiver))
        return w;
    if (auto *shortcut = qobject_cast<QShortcut *>(receiver))
        return shortcut->parentWidget();
    if (auto *action = qobject_cast<QAction *>(receiver)) {
        const QList<QWidget *> widgets = action->associatedWidgets();
        return widgets.isEmpty() ? qobject_cast<QWidget *>(action->parent()) : widgets.first();
    }
    return nullptr;
}

// While any box is open, an application-wide filter over the key events of the windows the
// boxes were opened over: every shortcut request there is claimed for the focus widget (so no
// window shortcut runs and the box's own keys, Esc and Return, reach it), shortcut activations
// and key presses for widgets outside the topmost box are dropped.
class KeyGuard : public QObject
{
public:
    static KeyGuard *instance()
    {
        static QPointer<KeyGuard> guard;
        if (!guard && QCoreApplication::instance())
            guard = new KeyGuard(QCoreApplication::instance());
        return guard;
    }

    void add(MessageBoxBase *box)
    {
        if (m_open.isEmpty())
            QCoreApplication::instance()->installEventFilter(this);
        m_open.append(box);
    }

    void remove(MessageBoxBase *box)
    {
        m_open.removeAll(box);
        if (m_open.isEmpty())
            QCoreApplication::instance()->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        const QEvent::Type type = e->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::Shortcut && type != QEvent::KeyPress
            && type != QEvent::KeyRelease)
            return false;
        QWidget *w = actingWidget(watched);
        if (!w)
            return false;
        MessageBoxBase *box = topmostOver(w->window());
        if (!box)
            return false;
        switch (type) {
        case QEvent::ShortcutOverride:
            e->accept();
            return true;
        case QEvent::Shortcut:
            return !isInside(box, w);
        default:
            if (isInside(box, w))
                return false;
            e->accept();
            if (type == QEvent::KeyPress && !isInside(box, QApplication::focusWidget()))
                box->yesButton()->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }

private:
    using QObject::QObject;

    MessageBoxBase *topmostOver(QWidget *window) const
    {
        for (auto it = m_open.crbegin(); it != m_open.crend(); ++it)
            if (guardedWindow(*it) == window)
                return *it;
        return nullptr;
    }

    QList<MessageBoxBase *> m_open;
};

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

MessageBoxBase::~MessageBoxBase()
{
    // Gone while open (its window closing, say): no focus is handed back into a window that
    // may be going too.
    m_focusBefore = nullptr;
    setOpen(false);
}

void MessageBoxBase::setOpen(bool open)
{
    if (open == m_open)
        return;
    KeyGuard *guard = KeyGuard::instance();
    if (!guard)
        return;
    m_open = open;
    if (open) {
        QWidget *focus = QApplication::focusWidget();
        m_focusBefore = focus && !isInside(this, focus) ? focus : nullptr;
        guard->add(this);
        return;
    }
    guard->remove(this);
    if (!isWindow() && m_focusBefore && m_focusBefore->isVisible())
        m_focusBefore->setFocus(Qt::OtherFocusReason);
    m_focusBefore = nullptr;
}

void MessageBoxBase::hideCancelButton()
{
    m_cancel->hide();
    m_yes->setFocus();
}

int MessageBoxBase::exec()
{
    // Open for the whole call, hooked or not; the answer's signals come once it is closed.
    setOpen(true);
    if (!hook()) {
        const int result = QDialog::exec();
        if (!isVisible())
            setOpen(false);
        return result;
    }
    m_inHook = true;
    const int result = hook()(*this);
    m_inHook = false;
    if (!isVisible())
        setOpen(false);
    setResult(result);
    if (result == QDialog::Accepted)
        Q_EMIT yesSignal();
    else
        Q_EMIT cancelSignal();
    return result;
}

bool MessageBoxBase::focusNextPrevChild(bool next)
{
    // A box over its window keeps Tab among its own widgets.
    if (isWindow())
        return QDialog::focusNextPrevChild(next);
    QList<QWidget *> chain;
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            chain.append(w);
    if (chain.isEmpty())
        return true;
    const int at = chain.indexOf(QApplication::focusWidget());
    const int n = chain.size();
    const int to = at < 0 ? (next ? 0 : n - 1) : (at + (next ? 1 : n - 1)) % n;
    chain.at(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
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
    setOpen(true);
    fitToParent();
    QDialog::showEvent(e);
    // Over its window the box is no window of its own, so Qt leaves the focus behind it.
    if (!isWindow() && !isInside(this, QApplication::focusWidget()))
        (m_yes->isVisible() ? static_cast<QWidget *>(m_yes) : this)->setFocus(Qt::OtherFocusReason);
}

void MessageBoxBase::hideEvent(QHideEvent *e)
{
    if (!m_inHook) // a hook that shows and hides the box still answers for it
        setOpen(false);
    QDialog::hideEvent(e);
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
