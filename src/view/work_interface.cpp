/*
 * Builds the page on its scroll area and stops its workers.
 */
#include "view/work_interface.h"

WorkInterface::WorkInterface(QWidget *parent) : qm::kit::ScrollArea(parent) {}

void WorkInterface::stop_and_wait()
{
    workers.stop_and_wait();
}
