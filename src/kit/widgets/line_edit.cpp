#include "kit/widgets/line_edit.h"

#include "kit/style/style_sheet.h"
#include "kit/widgets/button.h"

#include <QHBoxLayout>

namespace qm::kit {

LineEdit::LineEdit(QWidget *parent) : QLineEdit(parent)
{
    StyleManager::ensureInstalled();
    setFixedHeight(33);
    setAttribute(Qt::WA_MacShowFocusRect, false);
}

SearchLineEdit::SearchLineEdit(QWidget *parent) : LineEdit(parent)
{
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 4, 0);
    m_layout->setSpacing(2);
    m_clearButton = new TransparentToolButton(Icon::Close, this);
    m_searchButton = new TransparentToolButton(Icon::Search, this);
    for (ToolButton *b : {m_clearButton, m_searchButton}) {
        b->setFixedSize(29, 25);
        b->setIconSize(QSize(12, 12));
        b->setCursor(Qt::PointingHandCursor);
        b->setFocusPolicy(Qt::NoFocus);
    }
    m_searchButton->setObjectName(QStringLiteral("searchButton"));
    m_clearButton->setObjectName(QStringLiteral("clearButton"));
    m_clearButton->hide();
    m_layout->addStretch(1);
    m_layout->addWidget(m_clearButton, 0, Qt::AlignRight);
    m_layout->addWidget(m_searchButton, 0, Qt::AlignRight);
    setTextMargins(0, 0, 62, 0);

    connect(m_searchButton, &QToolButton::clicked, this, &SearchLineEdit::search);
    connect(m_clearButton, &QToolButton::clicked, this, [this] {
        clear();
        Q_EMIT clearSignal();
    });
    connect(this, &QLineEdit::textChanged, this, [this](const QString &t) { m_clearButton->setVisible(!t.isEmpty()); });
}

void SearchLineEdit::search()
{
    const QString t = text().trimmed();
    if (t.isEmpty())
        Q_EMIT clearSignal();
    else
        Q_EMIT searchSignal(t);
}

TextEdit::TextEdit(QWidget *parent) : QTextEdit(parent)
{
    StyleManager::ensureInstalled();
}

PlainTextEdit::PlainTextEdit(QWidget *parent) : QPlainTextEdit(parent)
{
    StyleManager::ensureInstalled();
}

} // namespace qm::kit
