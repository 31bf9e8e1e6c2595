// One bilingual row of a language document.
#pragma once

#include <QString>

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

} // namespace qm::lang
