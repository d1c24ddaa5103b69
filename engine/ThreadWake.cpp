// The wake-up's event descriptor (eventfd: a counter the kernel keeps).
#include "ThreadWake.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace reversi {

ThreadWake::ThreadWake() : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

ThreadWake::~ThreadWake() {
    if (fd_ >= 0) ::close(fd_);
}

void ThreadWake::Wake() const {
    // Plain write and read (not eventfd_write/eventfd_read): the race checker
    // orders a write before the read that takes it.
    if (fd_ < 0) return;
    const std::uint64_t one = 1;
    // Fails only when 2^64 - 2 wakes are untaken; the owner is woken anyway.
    [[maybe_unused]] const ssize_t written = ::write(fd_, &one, sizeof one);
}

bool ThreadWake::Take() const {
    std::uint64_t count = 0;
    return fd_ >= 0 && ::read(fd_, &count, sizeof count) == static_cast<ssize_t>(sizeof count) &&
           count > 0;
}

}  // namespace reversi
