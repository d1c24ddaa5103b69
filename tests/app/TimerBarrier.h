// The barrier of a check that a thread-driven timer (graphics::TAsyncTimer)
// no longer ticks, instead of a fixed sleep.
#pragma once

#include "AsyncTimer.h"
#include "WaitUntil.h"

namespace reversi::test {

// Starts a fresh thread-driven timer of `intervalMs` and handles events until
// it has ticked `ticks` times; false after `timeoutMs`. Its ticks reach the
// main thread as the checked timer's do, a wake-up through an event
// descriptor each: a tick the checked timer handed over before this call is
// ready when the first of them is, and the event loop handles every ready
// descriptor in one pass, so it has been handled once the second has run;
// and a timer of the same interval still running has had the same time to tick. Use as
// ASSERT_TRUE(FreshTimerTicked(40)) before the check.
inline bool FreshTimerTicked(int intervalMs, int ticks = 3, int timeoutMs = 30000) {
    graphics::TAsyncTimer barrier;
    int seen = 0;
    barrier.SetInterval(intervalMs);
    barrier.SetOnTimer([&](graphics::TAsyncTimer&) { ++seen; });
    barrier.SetEnabled(true);
    return WaitUntil([&] { return seen >= ticks; }, timeoutMs);
}

}  // namespace reversi::test
