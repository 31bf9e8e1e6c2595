#include "kit/style/kit_resources.h"

#include <QtGlobal>

#include <mutex>

// Q_INIT_RESOURCE must be expanded outside any namespace.
static void initKitResource()
{
    Q_INIT_RESOURCE(kit);
}

namespace qm::kit {

void ensureResources()
{
    static std::once_flag once;
    std::call_once(once, initKitResource);
}

} // namespace qm::kit
