// The work page (the translator's workbench); its contents come with the page's own work.
#pragma once

#include "kit/widgets/scroll_area.h"
#include "common/util/worker_set.h"

class WorkInterface : public qm::kit::ScrollArea
{
    Q_OBJECT
public:
    explicit WorkInterface(QWidget *parent = nullptr);

    // Asks every worker of the page that still runs to stop and waits for its thread;
    // the main window calls it before the program ends.
    void stop_and_wait();

    // Every worker the page starts is added here.
    WorkerSet workers;
};
