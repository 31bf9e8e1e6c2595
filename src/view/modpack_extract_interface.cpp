/*
 * Builds a scroll area styled like the settings page, which can stop its workers on request.
 */
#include "view/modpack_extract_interface.h"

#include "common/style_sheet.h"

ModpackExtractInterface::ModpackExtractInterface(QWidget *parent) : qm::kit::ScrollArea(parent)
{
    qm::StyleSheet::SETTING_INTERFACE.apply(this);
}

void ModpackExtractInterface::stop_and_wait()
{
    workers.stop_and_wait();
}
