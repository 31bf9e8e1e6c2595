// A small pool of threads for splitting one large matrix product into column blocks. The
// product with a single row (one decoding step) is bound by memory bandwidth, which one core
// cannot saturate, and Eigen only parallelises products of many rows.
#pragma once

#include <functional>

namespace qm::translate::local {

class WorkerPool
{
public:
    // The process-wide pool, started on first use.
    static WorkerPool &shared();

    // Runs fn(0) … fn(tasks - 1), spread over the pool and the calling thread, and returns
    // when all are done. `fn` must not throw. Safe to call from several threads at once.
    void run(int tasks, const std::function<void(int)> &fn);

    int threads() const;

    ~WorkerPool();
    WorkerPool(const WorkerPool &) = delete;
    WorkerPool &operator=(const WorkerPool &) = delete;

private:
    explicit WorkerPool(int workers);
    struct Impl;
    Impl *d;
};

} // namespace qm::translate::local
