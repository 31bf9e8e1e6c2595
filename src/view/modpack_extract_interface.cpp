#include "view/modpack_extract_interface.h"

ModpackExtractInterface::ModpackExtractInterface(QWidget *parent) : qm::kit::ScrollArea(parent) {}

void ModpackExtractInterface::stop_and_wait()
{
    workers.stop_and_wait();
}
