#include "view/work/mc_color_edit.h"

#include <QMimeData>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

const std::array<qm::text::McCode, 21> &MinecraftTextFormat::TAG = qm::text::MC_CODES;

McColorEdit::McColorEdit(QWidget *parent) : qm::kit::TextEdit(parent)
{
    setAcceptRichText(false);
}

QString McColorEdit::text() const
{
    QString out;
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        if (b != document()->begin())
            out += QLatin1Char('\n');
        out += b.text();
    }
    return out;
}

void McColorEdit::setText(const QString &text)
{
    // setPlainText keeps every character; only reading it back through toPlainText would not.
    setPlainText(text);
}

void McColorEdit::fresh_color()
{
    if (!color_format)
        return;
    const int offset = textCursor().position();
    const QString plain = text();
    const QSignalBlocker blocker(this);
    QTextDocument *doc = document();
    doc->setUndoRedoEnabled(false);
    // The runs are applied as character formats: the same styles trans_html writes as
    // markup, without parsing it back, and each character put in exactly as it stands.
    doc->clear();
    QTextCursor c(doc);
    c.beginEditBlock();
    const QTextCharFormat base = c.charFormat();
    for (const qm::text::McRun &r : qm::text::mc_runs(plain)) {
        QTextCharFormat f = base;
        if (r.colour)
            f.setForeground(QColor(QLatin1String(r.colour)));
        if (r.bold)
            f.setFontWeight(QFont::Bold);
        if (r.italic)
            f.setFontItalic(true);
        if (r.underlined)
            f.setFontUnderline(true);
        if (r.struck)
            f.setFontStrikeOut(true);
        c.insertText(plain.mid(r.start, r.length), f);
    }
    c.endEditBlock();
    doc->setUndoRedoEnabled(true);
    QTextCursor at(doc);
    at.setPosition(qBound(0, offset, int(plain.size())));
    setTextCursor(at);
}

void McColorEdit::keyReleaseEvent(QKeyEvent *)
{
    fresh_color();
}

bool McColorEdit::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasText();
}

void McColorEdit::insertFromMimeData(const QMimeData *source)
{
    if (source->hasText())
        textCursor().insertText(source->text());
}
