/*
 * Shows one row of the list at a time for editing, with suggestion cards for its source below.
 * current_index picks the row: the buttons, shortcuts and jump box change it and call update_data,
 * which refills the edits, counters and cards. Typing travels the other way, through
 * handleTextChanged into the list, and m_showing marks the stretches where the code itself fills
 * the edits. Suggestions come from the cache pool, the row's machine translation and the glossary.
 * A large cache is read on a second thread, which hands its result over under m_readMutex.
 */
#include "view/work/review_lang_widget.h"

#include "view/work/bar_host.h"

#include "common/config/config.h"
#include "common/text/entry_number.h"
#include "common/text/strings.h"
#include "kit/icons/icon.h"
#include "kit/widgets/button.h"
#include "kit/widgets/expand_layout.h"
#include "kit/widgets/info_bar.h"
#include "kit/widgets/line_edit.h"
#include "view/work/link_card.h"
#include "view/work/mc_color_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QSet>
#include <QShortcut>
#include <QSpacerItem>

using qm::lang::Column;

namespace {

// Reads the setting anew on each call. A value other than "0" or "1", an empty one included, gets
// the last name.
QString machine_author()
{
    const QString api = qm::cfg().get(qm::cfg().translateApi).toString();
    if (api == QLatin1String("0"))
        return QStringLiteral("百度翻译");
    if (api == QLatin1String("1"))
        return QStringLiteral("离线翻译");
    return QStringLiteral("ChatGPT");
}

} // namespace

// Starts with an empty cache pool and shows the current row at once. The cache files are read and
// the total characters counted in update_table, not here.
ReviewLangWidget::ReviewLangWidget(qm::lang::RowListPtr rows, const qm::glossary::ACA &aca, QWidget *parent)
    : qm::kit::ScrollArea(parent),
      data_array(std::move(rows)),
      all_cache_dic(std::make_shared<qm::suggest::CachePool>()),
      aca(aca),
      scrollWidget(new QWidget),
      expandLayout(new qm::kit::ExpandLayout(scrollWidget))
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setViewportMargins(0, 0, 0, 0);
    scrollWidget->setStyleSheet(QStringLiteral("background-color: transparent"));
    setWidget(scrollWidget);
    setWidgetResizable(true);

    label_key = new QLabel(tr("键值"), scrollWidget);
    label_key->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: bold"));
    label_key->setFixedHeight(18);
    label_key->setTextFormat(Qt::PlainText);
    label_ori = new QLabel(tr("原文"), scrollWidget);
    label_ori->setFixedHeight(15);
    text_edit_ori = new McColorEdit(scrollWidget);
    text_edit_ori->setReadOnly(true);
    text_edit_ori->setFixedHeight(100);
    label_trans = new QLabel(tr("译文"), scrollWidget);
    label_trans->setFixedHeight(15);
    text_edit_trans = new McColorEdit(scrollWidget);
    text_edit_trans->setFixedHeight(100);

    buttonRow = new QWidget(scrollWidget);
    buttonRow->setFixedHeight(40);
    buttonLayout = new QHBoxLayout(buttonRow);
    buttonLayout->setSpacing(0);
    // The row is 40 high, as are its buttons and the jump box: vertical margins would cut them.
    {
        const QMargins m = buttonLayout->contentsMargins();
        buttonLayout->setContentsMargins(m.left(), 0, m.right(), 0);
    }
    prevButton = new qm::kit::PushButton(QStringLiteral("<"), buttonRow);
    prevButton->setFixedHeight(40);
    index_label = new QLabel(buttonRow);
    index_label->setFixedHeight(40);
    nextButton = new qm::kit::PushButton(QStringLiteral(">"), buttonRow);
    nextButton->setFixedHeight(40);
    label_jump = new QLabel(tr("跳转到"), buttonRow);
    label_jump->setFixedHeight(40);
    jump_index_edit = new qm::kit::LineEdit(buttonRow);
    jump_index_edit->setFixedSize(65, 40);
    current_edit_info = new QLabel(QStringLiteral("此节字符：0     总字符：0"), buttonRow);
    current_edit_info->setStyleSheet(QStringLiteral("margin-left:20px"));
    current_edit_info->setFixedHeight(40);
    current_trans_info = new QLabel(buttonRow);
    current_trans_info->setFixedHeight(40);
    current_trans_info->setTextFormat(Qt::PlainText);
    buttonLayout->addWidget(prevButton);
    buttonLayout->addWidget(index_label);
    buttonLayout->addWidget(nextButton);
    buttonLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    buttonLayout->addWidget(label_jump);
    buttonLayout->addWidget(jump_index_edit);
    buttonLayout->addWidget(current_edit_info);
    buttonLayout->addStretch(1);
    buttonLayout->addWidget(current_trans_info);

    suggestPanel = new SuggestCardWidget(scrollWidget);

    expandLayout->setSpacing(28);
    expandLayout->setContentsMargins(36, 10, 36, 0);
    for (QWidget *w : {static_cast<QWidget *>(label_key), static_cast<QWidget *>(label_ori),
                       static_cast<QWidget *>(text_edit_ori), static_cast<QWidget *>(label_trans),
                       static_cast<QWidget *>(text_edit_trans), buttonRow, static_cast<QWidget *>(suggestPanel)})
        expandLayout->addWidget(w);

    connect(prevButton, &QPushButton::clicked, this, &ReviewLangWidget::prev_data);
    connect(nextButton, &QPushButton::clicked, this, &ReviewLangWidget::next_data);
    connect(jump_index_edit, &QLineEdit::returnPressed, this, &ReviewLangWidget::jump_to);
    focusShortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+Return")), this);
    connect(focusShortcut, &QShortcut::activated, this, [this] { text_edit_trans->setFocus(); });
    unfocusShortcut = new QShortcut(QKeySequence(QStringLiteral("Esc")), this);
    connect(unfocusShortcut, &QShortcut::activated, this, [this] { text_edit_trans->clearFocus(); });
    prevShortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+A")), this);
    connect(prevShortcut, &QShortcut::activated, this, &ReviewLangWidget::prev_data);
    nextShortcut = new QShortcut(QKeySequence(QStringLiteral("Ctrl+D")), this);
    connect(nextShortcut, &QShortcut::activated, this, &ReviewLangWidget::next_data);
    connect(text_edit_trans, &QTextEdit::textChanged, this, &ReviewLangWidget::handleTextChanged);
    connect(suggestPanel, &SuggestCardWidget::clickSignal, this, &ReviewLangWidget::copy_text);
    // The signal is emitted on the reader thread while the slot works on widgets, so the call has
    // to be queued to this object's thread.
    connect(this, &ReviewLangWidget::cachePoolRead, this, &ReviewLangWidget::take_read_pool, Qt::QueuedConnection);
    // Lets eventFilter see the row's size and layout changes, which decide whether the counters
    // fit on one line.
    buttonRow->installEventFilter(this);

    update_data();
}

// The reader uses this object's mutex, pool and signal, so it must end before they go. Destroying
// a std::thread that is still joinable would also terminate the program. Closing during a large
// read waits for that read.
ReviewLangWidget::~ReviewLangWidget()
{
    if (m_reader.joinable())
        m_reader.join();
}

// The guard for a null list, for the index -1 that prev_data and next_data set on an empty list,
// and for an index past the end of a list that has become shorter.
bool ReviewLangWidget::has_row() const
{
    return data_array && current_index >= 0 && current_index < data_array->size();
}

void ReviewLangWidget::update_table(qm::lang::RowListPtr rows)
{
    data_array = std::move(rows);
    current_index = 0;
    str_count_all = 0;
    // May emit cacheTableReady before it returns. A listener then meets the new list with index 0
    // and a total of 0, not the old list's total.
    get_all_cache_dic();
    qsizetype total = 0;
    if (data_array) {
        const qm::lang::RowSnapshot snap = data_array->snapshot();
        for (const qm::lang::Row &r : snap)
            total += qm::text::code_point_length(r.source);
    }
    str_count_all = total;
    update_data();
}

void ReviewLangWidget::update_data()
{
    const qsizetype count = data_array ? data_array->size() : 0;
    jump_index_edit->setText(QString::number(current_index + 1));
    index_label->setText(QStringLiteral("%1/%2").arg(current_index + 1).arg(count));
    if (has_row()) {
        const qm::lang::Row row = data_array->row(current_index);
        label_key->setText(row.key);
        // Filling the edit emits textChanged, which must not pass for typing. A stored "a\r\nb"
        // reads back from the edit as "a\nb", so without the flag merely showing a row could
        // rewrite it.
        m_showing = true;
        text_edit_ori->setText(row.source);
        text_edit_trans->setText(row.translation);
        m_showing = false;
        m_countHere = qm::text::code_point_length(row.source);
        fit_counts();
        emit dataUpdated(row.source);
    }
    update_suggest_card();
}

// Picks the one-line or two-line form of the counters by the width of the row.
void ReviewLangWidget::fit_counts()
{
    const QString line = QStringLiteral("此节字符：%1     总字符：%2").arg(m_countHere).arg(str_count_all);
    // Until the row is laid out its width says nothing: one line.
    bool fits = !buttonRow->testAttribute(Qt::WA_Resized);
    if (!fits) {
        // The row's least width with the counters in one line.
        const QMargins lm = current_edit_info->contentsMargins();
        const int oneLine = lm.left() + lm.right() + current_edit_info->fontMetrics().horizontalAdvance(line) + 2;
        // Takes the label's present share out of the row's minimum and puts the one-line width in,
        // so the answer doesn't hang on which form is showing. With a minimum of 700, a label of
        // 120 and a line of 210, need is 790: a row of 800 takes one line, a row of 780 takes two.
        const int need = buttonLayout->minimumSize().width() - current_edit_info->minimumSizeHint().width() + oneLine;
        fits = need <= buttonRow->width();
    }
    // A narrow row shows the two counters one above the other, so that no text of the row
    // runs into another.
    const QString text = fits ? line : QStringLiteral("此节字符：%1\n总字符：%2").arg(m_countHere).arg(str_count_all);
    // A changed text makes the layout post a LayoutRequest, which comes back here through
    // eventFilter. Leaving an equal text alone ends that round.
    if (current_edit_info->text() != text)
        current_edit_info->setText(text);
}

bool ReviewLangWidget::eventFilter(QObject *watched, QEvent *e)
{
    // The row is resized, or one of its labels (the progress the page writes) changed size.
    if (watched == buttonRow && (e->type() == QEvent::Resize || e->type() == QEvent::LayoutRequest))
        fit_counts();
    // The event is only observed: the base class decides its fate, so the row still gets it.
    return qm::kit::ScrollArea::eventFilter(watched, e);
}

void ReviewLangWidget::prev_data()
{
    const qsizetype count = data_array ? data_array->size() : 0;
    // Adding count keeps the left side from going negative, as % keeps the sign in C++: from index
    // 0 of 5 rows, (0 - 1 + 5) % 5 gives 4, the last row. An empty list takes -1 instead, which
    // avoids dividing by zero and makes has_row false.
    current_index = count == 0 ? -1 : (current_index - 1 + count) % count;
    update_data();
}

void ReviewLangWidget::next_data()
{
    const qsizetype count = data_array ? data_array->size() : 0;
    // Wraps from the last row to the first: (4 + 1) % 5 is 0. From the -1 an empty list leaves
    // behind, it lands on row 0 once there are rows.
    current_index = count == 0 ? -1 : (current_index + 1) % count;
    update_data();
}

// Also called by the pivot after it has filled the box. Text that yields no position leaves the
// row and the box as they are.
void ReviewLangWidget::jump_to()
{
    const auto at = qm::text::entry_position(jump_index_edit->text(), data_array ? data_array->size() : 0);
    if (!at)
        return;
    current_index = *at;
    update_data();
}

void ReviewLangWidget::handleTextChanged()
{
    if (m_showing || !has_row())
        return;
    // The edit also reports changes that leave its characters as they were (its rendering
    // marks lines dirty): only a real edit is written, so that a value stored into the row
    // meanwhile is never overwritten by the same old text.
    const QString now = text_edit_trans->text();
    if (now == data_array->value(current_index, Column::Translation))
        return;
    data_array->set_translation(current_index, now);
}

// For a translation changed in the list from elsewhere. Other rows need nothing, since update_data
// reads them afresh when they are shown. An equal text returns early because setText would clear
// the undo history and move the cursor.
void ReviewLangWidget::refresh_row(qsizetype row)
{
    if (row != current_index || !has_row())
        return;
    const QString stored = data_array->value(row, Column::Translation);
    if (stored == text_edit_trans->text())
        return;
    const int at = text_edit_trans->textCursor().position();
    m_showing = true;
    text_edit_trans->setText(stored);
    QTextCursor c = text_edit_trans->textCursor();
    // setText has put the cursor at the start. The old place is limited to the new length, because
    // setPosition refuses a position beyond the end: from 12, with a stored text of 5 characters,
    // it goes to 5.
    c.setPosition(qMin(at, int(stored.size())));
    text_edit_trans->setTextCursor(c);
    m_showing = false;
}

// A click on a card fills the clipboard and leaves the translation edit alone.
void ReviewLangWidget::copy_text(const QString &text)
{
    QApplication::clipboard()->setText(text);
    qm::kit::InfoBar::success(tr("已复制到剪切板"), QString(), Qt::Horizontal, true, 1500,
                              qm::kit::InfoBarPosition::TopRight, qm::view::bar_host(this));
}

// Rebuilds the panel from nothing, in a fixed order: cache, machine translation, glossary. It runs
// on each change of row and again when a background read delivers its pool.
void ReviewLangWidget::update_suggest_card()
{
    suggestPanel->removeAllCard();
    if (!has_row())
        return;
    const qm::lang::Row row = data_array->row(current_index);
    const QString &source = row.source;
    // A card that would look like one already on the panel is left out.
    QSet<QString> shown;
    const auto add = [&](const qm::kit::IconSource &icon, const QString &trans, const QString &ori, const QString &author) {
        // The zero characters keep the parts apart: without them "ab" + "c" and "a" + "bc" would
        // give the same key. The author is part of the key, so the same translation from two
        // sources gets two cards.
        const QString key = author + QChar(0) + trans + QChar(0) + ori;
        if (shown.contains(key))
            return;
        shown.insert(key);
        suggestPanel->addCard(icon, trans, ori, author);
    };
    // The pool offers only string translations: a number kept as its text is none.
    for (const QString &trans : all_cache_dic->translations_for(source))
        add(qm::kit::Icon::Pin, trans, source, tr("进度缓存"));
    if (!row.machine_translation.isEmpty())
        add(qm::kit::Icon::Globe, row.machine_translation, source, machine_author());
    // A term with several renderings makes one card: "a" and "b" show as "a|b", and a click copies
    // that joined text. Its second line is the matched term, not the whole source.
    for (const qm::glossary::Hit &hit : aca.find(source))
        add(qm::kit::Icon::Help, hit.renderings.join(QLatin1Char('|')), hit.key, tr("术语库"));
}

// Up to READ_ASIDE_BYTES the files are read right here and the new pool is in place on return. The
// cards aren't rebuilt on that path; update_table does it through update_data. Above the limit the
// function returns with an empty pool, and take_read_pool finishes the work.
void ReviewLangWidget::get_all_cache_dic()
{
    using qm::suggest::CachePool;
    const QString work = qm::cfg().get(qm::cfg().workFolder).toString();
    const QStringList files = qm::suggest::cache_files(qm::suggest::cache_folder_of(work));
    // Raised for direct reads too, so a background read still under way becomes outdated either
    // way. If read 1 is running when a refresh takes number 2, the pool tagged 1 is dropped on
    // arrival.
    const quint64 generation = ++m_generation;
    if (qm::suggest::total_size(files) <= READ_ASIDE_BYTES) {
        all_cache_dic = std::make_shared<const CachePool>(CachePool::read_files(files));
        emit cacheTableReady();
        return;
    }
    // Until the new table is in, no cache card: an older table may be another folder's.
    all_cache_dic = std::make_shared<const CachePool>();
    // Assigning to a std::thread that is still joinable terminates the program, so the earlier
    // read is waited for first, even though its result will be dropped.
    if (m_reader.joinable())
        m_reader.join();
    // The file list and the number are captured by value because this function returns while the
    // thread runs. The bare this stays valid because the destructor joins the thread.
    m_reader = std::thread([this, files, generation] {
        // Read before the lock is taken, so take_read_pool never waits for file access, just for
        // the two assignments.
        auto pool = std::make_shared<const CachePool>(CachePool::read_files(files));
        {
            const std::lock_guard<std::mutex> lock(m_readMutex);
            m_readPool = std::move(pool);
            m_readGeneration = generation;
        }
        emit cachePoolRead();
    });
}

void ReviewLangWidget::take_read_pool()
{
    qm::suggest::CachePoolPtr pool;
    quint64 generation = 0;
    {
        const std::lock_guard<std::mutex> lock(m_readMutex);
        // Moving out leaves m_readPool null. If two reads finish before the first queued call
        // runs, that call takes the newer pool and the second finds nothing and returns.
        pool = std::move(m_readPool);
        generation = m_readGeneration;
    }
    // A later refresh has started another read: this table is out of date.
    if (!pool || generation != m_generation)
        return;
    all_cache_dic = std::move(pool);
    update_suggest_card();
    emit cacheTableReady();
}
