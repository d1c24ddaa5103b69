// A wake-up from a worker thread to the thread that owns this object: the
// worker writes to an event descriptor that the owner's event loop watches.
//
// The worker touches nothing but the descriptor, so a race checker sees the
// whole hand-over (the write and the read that takes it), also where the
// event loop's own locks are hidden from it. Wakes that come before the owner
// takes them fold into one: the owner looks at what has changed (under its
// own lock or atomics), not at how many wakes came.
#pragma once

namespace reversi {

class ThreadWake {
public:
    ThreadWake();
    ~ThreadWake();
    ThreadWake(const ThreadWake&) = delete;
    ThreadWake& operator=(const ThreadWake&) = delete;

    // The descriptor to watch for reading (a QSocketNotifier's); -1 when the
    // system gave none.
    int Descriptor() const { return fd_; }
    // Any thread: wakes the watcher of Descriptor().
    void Wake() const;
    // The owner, once woken: takes every wake so far; true when there was one.
    bool Take() const;

private:
    int fd_ = -1;
};

}  // namespace reversi
