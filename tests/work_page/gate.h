// A gate for scripted translation calls: a call can wait at it until the test opens it, and the
// test can wait until a call has reached it.
#pragma once

#include <QTest>

#include <condition_variable>
#include <mutex>

namespace workpage_test {

class Gate
{
public:
    // From the worker's thread: note that `call` has arrived, then wait until opened.
    void pass(int call)
    {
        std::unique_lock lock(m_mutex);
        m_reached = std::max(m_reached, call);
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_open; });
    }
    void open()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    // From the GUI thread, handling events meanwhile.
    bool waitUntilReached(int call, int ms = 10000)
    {
        return QTest::qWaitFor(
            [&] {
                std::lock_guard lock(m_mutex);
                return m_reached >= call;
            },
            ms);
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_reached = 0;
    bool m_open = false;
};

} // namespace workpage_test
