// The picture load as a job: a worker thread hands its result over under a
// lock and wakes the main thread, which joins it and then reads the result.
#include "PictureLoading.h"

#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <utility>

#include <QEvent>
#include <QSocketNotifier>
#include <QThread>
#include <QWidget>

#include "BusyPanel.h"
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

// The job under way: the worker writes only `result`, under `lock`, and its
// last act is the wake; the main thread reads the result after joining it,
// under the lock too (which, unlike QThread's join, a race checker sees).
struct TPictureLoading::Running {
    Job job;
    std::mutex lock;
    LoadedPictures result;
    ThreadWake done;
    std::unique_ptr<QSocketNotifier> woken;
    std::unique_ptr<QThread> worker;
};

TPictureLoading::TPictureLoading(QWidget& mainWindow) : QObject(&mainWindow) {
    mainWindow.installEventFilter(this);
}

TPictureLoading::~TPictureLoading() {
    if (running_ && running_->worker) running_->worker->wait();
}

void TPictureLoading::Start(Job job) { Queue(std::move(job)); }

void TPictureLoading::WhenIdle(std::function<void()> step) { Queue(std::move(step)); }

void TPictureLoading::Queue(Entry entry) {
    if (stepping_) {
        waiting_.insert(waiting_.begin() + static_cast<std::ptrdiff_t>(insertAt_++),
                        std::move(entry));
        return;
    }
    waiting_.push_back(std::move(entry));
    if (!running_) StartNext();
}

void TPictureLoading::StartNext() {
    while (!running_ && !stepping_ && !waiting_.empty()) {
        Entry entry = std::move(waiting_.front());
        waiting_.pop_front();
        if (auto* job = std::get_if<Job>(&entry)) {
            Run(std::move(*job));
            return;
        }
        stepping_ = true;
        insertAt_ = 0;
        std::get<std::function<void()>>(entry)();
        stepping_ = false;
    }
}

void TPictureLoading::Run(Job job) {
    running_ = std::make_unique<Running>();
    running_->job = std::move(job);
    emit loadingStarted();
    if (running_->job.panel) running_->job.panel->Start(running_->job.topLeft);
    const PictureRequest request = running_->job.request;
    Running* const running = running_.get();
    running_->worker.reset(QThread::create([request, running, hook = workerHook_] {
        if (hook) hook();
        LoadedPictures loaded;
        loaded.failure = LoadPictures(request, loaded.pictures);
        {
            const std::lock_guard lock(running->lock);
            running->result = std::move(loaded);
        }
        // The worker's last act: it touches no Qt object.
        running->done.Wake();
    }));
    // The wake is taken on this thread, where the completion runs.
    running_->woken =
        std::make_unique<QSocketNotifier>(running_->done.Descriptor(), QSocketNotifier::Read, this);
    connect(running_->woken.get(), &QSocketNotifier::activated, this, [this, running] {
        if (running_.get() == running && running->done.Take()) Finished();
    });
    running_->worker->start();
}

void TPictureLoading::Finished() {
    if (!running_) return;
    running_->worker->wait();
    const std::unique_ptr<Running> ended = std::move(running_);
    // The notifier whose signal runs this goes once the signal has returned.
    ended->woken->setEnabled(false);
    ended->woken.release()->deleteLater();
    if (ended->job.panel) ended->job.panel->Stop();
    LoadedPictures result;
    {
        const std::lock_guard lock(ended->lock);
        result = std::move(ended->result);
    }
    if (!result.Ok()) result.pictures = {};
    emit loadingEnded();
    if (ended->job.done) ended->job.done(std::move(result));
    // The completion may have queued another job already.
    if (!running_) StartNext();
    if (!Busy() && closeWanted_) {
        closeWanted_ = false;
        if (auto* window = qobject_cast<QWidget*>(parent()))
            QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
    }
}

bool TPictureLoading::eventFilter(QObject* watched, QEvent* e) {
    // A close asked for while pictures load waits for the load: the
    // completion still has to put them on the window.
    if (e->type() == QEvent::Close && watched == parent() && Busy()) {
        closeWanted_ = true;
        e->ignore();
        return true;
    }
    return QObject::eventFilter(watched, e);
}

}  // namespace reversi
