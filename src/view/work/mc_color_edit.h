// A text edit that shows a Minecraft text with its formatting codes rendered; the codes stay
// in the text, visible and editable. Rendering changes how characters look, never which
// characters the edit holds.
#pragma once

#include "common/text/mc_format.h"
#include "kit/widgets/line_edit.h"

#include <QString>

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
    // Puts a text in as plain text (unrendered until fresh_color).
    void setText(const QString &text);

    // Renders the present text at once: cursor offset kept, selection dropped, undo restarted.
    // textChanged is not emitted for it.
    void fresh_color();

    MinecraftTextFormat mc_text_format;
    bool color_format = true;

protected:
    void keyReleaseEvent(QKeyEvent *e) override;
    // Paste and drop bring plain text only.
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};
