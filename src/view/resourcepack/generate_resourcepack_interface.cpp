#include "view/resourcepack/generate_resourcepack_interface.h"

#include "app/style_sheet.h"

GenerateResourcepackInterface::GenerateResourcepackInterface(QWidget *parent) : qm::kit::ScrollArea(parent)
{
    qm::StyleSheet::SETTING_INTERFACE.apply(this);
}

void GenerateResourcepackInterface::stop_and_wait()
{
    workers.stop_and_wait();
}
