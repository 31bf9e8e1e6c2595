#include "view/work/work_interface.h"

#include "app/style_sheet.h"

WorkInterface::WorkInterface(QWidget *parent) : qm::kit::ScrollArea(parent)
{
    qm::StyleSheet::WORK_INTERFACE.apply(this);
}

void WorkInterface::stop_and_wait()
{
    workers.stop_and_wait();
}
