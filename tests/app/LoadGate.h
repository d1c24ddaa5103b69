// A gate for the picture loader's worker (the window's load hook): the load
// waits in it until the test releases it, at most 30 s, so that a test that
// never releases it fails instead of hanging.
#pragma once

#include <atomic>
#include <chrono>
#include <thread>

#include <QThread>

namespace reversi::test {

class LoadGate {
public:
    void Hold() {
        thread_ = QThread::currentThread();
        entered_ = true;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!released_ && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        timedOut_ = !released_;
    }
    void Release() { released_ = true; }
    bool Entered() const { return entered_; }
    bool TimedOut() const { return timedOut_; }
    QThread* Thread() const { return thread_; }

private:
    std::atomic<bool> entered_{false};
    std::atomic<bool> released_{false};
    std::atomic<bool> timedOut_{false};
    std::atomic<QThread*> thread_{nullptr};
};

}  // namespace reversi::test
