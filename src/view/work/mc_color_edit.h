// A text edit that shows a Minecraft text with its formatting codes rendered; the codes stay
// in the text, visible and editable. Rendering changes how characters look, never which
// characters the edit holds: it is laid over the text as display formats, so the cursor, the
// selection, the undo history and the scroll position are the translator's alone.
#pragma once

#include "common/text/mc_format.h"
#include "kit/widgets/line_edit.h"

#include <QString>

class McColourHighlighter;

// The code table and the markup of a text (no state of its own).
class MinecraftTextFormat
{
public:
    static constexpr const char16_t *SPEC_KEY = qm::text::MC_PREFIXES;
    static const std::array<qm::text::McCode, 21> &TAG;

    QString trans_html(const QString &text) const { return qm::text::mc_html(text); }
};

class McColorEdit : public qm::kit::TextEdit
{
    Q_OBJECT
public:
    explicit McColorEdit(QWidget *parent = nullptr);

    // The edit's characters exactly: the blocks' texts joined by "\n" (toPlainText would turn
    // U+00A0 into a blank and U+2028 into a line break).
    QString text() const;
    // Puts a text in as plain text, in place of the old one: the cursor goes to the start and
    // the undo history begins anew. The text is rendered as it goes in.
    void setText(const QString &text);

    // Renders the present text again (after color_format changed): only how the characters
    // look changes, no character, cursor, selection, undo step or scroll position, and no
    // textChanged is emitted for it. Edits are rendered as they are made.
    void fresh_color();

    // The colours the rendering reads the theme by: the edit's text colour and the theme's
    // base colour behind it (the application palette's, which the kit keeps to the theme).
    QRgb theme_text() const;
    QRgb theme_background() const;

    MinecraftTextFormat mc_text_format;
    bool color_format = true;

protected:
    // Ctrl+Y and Ctrl+Shift+Z redo, Ctrl+Z undoes, on every platform; no shortcut of the
    // window takes them while the edit can be written.
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    // A new theme or palette renders the text in its colours.
    void changeEvent(QEvent *e) override;
    // Paste and drop bring plain text only.
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    friend class McColourHighlighter;
    void follow_theme();

    McColourHighlighter *m_highlighter;
    QRgb m_renderedText = 0;
    QRgb m_renderedBackground = 0;
};
