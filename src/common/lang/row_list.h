// The bilingual rows of one document, shared by the browse view, the review view and the
// translation worker: every holder has the same RowList object, and every access goes through
// its lock, so a row is never seen half-written.
#pragma once

#include <QString>
#include <QVector>

#include <memory>
#include <mutex>

namespace qm::lang {

// Positions of a row, in the order the row has always had.
enum class Column { Key = 0, Source = 1, Translation = 2, MachineTranslation = 3 };

struct Row
{
    QString key;
    QString source;
    QString translation;
    QString machine_translation;

    const QString &at(Column c) const;
    bool operator==(const Row &other) const = default;
};

class RowList
{
public:
    RowList() = default;
    explicit RowList(QVector<Row> rows);
    RowList(const RowList &) = delete;
    RowList &operator=(const RowList &) = delete;

    qsizetype size() const;
    // Copies out; indices outside the list throw qm::Error.
    Row row(qsizetype index) const;
    QString value(qsizetype index, Column column) const;

    // The translator's edit of position 2.
    void set_translation(qsizetype index, const QString &translation);
    // Position 3 alone: an error text of the service, which must leave the translation as it is.
    void set_machine_translation(qsizetype index, const QString &machine);
    // A machine translation result: positions 2 and 3 take the same text in one step.
    void set_machine_result(qsizetype index, const QString &result);
    // Both translation columns at once (migration from old files sets them apart).
    void set_translations(qsizetype index, const QString &translation, const QString &machine);

    // A consistent copy of every row, taken under the lock (the progress cache is written from it).
    QVector<Row> snapshot() const;

private:
    void check(qsizetype index) const;

    // std::mutex rather than QMutex: the thread sanitizer sees through it.
    mutable std::mutex m_mutex;
    QVector<Row> m_rows;
};

using RowListPtr = std::shared_ptr<RowList>;

} // namespace qm::lang
