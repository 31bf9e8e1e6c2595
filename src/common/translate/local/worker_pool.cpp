/*
 * Splits a call into numbered tasks that the calling thread and the pool's workers claim from a
 * shared atomic counter. run() queues a Job, works on it too, waits for tasks still running
 * elsewhere, then takes the job off the queue. The Impl mutex guards the queue and the stop flag
 * and is not held while tasks run.
 */
#include "common/translate/local/worker_pool.h"

#include <QThread>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace qm::translate::local {

namespace {

struct Job
{
    // Points at the caller's function, valid only until run() returns. A worker arriving later
    // draws an index past the last task and never calls it.
    const std::function<void(int)> *fn = nullptr;
    int tasks = 0;
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    std::mutex m;
    std::condition_variable finished;

    // Claims and runs tasks until none is left.
    void work()
    {
        for (int i = next.fetch_add(1); i < tasks; i = next.fetch_add(1)) {
            (*fn)(i);
            if (done.fetch_add(1) + 1 == tasks) {
                // Without the lock the notification could fall between the waiter's check and its
                // sleep, and be lost.
                std::lock_guard<std::mutex> lock(m);
                finished.notify_all();
            }
        }
    }
};

} // namespace

struct WorkerPool::Impl
{
    std::mutex m;
    std::condition_variable wake;
    std::deque<std::shared_ptr<Job>> queue;
    bool stop = false;
    std::vector<std::thread> threads;

    void loop()
    {
        std::unique_lock<std::mutex> lock(m);
        for (;;) {
            wake.wait(lock, [&] { return stop || !queue.empty(); });
            if (stop)
                return;
            // The job stays queued so that other workers can join it; the shared pointer keeps it
            // alive after run() has returned.
            std::shared_ptr<Job> job = queue.front();
            lock.unlock();
            job->work();
            lock.lock();
            // Another thread may have removed the job already, so an unchecked pop could drop
            // someone else's.
            if (!queue.empty() && queue.front() == job)
                queue.pop_front();
        }
    }
};

WorkerPool &WorkerPool::shared()
{
    // Several cores help a memory-bound product; beyond eight they mostly compete.
    static WorkerPool pool(std::clamp(QThread::idealThreadCount(), 1, 8) - 1);
    return pool;
}

WorkerPool::WorkerPool(int workers) : d(new Impl)
{
    for (int i = 0; i < workers; ++i)
        d->threads.emplace_back([this] { d->loop(); });
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard<std::mutex> lock(d->m);
        d->stop = true;
    }
    d->wake.notify_all();
    for (std::thread &t : d->threads)
        t.join();
    delete d;
}

int WorkerPool::threads() const
{
    return int(d->threads.size()) + 1;
}

void WorkerPool::run(int tasks, const std::function<void(int)> &fn)
{
    if (tasks <= 0)
        return;
    if (tasks == 1 || d->threads.empty()) {
        for (int i = 0; i < tasks; ++i)
            fn(i);
        return;
    }
    auto job = std::make_shared<Job>();
    job->fn = &fn;
    job->tasks = tasks;
    {
        std::lock_guard<std::mutex> lock(d->m);
        d->queue.push_back(job);
    }
    d->wake.notify_all();
    job->work();
    {
        std::unique_lock<std::mutex> lock(job->m);
        // The caller may run out of tasks to claim while workers are still inside fn, which must
        // outlive them.
        job->finished.wait(lock, [&] { return job->done.load() == tasks; });
    }
    std::lock_guard<std::mutex> lock(d->m);
    auto it = std::find(d->queue.begin(), d->queue.end(), job);
    if (it != d->queue.end())
        d->queue.erase(it);
}

} // namespace qm::translate::local
