// The animation thread's loop.
#include "IntroThread.h"

namespace reversi::intro {

namespace {
// Called in the member initialiser list, so first_ holds the view after one step. thread_ is
// declared last, so this runs before the thread exists and needs no lock.
IntroView AfterFirstStep(IntroMotion& motion) {
    motion.Step();
    return motion.View();
}
}  // namespace

IntroThread::IntroThread(int scrollPeriod, std::uint32_t seed)
    : motion_(scrollPeriod, seed), first_(AfterFirstStep(motion_)), thread_([this] { Run(); }) {}

IntroThread::~IntroThread() { Stop(); }

IntroView IntroThread::Snapshot() const {
    std::lock_guard lock(mutex_);
    return motion_.View();
}

void IntroThread::Stop() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

// The loop holds the mutex except while waiting. Each wait ends early once stop_ is set, and
// otherwise times out after Period and steps under the lock, so Snapshot only ever sees whole
// steps.
void IntroThread::Run() {
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, Period, [this] { return stop_; })) motion_.Step();
}

}  // namespace reversi::intro
