// The review view's test fixtures: cache files of the work folder, the suggestion cards as text
// and a window that shows the view alone.
#pragma once

#include "views_registry.h"

#include "support/file_fixtures.h"
#include "view/work/link_card.h"
#include "view/work/review_lang_widget.h"

#include <QApplication>
#include <QList>
#include <QStringList>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

namespace workbench_test {

// Writes a file below the work folder's cache folder, making the folders on the way.
inline void put_cache(const QString &relative, const QByteArray &bytes)
{
    QVERIFY(qm::test::write_bytes_with_folders(viewstest::work_folder() + QStringLiteral("/.vesk/cache/") + relative, bytes));
}

// Every card of the panel, top to bottom.
inline QList<SuggestCard *> card_widgets(const ReviewLangWidget &v)
{
    QList<SuggestCard *> out;
    for (int i = 0; i < v.suggestPanel->vBoxLayout->count(); ++i)
        out << qobject_cast<SuggestCard *>(v.suggestPanel->vBoxLayout->itemAt(i)->widget());
    return out;
}

// Every card of the panel as "author|trans|ori", top to bottom.
inline QStringList cards(const ReviewLangWidget &v)
{
    QStringList out;
    for (SuggestCard *c : card_widgets(v))
        out << c->authorLabel->text() + u'|' + c->transLabel->fullText() + u'|' + c->oriLabel->fullText();
    return out;
}

// A window holding only the view, shown and active, for key presses.
struct Shown
{
    QWidget window;
    ReviewLangWidget *view;

    explicit Shown(qm::lang::RowListPtr rows, int width = 1200)
    {
        auto *l = new QVBoxLayout(&window);
        view = new ReviewLangWidget(std::move(rows), viewstest::matcher());
        l->addWidget(view);
        window.resize(width, 900);
        window.show();
        QApplication::setActiveWindow(&window);
    }
};

} // namespace workbench_test
