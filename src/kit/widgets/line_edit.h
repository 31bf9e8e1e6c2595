// The kit's text inputs: a line edit, a search line edit with its search and clear buttons, a
// rich text edit and a plain text edit, all in the kit's look ("line_edit" sheet).
#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

class QHBoxLayout;

namespace qm::kit {

class ToolButton;

class LineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit LineEdit(QWidget *parent = nullptr);
};

// A line edit with a search button at its right end. searchSignal carries the trimmed text when
// the button is clicked (a blank text gives clearSignal instead). Return only raises the line
// edit's own returnPressed, so a page that searches on both never searches twice per key.
class SearchLineEdit : public LineEdit
{
    Q_OBJECT
public:
    explicit SearchLineEdit(QWidget *parent = nullptr);
    ToolButton *searchButton() const { return m_searchButton; }
    ToolButton *clearButton() const { return m_clearButton; }

public Q_SLOTS:
    void search();

Q_SIGNALS:
    void searchSignal(const QString &text);
    void clearSignal();

private:
    QHBoxLayout *m_layout;
    ToolButton *m_searchButton;
    ToolButton *m_clearButton;
};

class TextEdit : public QTextEdit
{
    Q_OBJECT
public:
    explicit TextEdit(QWidget *parent = nullptr);
};

class PlainTextEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit PlainTextEdit(QWidget *parent = nullptr);
};

} // namespace qm::kit
