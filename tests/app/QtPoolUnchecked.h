// Under ThreadSanitizer: Qt's global thread pool runs Qt's own picture work
// (converting and scaling images while widgets paint), handed over under
// Qt's locks, which the tool cannot see (Qt is not built for it).
#pragma once

#if defined(__SANITIZE_THREAD__)
#include <latch>
#include <memory>

#include <QThreadPool>

extern "C" void __tsan_ignore_thread_begin();
extern "C" void __tsan_ignore_thread_end();
#endif

namespace reversi::test {

#if defined(__SANITIZE_THREAD__)
namespace detail {
// The tool does not check the thread that makes one, until the thread ends:
// the destructor runs with the thread's other thread_local objects, before
// the tool takes its leave of the thread (it wants no ignore left then).
struct UncheckedUntilExit {
    UncheckedUntilExit() { __tsan_ignore_thread_begin(); }
    ~UncheckedUntilExit() { __tsan_ignore_thread_end(); }
    UncheckedUntilExit(const UncheckedUntilExit&) = delete;
    UncheckedUntilExit& operator=(const UncheckedUntilExit&) = delete;
};
}  // namespace detail
#endif

// Fills Qt's global pool with all the threads it may have, none of which the
// tool checks, and keeps them for the whole run, so that no pool thread
// comes later checked (to drown the run in reports about Qt's inner
// locking). The program starts nothing on that pool (its threads are its
// own: the search, the timers, the picture loader, the about box), so only
// Qt's own code runs there; every thread of the program stays checked. Call
// once the application exists; does nothing in other builds.
inline void LeaveQtsThreadPoolUnchecked() {
#if defined(__SANITIZE_THREAD__)
    QThreadPool& pool = *QThreadPool::globalInstance();
    pool.setExpiryTimeout(-1);
    const int threads = pool.maxThreadCount();
    // Each task holds its thread until all have started: one task a thread.
    const auto met = std::make_shared<std::latch>(threads + 1);
    for (int i = 0; i < threads; ++i) {
        pool.start([met] {
            thread_local detail::UncheckedUntilExit unchecked;
            met->arrive_and_wait();
        });
    }
    met->arrive_and_wait();
#endif
}

}  // namespace reversi::test
