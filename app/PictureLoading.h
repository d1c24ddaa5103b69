#pragma once
// Loads the board's picture sets behind a busy panel as a job with a
// completion: the files are read and decoded on a worker thread of its own
// while the panel blinks and the main thread goes on with its event loop; the
// completion hands the pictures (or the message naming the file) to the
// caller, which goes on from there. Jobs run one after the other, in order.

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <variant>

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include "PictureSets.h"

class QThread;
class QWidget;

namespace reversi {

class BusyPanel;

// What to load: the three styles, the field and the folder that holds DATA.
struct PictureRequest {
    int borderStyle = 0;
    int figuresStyle = 0;
    int helpStyle = 0;
    int boardSize = 8;
    std::filesystem::path programFolder;
};

// What a load hands back: every picture of the request, or the message that
// names the file that failed (then the sets are empty).
struct LoadedPictures {
    graphics::PictureSets pictures;
    QString failure;
    [[nodiscard]] bool Ok() const { return failure.isEmpty(); }
};

class TPictureLoading : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(LoadedPictures&&)>;
    struct Job {
        PictureRequest request;
        // Shown at topLeft while the job runs (a panel that goes meanwhile is
        // left alone).
        QPointer<BusyPanel> panel;
        QPoint topLeft;
        // Runs on the main thread once the worker has been joined.
        Completion done;
    };

    // Holds a close of `mainWindow` (its parent) asked for while a job runs
    // and carries it out after the last one.
    explicit TPictureLoading(QWidget& mainWindow);
    // Joins a running worker; completions still due are dropped.
    ~TPictureLoading() override;
    TPictureLoading(const TPictureLoading&) = delete;
    TPictureLoading& operator=(const TPictureLoading&) = delete;

    // Starts the job, or queues it behind what runs or waits, and returns.
    void Start(Job job);
    // Runs `step` once everything started or queued before it has completed
    // (at once when nothing is), so that what it decides from the pictures
    // and the field in force is not overtaken by a load. What the step
    // starts or queues itself comes before what was queued after it.
    void WhenIdle(std::function<void()> step);

    // A job runs or waits.
    [[nodiscard]] bool Busy() const { return running_ != nullptr || !waiting_.empty(); }
    // Runs on the worker before the files are read (tests slow the load).
    void SetWorkerHook(std::function<void()> hook) { workerHook_ = std::move(hook); }

signals:
    // A job begins; it has ended, just before its completion runs. The game
    // holds its input in between.
    void loadingStarted();
    void loadingEnded();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Running;
    using Entry = std::variant<Job, std::function<void()>>;
    void Queue(Entry entry);
    void StartNext();
    void Run(Job job);
    void Finished();

    std::function<void()> workerHook_;
    std::deque<Entry> waiting_;
    // While a step runs, what it queues goes in at this place, in order.
    bool stepping_ = false;
    std::size_t insertAt_ = 0;
    std::unique_ptr<Running> running_;
    bool closeWanted_ = false;
};

// Loads every set of the request on the calling thread; the message naming
// the file on failure, empty on success (then `pictures` are replaced).
QString LoadPictures(const PictureRequest& request, graphics::PictureSets& pictures);

}  // namespace reversi
