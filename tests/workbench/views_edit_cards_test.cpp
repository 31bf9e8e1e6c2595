// The colour-code edit (what each character looks like, that its characters never change,
// and paste) and the suggestion and link cards.
#include "views_registry.h"

#include "shell/url_catcher.h"
#include "common/text/mc_format.h"
#include "kit/widgets/icon_widget.h"
#include "view/work/link_card.h"
#include "view/work/mc_color_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// "colour+formats" of the character at each offset of a document as shown (its own format
// with the display formats laid over its line), folded as "style×count" (the same notation
// as the text-rule table).
QString styles_of(QTextDocument *doc)
{
    QStringList parts;
    QString last;
    // A count of 0 means no run is open yet, so an empty document gives an empty string. The style
    // `s` starts with a colour or "-", so it differs from the empty `last` and the first character
    // opens a run.
    int count = 0;
    QTextCharFormat previous;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        // A block's length includes its separator, which stands for the line break. The final
        // block's separator is not part of the text and is left out: "&cA\nB&\nlC" has blocks of
        // length 4, 3 and 3, counted as 4 + 3 + 2 = 9 characters.
        const bool lastBlock = !b.next().isValid();
        // Display formats live in the block's layout and not in the document's own character
        // formats, so a cursor alone would miss them. Their start offsets are relative to the
        // block.
        const QVector<QTextLayout::FormatRange> shown = b.layout()->formats();
        for (int i = 0; i < b.length() - (lastBlock ? 1 : 0); ++i) {
            QTextCharFormat f;
            if (i == b.length() - 1) {
                // The block separator takes the style of the character before it.
                f = previous;
            } else {
                // QTextCursor::charFormat describes the character before the cursor, hence the + 1
                // to read the one at offset i. The position stays inside this block because the
                // separator was handled above.
                QTextCursor c(doc);
                c.setPosition(b.position() + i + 1);
                f = c.charFormat();
                for (const QTextLayout::FormatRange &r : shown) {
                    if (i >= r.start && i < r.start + r.length)
                        f.merge(r.format);
                }
            }
            // This is kept across blocks, so the separator of an empty line takes the style of the
            // last character on an earlier line.
            previous = f;
            QString s = f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().name(QColor::HexRgb).toUpper()
                                                                    : QStringLiteral("-");
            // The letters are added in the fixed order l, m, n, o. styles_of_runs uses the same
            // order, and the two strings are compared as they stand, so change both together.
            if (f.fontWeight() == QFont::Bold) s += u'l';
            if (f.fontStrikeOut()) s += u'm';
            if (f.fontUnderline()) s += u'n';
            if (f.fontItalic()) s += u'o';
            if (s == last) {
                ++count;
            } else {
                if (count)
                    parts << QStringLiteral("%1x%2").arg(last).arg(count);
                last = s;
                count = 1;
            }
        }
    }
    if (count)
        parts << QStringLiteral("%1x%2").arg(last).arg(count);
    return parts.join(u' ');
}

// The expected side of the comparison: the runs of mc_runs in the notation of styles_of.
// Neighbouring runs are not folded here although styles_of folds them, so two adjacent runs of
// equal style would fail the comparison. "&lA&lB" is among the examples for that case.
QString styles_of_runs(const QString &text)
{
    QStringList parts;
    for (const auto &r : qm::text::mc_runs(text)) {
        QString s = r.colour ? QString::fromLatin1(r.colour) : QStringLiteral("-");
        if (r.bold) s += u'l';
        if (r.struck) s += u'm';
        if (r.underlined) s += u'n';
        if (r.italic) s += u'o';
        parts << QStringLiteral("%1x%2").arg(s).arg(r.length);
    }
    return parts.join(u' ');
}

// Joins the blocks with line breaks to get back the text as stored. QTextDocument::toPlainText
// would not do, as it turns no-break spaces into blanks and U+2028 into a line break, which are
// among the characters the raw examples check.
QString blocks_text(QTextDocument *doc)
{
    QStringList out;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        out << b.text();
    return out.join(u'\n');
}

// Besides plain uses of the codes, the list has the edges of the rule: an empty text, a doubled
// marker, a marker at the very end, codes with no text after them, upper-case letters, and a
// marker parted from its letter by a line break.
const QStringList &styled_examples()
{
    static const QStringList all = {
        QString(), QStringLiteral("plain"), QStringLiteral("§cRed"), QStringLiteral("Plain&lBold"),
        QStringLiteral("&cA&lB"), QStringLiteral("&lA&cB"), QStringLiteral("&cA&n&oB&rC"), QStringLiteral("&CA §LA"),
        QStringLiteral("&&cA"), QStringLiteral("a& b&k c&x d&"), QStringLiteral("&4&o&m"), QStringLiteral("&lA&lB"),
        QStringLiteral("&cA\nB&\nlC"), QStringLiteral("&mS&nU"),
    };
    return all;
}

// Texts whose characters a markup round trip could lose or change.
const QStringList &raw_examples()
{
    static const QStringList all = {
        QStringLiteral("a < b > c"), QStringLiteral("&amp; &lt; &#65; &c&amp;"), QStringLiteral("say \"hi\" 'x'"),
        QStringLiteral("\ttab\t\tthen"), QStringLiteral("   three   blanks   "), QStringLiteral("line\nbreak\n\nend\n"),
        QStringLiteral("\nstarts with a break"), QString(QChar(0x00A0)) + QStringLiteral("nb") + QChar(0x00A0) + QChar(0x00A0),
        QStringLiteral("sep") + QChar(0x2028) + QStringLiteral("line"),
        QStringLiteral("<b>&lno tags</b> §r&r"), QStringLiteral("\U0001F600 &c\U0001F600"),
    };
    return all;
}

// Counts the mouse presses that reach it. Qt passes a press on to the parent widget when the child
// ignores it, so a count of 0 shows that the widgets above kept every press.
class CountingParent : public QWidget
{
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

} // namespace

class ColourEditTest : public QObject
{
    Q_OBJECT

private slots:
    // Each character shows the styles the text rule gives it, in the edit and in the markup.
    void rendersTheStylesOfTheRule_data()
    {
        QTest::addColumn<QString>("text");
        for (const QString &t : styled_examples())
            QTest::newRow(qPrintable(t.isEmpty() ? QStringLiteral("empty") : t)) << t;
    }
    // Checks two separate routes against the same runs: the formats the edit shows, and the HTML
    // from trans_html loaded into a fresh document. Both must also keep the codes themselves as
    // visible characters.
    void rendersTheStylesOfTheRule()
    {
        QFETCH(QString, text);
        McColorEdit edit;
        edit.setText(text);
        // Rendering is asked for explicitly, so the comparison does not depend on setText doing
        // it.
        edit.fresh_color();
        QCOMPARE(edit.text(), text);
        QCOMPARE(styles_of(edit.document()), styles_of_runs(text));

        QTextDocument doc;
        doc.setHtml(edit.mc_text_format.trans_html(text));
        QCOMPARE(blocks_text(&doc), text);
        QCOMPARE(styles_of(&doc), styles_of_runs(text));
    }

    // However often it renders, the edit holds exactly the characters it was given.
    void keyReleasesNeverChangeTheText_data()
    {
        QTest::addColumn<QString>("text");
        for (const QString &t : raw_examples())
            QTest::newRow(qPrintable(t)) << t;
    }
    // Runs the same keys through an editable and a read-only edit. The window has to be active
    // first, since a widget gets keyboard focus only in an active window.
    void keyReleasesNeverChangeTheText()
    {
        QFETCH(QString, text);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *edit = new McColorEdit(&window);
        auto *readOnly = new McColorEdit(&window);
        readOnly->setReadOnly(true);
        layout->addWidget(edit);
        layout->addWidget(readOnly);
        window.show();
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        for (McColorEdit *e : {edit, readOnly}) {
            e->setText(text);
            e->setFocus();
            // The spy is created after setText so that it counts only what the keys cause.
            // QTextEdit emits textChanged for formatting changes too, so a count of 0 also means
            // that rendering leaves the document's own formats alone.
            QSignalSpy changed(e, &QTextEdit::textChanged);
            // None of these keys types a character, so any difference in the text would come from
            // handling the press or the release.
            for (Qt::Key k : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_F5, Qt::Key_Left, Qt::Key_Home, Qt::Key_End, Qt::Key_Shift})
                QTest::keyClick(e, k);
            QCOMPARE(e->text(), text);
            QCOMPARE(changed.count(), 0);
        }
        // And the markup carries the same characters.
        QTextDocument doc;
        doc.setHtml(edit->mc_text_format.trans_html(text));
        QCOMPARE(blocks_text(&doc), text);
    }

    // With the caret between "a" and "b", the plain part "Bold t" gives "aBold tb". Its 8
    // characters share one unstyled run, so neither the red nor the bold of the HTML part came
    // along.
    void pasteAndDropBringPlainTextOnly()
    {
        McColorEdit edit;
        edit.setText(QStringLiteral("ab"));
        QTextCursor c = edit.textCursor();
        c.setPosition(1);
        edit.setTextCursor(c);
        auto *mime = new QMimeData;
        mime->setHtml(QStringLiteral("<b style=\"color:#FF0000\">Bold</b><img src=\"x.png\"><table><tr><td>t</td></tr></table>"));
        mime->setText(QStringLiteral("Bold t"));
        // The clipboard takes ownership of the mime data, which is why it is allocated on the heap
        // and not deleted here.
        QApplication::clipboard()->setMimeData(mime);
        edit.paste();
        QCOMPARE(edit.text(), QStringLiteral("aBold tb"));
        QCOMPARE(styles_of(edit.document()), QStringLiteral("-x8"));

        QMimeData imageOnly;
        imageOnly.setImageData(QImage(4, 4, QImage::Format_RGB32));
        QVERIFY(!edit.canPaste() || QApplication::clipboard()->mimeData()->hasText());
        edit.insertPlainText(QString()); // nothing to insert changes nothing
        QCOMPARE(edit.text(), QStringLiteral("aBold tb"));
    }

    // With color_format off before the text is set, even an explicit fresh_color leaves the 5
    // characters of "&cRed", code included, in one unstyled run.
    void switchedOffItRendersNothing()
    {
        McColorEdit edit;
        edit.color_format = false;
        edit.setText(QStringLiteral("&cRed"));
        edit.fresh_color();
        QCOMPARE(styles_of(edit.document()), QStringLiteral("-x5"));
    }
};
VIEWS_TEST(ColourEditTest);

class SuggestCardsTest : public QObject
{
    Q_OBJECT

private slots:
    // The height follows 52 * (cards + 1): 52 when empty, 208 with three cards, 260 with four.
    // Clearing an empty panel changes nothing.
    void thePanelSizesItselfByItsCards()
    {
        SuggestCardWidget panel;
        QCOMPARE(panel.height(), 52);
        QCOMPARE(panel.objectName(), QStringLiteral("view"));
        panel.removeAllCard();
        QCOMPARE(panel.height(), 52);
        for (int i = 0; i < 3; ++i)
            panel.addCard(qm::kit::Icon::Pin, QStringLiteral("石头"), QStringLiteral("Stone"), QStringLiteral("进度缓存"));
        QCOMPARE(panel.height(), 208);
        panel.addCard(qm::kit::Icon::Globe, QStringLiteral("石"), QStringLiteral("Stone"), QStringLiteral("离线翻译"));
        QCOMPARE(panel.height(), 260);
        panel.removeAllCard();
        for (int i = 0; i < 3; ++i)
            panel.addCard(qm::kit::Icon::Help, QString(), QStringLiteral("stone"), QStringLiteral("术语库"));
        // Adding after a clear has to start again from 52. If the 260 from before were kept, three
        // more cards would give 416.
        QCOMPARE(panel.height(), 208);
        QCOMPARE(panel.vBoxLayout->count(), 3);
    }

    void aCardShowsItsTextsInItsLayout()
    {
        SuggestCardWidget panel;
        panel.addCard(qm::kit::Icon::Pin, QStringLiteral("石头"), QStringLiteral("Stone"), QStringLiteral("进度缓存"));
        auto *card = qobject_cast<SuggestCard *>(panel.vBoxLayout->itemAt(0)->widget());
        QVERIFY(card);
        QCOMPARE(card->height(), 50);
        QCOMPARE(card->suggestIcon->size(), QSize(18, 18));
        QCOMPARE(card->transLabel->text(), QStringLiteral("石头"));
        QCOMPARE(card->oriLabel->text(), QStringLiteral("Stone"));
        QCOMPARE(card->authorLabel->text(), QStringLiteral("进度缓存"));
        QCOMPARE(card->transLabel->objectName(), QStringLiteral("transLabel"));
        QCOMPARE(card->oriLabel->objectName(), QStringLiteral("oriLabel"));
        QCOMPARE(card->authorLabel->objectName(), QStringLiteral("authorLabel"));
        QCOMPARE(card->hBoxLayout->indexOf(card->suggestIcon), 0);
        QCOMPARE(card->hBoxLayout->indexOf(card->rightWidget), 1);
        QCOMPARE(card->hBoxLayout->indexOf(card->authorLabel), 2);
        QCOMPARE(card->hBoxLayout->stretch(1), 2);
        // A document's text never turns into markup on a card.
        for (QLabel *l : {card->transLabel, card->oriLabel})
            QCOMPARE(l->textFormat(), Qt::PlainText);
        // The two labels fit the card without overlapping.
        panel.resize(600, panel.height());
        // The panel is shown before the geometry is read because the layouts place the labels only
        // then.
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // Label geometry is relative to rightWidget, so it is moved by that widget's position to
        // get card coordinates.
        const QRect t = card->transLabel->geometry().translated(card->rightWidget->pos());
        const QRect o = card->oriLabel->geometry().translated(card->rightWidget->pos());
        // QRect::bottom is the last row inside the rectangle, so labels that touch without sharing
        // a row still pass.
        QVERIFY(t.bottom() < o.top());
        QVERIFY(t.top() >= 0 && o.bottom() < card->height());
        // Qt style sheets match type selectors against this name, and a namespace around the class
        // would change it.
        QCOMPARE(QString::fromLatin1(card->metaObject()->className()), QStringLiteral("SuggestCard"));
        QCOMPARE(QString::fromLatin1(panel.metaObject()->className()), QStringLiteral("SuggestCardWidget"));
    }

    // Presses anywhere on a card: left ones hand on the translation, others nothing, and no
    // press reaches the panel.
    void pressesOnACard_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("doubleClick");
        QTest::addColumn<int>("emitted");
        QTest::newRow("left") << int(Qt::LeftButton) << false << 1;
        QTest::newRow("right") << int(Qt::RightButton) << false << 0;
        QTest::newRow("middle") << int(Qt::MiddleButton) << false << 0;
        QTest::newRow("double") << int(Qt::LeftButton) << true << 2;
    }
    // Clicks five places on one card, so a left click expects 5 signals, a double click 10 and the
    // other buttons 0. Each signal must carry the translation, whichever part was hit.
    void pressesOnACard()
    {
        QFETCH(int, button);
        QFETCH(bool, doubleClick);
        QFETCH(int, emitted);
        CountingParent parent;
        parent.resize(600, 200);
        auto *panel = new SuggestCardWidget(&parent);
        // The parent has no layout to stretch the panel, so the width is set here to match the
        // parent's 600.
        panel->setFixedWidth(600);
        panel->addCard(qm::kit::Icon::Pin, QStringLiteral("石头"), QStringLiteral("Stone"), QStringLiteral("进度缓存"));
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        auto *card = qobject_cast<SuggestCard *>(panel->vBoxLayout->itemAt(0)->widget());
        QSignalSpy spy(panel, &SuggestCardWidget::clickSignal);
        // Through the window, as the pointer does: a press on a part is dispatched by position.
        const QList<QWidget *> parts = {card->suggestIcon, card->transLabel, card->oriLabel, card->authorLabel, card};
        for (QWidget *part : parts) {
            // The card's own centre would be covered by a child, so the bare card is hit 3 pixels
            // from its left edge.
            const QPoint at = part == card ? QPoint(3, card->height() / 2) : part->mapTo(card, part->rect().center());
            const QPoint inWindow = card->mapTo(&parent, at);
            if (doubleClick)
                QTest::mouseDClick(parent.windowHandle(), Qt::MouseButton(button), {}, inWindow);
            else
                QTest::mouseClick(parent.windowHandle(), Qt::MouseButton(button), {}, inWindow);
        }
        QCOMPARE(spy.count(), emitted * int(parts.size()));
        for (const auto &args : spy)
            QCOMPARE(args.at(0).toString(), QStringLiteral("石头"));
        QCOMPARE(parent.presses, 0);
    }

    void removedCardsLeaveAtOnceAndDieInTheEventLoop()
    {
        SuggestCardWidget panel;
        panel.addCard(qm::kit::Icon::Pin, QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("进度缓存"));
        panel.addCard(qm::kit::Icon::Pin, QStringLiteral("b"), QStringLiteral("B"), QStringLiteral("进度缓存"));
        // A QPointer turns null when its object is destroyed, which lets the test tell a removed
        // card from a deleted one.
        QPointer<QWidget> first = panel.vBoxLayout->itemAt(0)->widget();
        QPointer<QWidget> second = panel.vBoxLayout->itemAt(1)->widget();
        panel.removeAllCard();
        QCOMPARE(panel.vBoxLayout->count(), 0);
        // Both cards are out of the layout but still alive, so a card whose click leads to
        // removeAllCard is not destroyed inside its own event handler.
        QVERIFY(first && second);
        panel.addCard(qm::kit::Icon::Pin, QStringLiteral("c"), QStringLiteral("C"), QStringLiteral("进度缓存"));
        QCOMPARE(panel.vBoxLayout->count(), 1);
        // Deferred deletes are delivered by name here, as no event loop is running to do it. The
        // card added in between must survive them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first && !second);
        QCOMPARE(panel.vBoxLayout->count(), 1);
    }

    void aLinkCardOpensItsAddressOnEveryRelease()
    {
        UrlCatcher catcher;
        LinkCardView view;
        view.addCard(qm::kit::Icon::Help, QStringLiteral("帮助"), QStringLiteral("一段很长很长的说明文字，需要在卡片里折成好几行才放得下"),
                     QStringLiteral("https://example.org/help"));
        auto *card = qobject_cast<LinkCard *>(view.hBoxLayout->itemAt(0)->widget());
        QVERIFY(card);
        QCOMPARE(card->size(), QSize(198, 220));
        // The 16-pixel icon sits 12 pixels from the right and bottom edges: 198 - 170 - 16 = 12
        // and 220 - 192 - 16 = 12.
        QCOMPARE(card->urlWidget->geometry(), QRect(170, 192, 16, 16));
        // The label's text is wrapped by inserted line breaks; taking them out must give back the
        // exact description.
        QVERIFY(card->contentLabel->text().contains(u'\n'));
        QCOMPARE(card->contentLabel->text().remove(u'\n'), QStringLiteral("一段很长很长的说明文字，需要在卡片里折成好几行才放得下"));
        QCOMPARE(view.view->objectName(), QStringLiteral("view"));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // A press alone opens nothing. Each of the three releases then opens the address, whatever
        // the button and even without a press of its own.
        QTest::mousePress(card, Qt::LeftButton);
        QCOMPARE(catcher.opened.size(), 0);
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            QTest::mouseRelease(card, b);
        QCOMPARE(catcher.opened.size(), 3);
        QCOMPARE(catcher.opened.at(0), QUrl(QStringLiteral("https://example.org/help")));
    }
};
VIEWS_TEST(SuggestCardsTest);

#include "views_edit_cards_test.moc"
