#include "resource/register_resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares a function at global scope, so it may not sit inside a namespace.
static void initResourceTree()
{
    Q_INIT_RESOURCE(resource);
}

void qm::register_resources()
{
    initResourceTree();
}
