#include "common/lang/row_list.h"

#include "common/error.h"

namespace qm::lang {

const QString &Row::at(Column c) const
{
    switch (c) {
    case Column::Key: return key;
    case Column::Source: return source;
    case Column::Translation: return translation;
    case Column::MachineTranslation: break;
    }
    return machine_translation;
}

RowList::RowList(QVector<Row> rows) : m_rows(std::move(rows)) {}

void RowList::check(qsizetype index) const
{
    if (index < 0 || index >= m_rows.size())
        throw qm::Error(QStringLiteral("行号 %1 超出范围（共 %2 行）").arg(index).arg(m_rows.size()));
}

qsizetype RowList::size() const
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_rows.size();
}

Row RowList::row(qsizetype index) const
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    check(index);
    return m_rows.at(index);
}

QString RowList::value(qsizetype index, Column column) const
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    check(index);
    return m_rows.at(index).at(column);
}

void RowList::set_translation(qsizetype index, const QString &translation)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    check(index);
    m_rows[index].translation = translation;
}

void RowList::set_machine_translation(qsizetype index, const QString &machine)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    check(index);
    m_rows[index].machine_translation = machine;
}

void RowList::set_machine_result(qsizetype index, const QString &result)
{
    set_translations(index, result, result);
}

void RowList::set_translations(qsizetype index, const QString &translation, const QString &machine)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    check(index);
    Row &row = m_rows[index];
    row.translation = translation;
    row.machine_translation = machine;
}

QVector<Row> RowList::snapshot() const
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_rows;
}

} // namespace qm::lang
