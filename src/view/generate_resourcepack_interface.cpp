/*
 * Builds a bare scroll area whose one task is stopping its workers.
 */
#include "view/generate_resourcepack_interface.h"

GenerateResourcepackInterface::GenerateResourcepackInterface(QWidget *parent) : qm::kit::ScrollArea(parent) {}

void GenerateResourcepackInterface::stop_and_wait()
{
    workers.stop_and_wait();
}
