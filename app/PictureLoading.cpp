// The picture load on a worker thread, waited for in a local event loop.
#include "PictureLoading.h"

#include <exception>
#include <memory>
#include <mutex>
#include <utility>

#include <QEventLoop>
#include <QSocketNotifier>
#include <QThread>
#include <QWidget>

#include "BusyPanel.h"
#include "InputBlock.h"
#include "ThreadWake.h"

namespace reversi {

QString LoadPictures(const PictureRequest& request, graphics::PictureSets& pictures) {
    try {
        graphics::LoadAllPictures(pictures, request.borderStyle, request.figuresStyle,
                                  request.helpStyle, request.boardSize, request.programFolder);
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    } catch (...) {
        return QStringLiteral("The pictures could not be loaded.");
    }
    return {};
}

TPictureLoading::TPictureLoading(QWidget& mainWindow) : QObject(&mainWindow) {}

TPictureLoading::~TPictureLoading() = default;

QWidget& TPictureLoading::MainWindow() const { return *static_cast<QWidget*>(parent()); }

QString TPictureLoading::LoadBehind(BusyPanel& panel, QPoint topLeft, const PictureRequest& request,
                                    graphics::PictureSets& pictures) {
    panel.Start(topLeft);
    if (loading_) {
        const QString failure = LoadPictures(request, pictures);
        panel.Stop();
        return failure;
    }
    loading_ = true;
    const TInputBlock block(MainWindow());
    // The worker hands its sets and text over under the outcome's lock;
    // they are read only after the worker has been joined, under that lock
    // too (which, unlike QThread's join, a race checker sees).
    struct Outcome {
        std::mutex lock;
        graphics::PictureSets pictures;
        QString failure;
    } outcome;
    // The worker's last act wakes the loop below; it touches no Qt object.
    const ThreadWake done;
    const std::function<void()> hook = workerHook_;
    const std::unique_ptr<QThread> worker(QThread::create([&request, &outcome, &done, hook] {
        if (hook) hook();
        graphics::PictureSets loaded;
        QString failure = LoadPictures(request, loaded);
        {
            const std::lock_guard lock(outcome.lock);
            outcome.pictures = std::move(loaded);
            outcome.failure = std::move(failure);
        }
        done.Wake();
    }));
    QEventLoop wait;
    QSocketNotifier woken(done.Descriptor(), QSocketNotifier::Read);
    connect(&woken, &QSocketNotifier::activated, &wait, [&done, &wait] {
        if (done.Take()) wait.quit();
    });
    worker->start();
    wait.exec();
    // The loop may also have been ended from outside (the application
    // quitting): the worker is joined in any case before its results are read.
    worker->wait();
    done.Take();  // the worker's wake, taken: everything it did comes before
    loading_ = false;
    panel.Stop();
    const std::lock_guard lock(outcome.lock);
    if (outcome.failure.isEmpty()) pictures = std::move(outcome.pictures);
    return outcome.failure;
}

}  // namespace reversi
