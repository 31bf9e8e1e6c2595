// A point in time by which a translation call must be done. A C++ call cannot be killed,
// so every back end checks the deadline itself (web requests abort, the local model checks
// it at every step) and the caller turns an expired deadline into its time-out failure.
#pragma once

#include "common/error.h"

#include <chrono>

namespace qm::translate {

class Deadline
{
public:
    using Clock = std::chrono::steady_clock;

    static Deadline never() { return Deadline(Clock::time_point::max()); }
    static Deadline after(std::chrono::milliseconds span) { return Deadline(Clock::now() + span); }

    bool expired() const { return m_end != Clock::time_point::max() && Clock::now() >= m_end; }
    bool unlimited() const { return m_end == Clock::time_point::max(); }
    // Milliseconds left, at least 0; a large number for a deadline that never comes.
    long long remaining_ms() const
    {
        if (unlimited())
            return std::chrono::milliseconds::max().count() / 2;
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(m_end - Clock::now()).count();
        return left > 0 ? left : 0;
    }
    Clock::time_point end() const { return m_end; }

private:
    explicit Deadline(Clock::time_point end) : m_end(end) {}
    Clock::time_point m_end;
};

// A translation call that did not finish by its deadline.
class TimeoutError : public qm::Error
{
public:
    using qm::Error::Error;
};

} // namespace qm::translate
