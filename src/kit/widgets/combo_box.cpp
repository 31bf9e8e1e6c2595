#include "kit/widgets/combo_box.h"

#include "kit/style/style_sheet.h"

#include <QAbstractItemView>
#include <QStyledItemDelegate>

namespace qm::kit {

ComboBox::ComboBox(QWidget *parent) : QComboBox(parent)
{
    StyleManager::ensureInstalled();
    setCursor(Qt::PointingHandCursor);
    // A styled delegate lets the sheet give the popup's rows their height and hover colour.
    setItemDelegate(new QStyledItemDelegate(this));
    setFixedHeight(33);
}

} // namespace qm::kit
