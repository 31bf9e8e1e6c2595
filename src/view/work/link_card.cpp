/*
 * Builds two kinds of clickable card and the containers that hold them. A SuggestCard shows a
 * translation above its source in two eliding labels. A left press sends the uncut translation out
 * through clickSignal, which SuggestCardWidget passes on, so an owner connects once to the panel
 * and not to the cards. The panel keeps its height by hand: addCard grows it and removeAllCard
 * resets it. A LinkCard opens its address when the mouse is released on it, and LinkCardView lines
 * such cards up in a row. Both containers apply the LINK_CARD sheet.
 */
#include "view/work/link_card.h"

#include "app/style_sheet.h"
#include "kit/style/text_wrap.h"
#include "kit/widgets/icon_widget.h"

#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

ElidingLabel::ElidingLabel(const QString &text, QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setFixedHeight(fontMetrics().height());
    setFullText(text);
}

void ElidingLabel::setFullText(const QString &text)
{
    m_full = text;
    elide();
}

QString ElidingLabel::displayed(const QString &text)
{
    QString out = text;
    // The pair goes first so that it counts as one break: "a\r\nb" shows as "a↵b". Were the single
    // characters replaced before it, the same text would show two marks.
    out.replace(QLatin1String("\r\n"), QStringLiteral("\u21B5"));
    for (QChar c : {QChar(u'\n'), QChar(u'\r'), QChar(0x2028), QChar(0x2029)})
        out.replace(c, QChar(0x21B5));
    return out;
}

// Works from m_full every time, not from the text on show, so a label that grows wider gets back
// what an earlier, narrower width had cut.
void ElidingLabel::elide()
{
    const QString one_line = displayed(m_full);
    // Before the first layout the label has no width of its own yet: the whole text stands.
    if (!testAttribute(Qt::WA_Resized) && !isVisible()) {
        setText(one_line);
        return;
    }
    setText(fontMetrics().elidedText(one_line, Qt::ElideRight, contentsRect().width()));
}

void ElidingLabel::resizeEvent(QResizeEvent *e)
{
    // The base class runs first; the cut is then made for the new width.
    QLabel::resizeEvent(e);
    elide();
}

void ElidingLabel::changeEvent(QEvent *e)
{
    QLabel::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) {
        // One whole line of the font the sheet gives, descenders included.
        setFixedHeight(fontMetrics().height());
        elide();
    }
}

SuggestCard::SuggestCard(const QString &author, const QString &trans, const QString &ori,
                         const qm::kit::IconSource &icon, QWidget *parent)
    : QFrame(parent),
      suggestIcon(new qm::kit::IconWidget(icon, this)),
      transLabel(new ElidingLabel(trans, this)),
      oriLabel(new ElidingLabel(ori, this)),
      authorLabel(new QLabel(author, this)),
      rightWidget(new QWidget(this)),
      rightLayout(new QVBoxLayout),
      hBoxLayout(new QHBoxLayout(this))
{
    setFixedHeight(50);
    // Texts of the document are shown as they are, never read as markup; a long one ends in
    // "…" at the card's edge instead of widening the whole review view, and the tool tip
    // holds both whole.
    authorLabel->setTextFormat(Qt::PlainText);
    // The tool tip is markup, so the texts are escaped: a "<b>" in a translation appears as typed.
    // The pre-wrap style keeps line breaks and runs of blanks, which rich text would otherwise
    // fold into one blank.
    QString tip = QStringLiteral("<p style=\"white-space: pre-wrap\">") + trans.toHtmlEscaped() + QStringLiteral("</p>");
    if (!ori.isEmpty())
        tip += QStringLiteral("<p style=\"white-space: pre-wrap\">") + ori.toHtmlEscaped() + QStringLiteral("</p>");
    setToolTip(tip);
    // Ignored takes the text's own width out of the layout's sums. The label gets the width that
    // is left over, and its resizeEvent cuts the text to that.
    transLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    oriLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // A press on any part is a press on the card.
    for (QWidget *w : {static_cast<QWidget *>(suggestIcon), static_cast<QWidget *>(transLabel),
                       static_cast<QWidget *>(oriLabel), static_cast<QWidget *>(authorLabel), rightWidget})
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
    initWidget();
}

void SuggestCard::initWidget()
{
    suggestIcon->setFixedSize(18, 18);
    initLayout();
    transLabel->setObjectName(QStringLiteral("transLabel"));
    oriLabel->setObjectName(QStringLiteral("oriLabel"));
    authorLabel->setObjectName(QStringLiteral("authorLabel"));
}

void SuggestCard::initLayout()
{
    hBoxLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    hBoxLayout->setSpacing(0);
    hBoxLayout->setContentsMargins(0, 0, 0, 0);
    hBoxLayout->addWidget(suggestIcon, 0, Qt::AlignLeft);
    // The two labels, each one line of its font high, centred in the card's height.
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(1);
    rightLayout->addStretch(1);
    rightLayout->addWidget(transLabel);
    rightLayout->addWidget(oriLabel);
    rightLayout->addStretch(1);
    // rightLayout was created without a parent; this call gives it to rightWidget, which owns it
    // from here on.
    rightWidget->setLayout(rightLayout);
    // height() is already 50 here, because the constructor fixes the card's height before it calls
    // initWidget. Fixing it later would give this column the widget's default height.
    rightWidget->setFixedHeight(height());
    hBoxLayout->addWidget(rightWidget, 2);
    hBoxLayout->addWidget(authorLabel, 0, Qt::AlignLeft);
}

void SuggestCard::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        emit clickSignal(transLabel->fullText());
    e->accept();
}

SuggestCardWidget::SuggestCardWidget(QWidget *parent) : QFrame(parent), vBoxLayout(new QVBoxLayout(this))
{
    vBoxLayout->setContentsMargins(10, 0, 0, 0);
    vBoxLayout->setAlignment(Qt::AlignLeft);
    vBoxLayout->setSpacing(0);
    setObjectName(QStringLiteral("view"));
    setFixedHeight(52);
}

// The panel starts 52 high and gains 52 for each card, so three cards make it 208. The sum starts
// from the present height, so whoever changes the panel's height elsewhere also shifts every later
// result.
void SuggestCardWidget::addCard(const qm::kit::IconSource &icon, const QString &trans, const QString &ori,
                                const QString &author)
{
    setFixedHeight(height() + 52);
    auto *card = new SuggestCard(author, trans, ori, icon, this);
    connect(card, &SuggestCard::clickSignal, this, &SuggestCardWidget::clickSignal);
    vBoxLayout->addWidget(card, 0, Qt::AlignVCenter);
    // The panel carries the card sheet once; a card added later is polished by it when it is
    // first shown, so the panel is not re-polished for every card.
    if (styleSheet().isEmpty())
        qm::StyleSheet::LINK_CARD.apply(this);
}

void SuggestCardWidget::removeAllCard()
{
    setFixedHeight(52);
    // takeAt gives up the layout item but not the widget it points to, so the two are disposed of
    // separately. The loop ends when the empty layout returns null.
    while (QLayoutItem *item = vBoxLayout->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            // Until the event loop destroys it, the card is still a child of the panel. Hidden, it
            // can't be drawn among new cards that are added straight after this call.
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
}

// In the initialiser list url(url) turns the string parameter into the QUrl member of the same
// name. Inside the constructor body the name means the parameter.
LinkCard::LinkCard(const qm::kit::IconSource &icon, const QString &title, const QString &content, const QString &url,
                   QWidget *parent)
    : QFrame(parent),
      url(url),
      iconWidget(new qm::kit::IconWidget(icon, this)),
      titleLabel(new QLabel(title, this)),
      contentLabel(new QLabel(qm::kit::TextWrap::wrap(content, 28, false).first, this)),
      urlWidget(new qm::kit::IconWidget(qm::kit::Icon::Link, this)),
      vBoxLayout(new QVBoxLayout(this))
{
    setFixedSize(198, 220);
    setCursor(Qt::PointingHandCursor);
    iconWidget->setFixedSize(54, 54);
    urlWidget->setFixedSize(16, 16);
    titleLabel->setObjectName(QStringLiteral("titleLabel"));
    contentLabel->setObjectName(QStringLiteral("contentLabel"));
    vBoxLayout->setSpacing(0);
    vBoxLayout->setContentsMargins(24, 24, 0, 13);
    vBoxLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    vBoxLayout->addWidget(iconWidget);
    vBoxLayout->addSpacing(16);
    vBoxLayout->addWidget(titleLabel);
    vBoxLayout->addSpacing(8);
    vBoxLayout->addWidget(contentLabel);
    // The link mark is outside the layout and placed by hand. At 16 by 16 it ends at 186 across
    // and 208 down, which leaves 12 to the right and bottom edges of the 198 by 220 card. A new
    // card size needs a new position here.
    urlWidget->move(170, 192);
}

void LinkCard::mouseReleaseEvent(QMouseEvent *e)
{
    QFrame::mouseReleaseEvent(e);
    QDesktopServices::openUrl(url);
}

LinkCardView::LinkCardView(QWidget *parent)
    : qm::kit::SingleDirectionScrollArea(parent, Qt::Horizontal), view(new QWidget(this)), hBoxLayout(new QHBoxLayout(view))
{
    hBoxLayout->setContentsMargins(36, 0, 0, 0);
    hBoxLayout->setSpacing(12);
    hBoxLayout->setAlignment(Qt::AlignLeft);
    // The view already has its layout at this point, as QScrollArea requires of a widget handed to
    // setWidget. The area takes ownership of the view, and with it of the cards addCard creates as
    // its children.
    setWidget(view);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setObjectName(QStringLiteral("view"));
    qm::StyleSheet::LINK_CARD.apply(this);
}

void LinkCardView::addCard(const qm::kit::IconSource &icon, const QString &title, const QString &content,
                           const QString &url)
{
    hBoxLayout->addWidget(new LinkCard(icon, title, content, url, view), 0, Qt::AlignLeft);
}
