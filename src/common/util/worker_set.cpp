#include "common/util/worker_set.h"

#include <algorithm>

void WorkerSet::add(QThread *worker, std::function<void()> requestStop)
{
    // Workers that have been deleted meanwhile need no stop; drop them as we go.
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const Entry &e) { return e.thread.isNull(); }),
                    m_entries.end());
    m_entries.push_back({worker, std::move(requestStop)});
}

void WorkerSet::stop_and_wait()
{
    // All are asked first, so that they wind down side by side.
    for (auto &e : m_entries)
        if (e.thread && e.thread->isRunning() && e.requestStop)
            e.requestStop();
    for (auto &e : m_entries)
        if (e.thread)
            e.thread->wait();
}
