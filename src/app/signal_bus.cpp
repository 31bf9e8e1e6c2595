#include "app/signal_bus.h"

qm::SignalBus &qm::signalBus()
{
    static SignalBus bus;
    return bus;
}
