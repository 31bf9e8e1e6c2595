// The worker threads a page has started, so that the page can stop them all and wait for
// them before the program ends. A page adds each worker with the way to ask it to stop
// (workers stop cooperatively: the request returns at once, the thread ends by itself).
#pragma once

#include <QPointer>
#include <QThread>

#include <functional>
#include <vector>

class WorkerSet
{
public:
    void add(QThread *worker, std::function<void()> requestStop);
    // Asks every running worker to stop, then waits for each thread to end.
    void stop_and_wait();

private:
    struct Entry
    {
        QPointer<QThread> thread;
        std::function<void()> requestStop;
    };
    std::vector<Entry> m_entries;
};
