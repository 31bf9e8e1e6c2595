/*
 * Checks that a wrapped callable still gives back its value or throws its own error, and that the
 * time taken comes along in seconds rounded to two places. The stepping clock goes in as a
 * template argument, so the measured time follows from the number of clock readings alone; with
 * the default clock only a lower bound can be checked. The rounding function is then tested by
 * itself against a table.
 */
#include "common/error.h"
#include "common/util/func_timer.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// A clock that moves 1.234 s at every reading after the first, so no test waits for real.
struct SteppingClock
{
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<SteppingClock>;
    static constexpr bool is_steady = true;
    static inline rep ticks = 0;
    static time_point now()
    {
        const time_point t{duration(ticks)};
        // The count is static and never reset, so only the distance between two readings means
        // anything, not their values.
        ticks += 1'234'000'000;
        return t;
    }
};

} // namespace

TEST(FuncTimer, ReturnsTheResultAndTheRoundedSeconds)
{
    auto timed = qm::util::func_timer<SteppingClock>([](const std::string &text, int n) { return text + std::to_string(n); });
    const auto [result, seconds] = timed(std::string("t"), 5);
    EXPECT_EQ(result, "t5");
    // Two readings lie 1.234 s apart, which rounds to 1.23; one more reading in between would give
    // 2.468 and so 2.47.
    EXPECT_DOUBLE_EQ(seconds, 1.23);

    auto real = qm::util::func_timer([] { return 7; });
    const auto [value, elapsed] = real();
    EXPECT_EQ(value, 7);
    EXPECT_GE(elapsed, 0.0);
}

TEST(FuncTimer, FailuresPassThrough)
{
    auto failing = qm::util::func_timer([]() -> int { throw qm::Error(QStringLiteral("超时")); });
    try {
        failing();
        FAIL();
    } catch (const qm::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("超时"));
    }
}

TEST(FuncTimer, RoundsToTwoPlaces)
{
    // 0.125 and 0.375 are exact ties (to the even digit); 1.005 and 2.675 lie just below a tie.
    const std::pair<double, double> cases[] = {{1.234, 1.23}, {1.236, 1.24}, {0.004, 0.0}, {20.0, 20.0},
                                               {0.995, 0.99}, {0.125, 0.12}, {0.375, 0.38}, {1.005, 1.0},
                                               {2.675, 2.67}, {0.0, 0.0}, {12345.678, 12345.68}};
    for (const auto &[in, out] : cases)
        EXPECT_DOUBLE_EQ(qm::util::round_seconds(in), out) << in;
}
