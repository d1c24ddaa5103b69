// A deliberate race that ThreadSanitizer must report with the project's
// suppressions: a worker hands its data to the main thread through a posted
// call only (Qt's event queue orders it under locks the tool cannot see). A
// suppression broad enough to hide the program's own races (any report with
// invokeMethod in a stack, any copy QtCore makes) hides these too.
#include <chrono>
#include <cstdio>
#include <thread>

#include <QByteArray>
#include <QCoreApplication>
#include <QMetaObject>

namespace {

// A buffer the worker fills and the main thread copies with QtCore's own
// memcpy (QByteArray's constructor).
char canaryBuffer[64];

void CanaryBufferFill() {
    for (char& c : canaryBuffer) c = 'x';
}

qsizetype CanaryBufferCopy() { return QByteArray(canaryBuffer, sizeof canaryBuffer).count('x'); }

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bool ran = false;  // main thread only
    int seen = 0;
    qsizetype copied = 0;
    std::thread worker([&] {
        CanaryBufferFill();
        const int value = 42;
        // The call carries the value, copied into the posted call on this
        // thread and read on the main thread.
        QMetaObject::invokeMethod(
            &app,
            [&, value] {
                seen = value;
                copied = CanaryBufferCopy();
                ran = true;
            },
            Qt::QueuedConnection);
    });
    // Posted events are handled without polling the event loop's wake-up
    // descriptor, whose write and read the tool would take for an order.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!ran && std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::sendPostedEvents();
        std::this_thread::yield();
    }
    worker.join();
    std::printf("posted call ran: %s, value %d, %lld bytes copied\n", ran ? "yes" : "no", seen,
                static_cast<long long>(copied));
    return ran ? 0 : 1;
}
