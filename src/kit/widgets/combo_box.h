// The kit's combo box: a QComboBox in the kit's look whose items may carry a user value.
#pragma once

#include <QComboBox>

namespace qm::kit {

class ComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ComboBox(QWidget *parent = nullptr);
};

} // namespace qm::kit
