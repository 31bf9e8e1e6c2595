/*
 * Maps a column to its field by reference, so the result lives only as long as the row.
 */
#include "common/lang/row.h"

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

} // namespace qm::lang
