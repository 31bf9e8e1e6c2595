#include "view/extract/modpack_extract_interface.h"

#include "app/style_sheet.h"

ModpackExtractInterface::ModpackExtractInterface(QWidget *parent) : qm::kit::ScrollArea(parent)
{
    qm::StyleSheet::SETTING_INTERFACE.apply(this);
}

void ModpackExtractInterface::stop_and_wait()
{
    workers.stop_and_wait();
}
