#include "view/work/mc_color_edit.h"

#include "kit/theme/theme_manager.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QSignalBlocker>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTextDocument>

const std::array<qm::text::McCode, 21> &MinecraftTextFormat::TAG = qm::text::MC_CODES;

// Lays the styles of the codes over each line as display formats. A line starts in the style
// the line before ended in, carried as the block state.
class McColourHighlighter : public QSyntaxHighlighter
{
public:
    explicit McColourHighlighter(McColorEdit *edit) : QSyntaxHighlighter(edit->document()), m_edit(edit) {}

protected:
    void highlightBlock(const QString &text) override
    {
        if (!m_edit->color_format) {
            setCurrentBlockState(-1);
            return;
        }
        qm::text::McRun style = qm::text::mc_style_of_key(previousBlockState());
        for (const qm::text::McRun &r : qm::text::mc_runs(QStringView(text), style)) {
            const qm::text::McPaint paint = qm::text::mc_paint(r, m_edit->m_renderedText, m_edit->m_renderedBackground);
            QTextCharFormat f;
            // Uncoded text keeps the edit's own text colour (disabled and selected states too).
            if (r.colour || paint.has_backdrop)
                f.setForeground(QColor::fromRgb(paint.foreground));
            if (paint.has_backdrop)
                f.setBackground(QColor::fromRgb(paint.backdrop));
            if (r.bold)
                f.setFontWeight(QFont::Bold);
            if (r.italic)
                f.setFontItalic(true);
            if (r.underlined)
                f.setFontUnderline(true);
            if (r.struck)
                f.setFontStrikeOut(true);
            if (f.propertyCount() > 0)
                setFormat(int(r.start), int(r.length), f);
        }
        setCurrentBlockState(qm::text::mc_style_key(style));
    }

private:
    McColorEdit *m_edit;
};

McColorEdit::McColorEdit(QWidget *parent) : qm::kit::TextEdit(parent)
{
    setAcceptRichText(false);
    m_renderedText = theme_text();
    m_renderedBackground = theme_background();
    m_highlighter = new McColourHighlighter(this);
    connect(&qm::kit::ThemeManager::instance(), &qm::kit::ThemeManager::themeChanged, this,
            &McColorEdit::follow_theme, Qt::QueuedConnection);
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
    m_renderedText = theme_text();
    m_renderedBackground = theme_background();
    // The display formats mark the lines dirty, which the document reports as a change of
    // its contents; nothing in it changed, so nobody hears of it.
    const QSignalBlocker quiet(document());
    m_highlighter->rehighlight();
}

QRgb McColorEdit::theme_text() const
{
    return palette().color(QPalette::Text).rgb();
}

QRgb McColorEdit::theme_background() const
{
    // The edit's sheet draws a see-through shade over the window; the theme's base colour,
    // which the kit sets as the application's, stands for it.
    return QApplication::palette().color(QPalette::Base).rgb();
}

void McColorEdit::follow_theme()
{
    if (theme_text() != m_renderedText || theme_background() != m_renderedBackground)
        fresh_color();
}

namespace {

enum class HistoryKey { None, Undo, Redo };

// Ctrl+Z undoes; Ctrl+Y and Ctrl+Shift+Z redo.
HistoryKey history_key(const QKeyEvent *k)
{
    const auto mods = k->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    if (k->key() == Qt::Key_Z && mods == Qt::ControlModifier)
        return HistoryKey::Undo;
    if ((k->key() == Qt::Key_Y && mods == Qt::ControlModifier)
        || (k->key() == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::ShiftModifier)))
        return HistoryKey::Redo;
    return HistoryKey::None;
}

} // namespace

bool McColorEdit::event(QEvent *e)
{
    if (e->type() == QEvent::ShortcutOverride && !isReadOnly()
        && history_key(static_cast<QKeyEvent *>(e)) != HistoryKey::None) {
        e->accept();
        return true;
    }
    return qm::kit::TextEdit::event(e);
}

void McColorEdit::keyPressEvent(QKeyEvent *e)
{
    const HistoryKey key = isReadOnly() ? HistoryKey::None : history_key(e);
    if (key == HistoryKey::None) {
        qm::kit::TextEdit::keyPressEvent(e);
        return;
    }
    if (key == HistoryKey::Undo)
        undo();
    else
        redo();
    e->accept();
}

void McColorEdit::changeEvent(QEvent *e)
{
    qm::kit::TextEdit::changeEvent(e);
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::StyleChange)
        follow_theme();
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
