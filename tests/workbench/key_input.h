// Real key input for the edit tests: key sequences and typed text as presses and releases.
#pragma once

#include <QKeySequence>
#include <QString>
#include <QTest>
#include <QWidget>

namespace workbench_test {

// Sends "Shift+Right,Shift+Home,..." as real key presses and releases.
inline void keys(QWidget *w, const QString &sequence)
{
    for (const QString &k : sequence.split(u',', Qt::SkipEmptyParts))
        QTest::keySequence(w, QKeySequence(k));
}

// Types a text as key presses and releases, one character each (any script).
inline void type(QWidget *w, const QString &text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace workbench_test
