// Timing a call: the translator's per-text operation is wrapped so the worker can estimate the
// time left from the seconds each text took.
#pragma once

#include <charconv>
#include <chrono>
#include <utility>

namespace qm::util {

// Seconds rounded to two decimal places: the decimal nearest to the exact binary value, an
// exact tie going to the even digit (0.125 gives 0.12). Scaling by 100 first would round the
// product instead and turn such ties, and values just below them, upwards.
inline double round_seconds(double seconds)
{
    char buf[400];
    const auto printed = std::to_chars(buf, buf + sizeof buf, seconds, std::chars_format::fixed, 2);
    if (printed.ec != std::errc())
        return seconds;
    double rounded = seconds;
    std::from_chars(buf, printed.ptr, rounded);
    return rounded;
}

// Wraps `function`: the wrapper takes the same arguments and returns the pair (the function's
// result, the elapsed seconds on the steady clock rounded to two places). A failure of the
// function passes through unchanged and no time is returned.
// The clock is a parameter only so tests can supply one that does not need real waiting.
template<class Clock = std::chrono::steady_clock, class F>
auto func_timer(F function)
{
    return [function = std::move(function)](auto &&...args) {
        const auto start = Clock::now();
        auto result = function(std::forward<decltype(args)>(args)...);
        const std::chrono::duration<double> elapsed = Clock::now() - start;
        return std::make_pair(std::move(result), round_seconds(elapsed.count()));
    };
}

} // namespace qm::util
