// The window's media: the music player driven by the 250 ms timer, the
// Animation, Sound and Music toggles, the volume dialog, the music source,
// and the tray icon that takes the window while it is minimised.
#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include "FramePlacement.h"
#include "MainWindow.h"
#include "MusicOutput.h"
#include "TrayController.h"
#include "VolumeUnit.h"

namespace reversi {

void TReversiForm::CreateMediaComponents() {
    trayAvailable_ = &QSystemTrayIcon::isSystemTrayAvailable;
    tray_ = new TrayController(windowIcon(), this, [this] { return trayAvailable_(); });
    connect(tray_, &TrayController::RestoreRequested, this, &TReversiForm::RestoreFromTray);

    // The volume dialog lives as long as the window and is shown on demand.
    VolumeForm = new TVolumeDlg(this);
    VolumeForm->setObjectName(QStringLiteral("VolumeForm"));
    connect(VolumeForm, &TVolumeDlg::MusicVolumeChanged, this, [this](int volume) {
        if (musicPlayer_) musicPlayer_->SetVolume(volume);
    });
    connect(VolumeForm, &QDialog::finished, this, &TReversiForm::VolumeChosen);
    folderChooser_ = std::make_unique<TDialogFolderChooser>();

    connect(Animation1, &QAction::triggered, this, &TReversiForm::Animation1Click);
    connect(Sound1, &QAction::triggered, this, &TReversiForm::Sound1Click);
    connect(Music1, &QAction::triggered, this, &TReversiForm::Music1Click);
    connect(Soundvolume1, &QAction::triggered, this, &TReversiForm::Soundvolume1Click);
    connect(Musicsource1, &QAction::triggered, this, &TReversiForm::Musicsource1Click);
}

void TReversiForm::StartMusicPlayer(std::unique_ptr<platform::MusicOutput> output) {
    musicPlayer_ = std::make_unique<MusicPlayer>(std::move(output));
    ApplyMediaSettings();
    musicPlayer_->SetPaused(isMinimized());
}

void TReversiForm::SetMusicOutput(std::unique_ptr<platform::MusicOutput> output) {
    if (output) StartMusicPlayer(std::move(output));
}

void TReversiForm::SetTrayAvailableQuery(std::function<bool()> query) {
    if (query) trayAvailable_ = std::move(query);
}

void TReversiForm::ApplyMediaSettings() {
    if (musicPlayer_) musicPlayer_->Configure(settings_);
}

void TReversiForm::MusicPingTimerTimer() {
    // Without sound output there is no player, and nothing to do.
    if (musicPlayer_) musicPlayer_->Tick();
}

void TReversiForm::StopMedia() {
    musicPlayer_.reset();
    if (tray_ != nullptr) tray_->RemoveIcon();
}

// The three toggles change their flag through the settings value, which sets
// the check marks from the flags: a mark shows what holds.
void TReversiForm::Animation1Click() {
    Settings s = settings_;
    s.AnimationOn = !s.AnimationOn;
    ChangeSettings(s);
    if (!s.AnimationOn && animations_.MoveAnimationEnabled()) {
        // A move half turned over ends at once: its frames must not be drawn
        // over the moves that now follow without animation.
        animations_.StopMoveAnimation();
        DrawBoard();
        game_.MoveShown();
    }
}

void TReversiForm::Sound1Click() {
    Settings s = settings_;
    s.SoundEffectsOn = !s.SoundEffectsOn;
    ChangeSettings(s);
}

void TReversiForm::Music1Click() {
    Settings s = settings_;
    s.MusicOn = !s.MusicOn;
    ChangeSettings(s);  // the player pauses or resumes with it
}

void TReversiForm::Soundvolume1Click() {
    if (VolumeForm->isVisible()) return;
    // Nothing of the computer's is played behind a dialog the player opened:
    // the game holds until VolumeChosen.
    game_.PlayerDialogOpened();
    PlaceCentredOver(*VolumeForm, *this);
    VolumeForm->SetVolumes(settings_.SoundVolume, settings_.MusicVolume);
    // Opened without waiting: its answer comes through VolumeChosen.
    VolumeForm->open();
}

void TReversiForm::VolumeChosen(int result) {
    // The music follows the slider while the dialog is open; Cancel puts the
    // sliders back, and the music with them.
    if (result == QDialog::Accepted) {
        Settings s = settings_;
        s.SoundVolume = VolumeForm->SoundVolume();
        s.MusicVolume = VolumeForm->MusicVolume();
        ChangeSettings(s);  // the effects take their volume when they next play
    }
    ApplyMediaSettings();
    game_.PlayerDialogClosed();
}

void TReversiForm::Musicsource1Click() {
    const PlayerDialogScope hold(game_);
    const QString folder =
        ChooseMusicSource(*folderChooser_, GameMessages(), this, settings_.MusicFolder,
                          SettingsStore::DefaultMusicFolder());
    if (folder == settings_.MusicFolder) return;
    Settings s = settings_;
    s.MusicFolder = folder;
    ChangeSettings(s);  // a new folder starts from its first entry; the same one keeps playing
}

void TReversiForm::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() != QEvent::WindowStateChange) return;
    const bool wasMinimised =
        static_cast<QWindowStateChangeEvent*>(e)->oldState().testFlag(Qt::WindowMinimized);
    if (isMinimized() && !wasMinimised) {
        if (restoringFromTray_ && e->spontaneous()) {
            // The window manager reports the minimising that took the window
            // into the tray only now, after the window was brought back: it
            // is put back to normal, out of this report's delivery.
            QTimer::singleShot(0, this, [this] {
                if (restoringFromTray_ && isMinimized() && isVisible()) showNormal();
            });
            return;
        }
        restoringFromTray_ = false;
        AppOnMin();
    } else if (!isMinimized() && wasMinimised && isVisible()) {
        // Hidden into the tray, the window is withdrawn, which the toolkit
        // reports as no longer minimised: that is no restoring. Such a window
        // is restored when it is shown again (see event()).
        AppOnRest();
    }
}

namespace {

// How often, and how far apart, a window going into the tray is looked at
// before it is hidden all the same.
constexpr int IconicChecks = 100;
constexpr int IconicCheckMs = 20;

// On X11 a window manager minimises the window some time after the toolkit
// has reported it minimised; elsewhere (the offscreen platform) there is
// nothing to wait for.
bool MinimisedByWindowManager() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Hides the window once the window manager has taken it off the screen.
// Hidden while its minimising is still under way, the window's own reports
// of that minimising would come after it is back, and minimise it again.
void HideOnceIconic(QWidget* window, TrayController* tray, int checksLeft) {
    QTimer::singleShot(checksLeft == IconicChecks ? 0 : IconicCheckMs, window,
                       [window, tray, checksLeft] {
                           // Back on screen meanwhile: nothing to hide.
                           if (!window->isMinimized() || !tray->IsIconShown()) return;
                           const QWindow* handle = window->windowHandle();
                           if (MinimisedByWindowManager() && handle != nullptr &&
                               handle->isExposed() && checksLeft > 0) {
                               HideOnceIconic(window, tray, checksLeft - 1);
                               return;
                           }
                           window->hide();
                       });
}

}  // namespace

void TReversiForm::AppOnMin() {
    if (musicPlayer_) musicPlayer_->SetPaused(true);
    // Hidden only when the icon is in the tray: without a tray the taskbar
    // button stays, so the window can always be brought back. The hiding
    // waits until the window manager has finished minimising.
    if (closed_ || !tray_->HideOnMinimise(settings_.UseSysTray)) return;
    HideOnceIconic(this, tray_, IconicChecks);
}

void TReversiForm::AppOnRest() {
    if (musicPlayer_) musicPlayer_->SetPaused(false);
    // Back on screen, however it came back: the icon has done its job.
    tray_->RemoveIcon();
}

void TReversiForm::RestoreFromTray() {
    // The icon is gone already: the restore (the music) is done here.
    const bool fromTray = isHidden();
    if (fromTray) {
        // Until the window manager shows the window again (see eventFilter),
        // its reports may still be about the minimising before.
        restoringFromTray_ = true;
        if (QWindow* handle = windowHandle()) handle->installEventFilter(this);
    }
    showNormal();
    raise();
    activateWindow();
    if (fromTray) AppOnRest();
    // A dialog that was open when the window went into the tray comes back
    // with it, over it, and keeps the input it had.
    if (QWidget* dialog = QApplication::activeModalWidget(); dialog != nullptr && dialog != this) {
        if (dialog->isMinimized()) {
            dialog->showNormal();
        } else {
            dialog->show();
        }
        dialog->raise();
        dialog->activateWindow();
    }
}

}  // namespace reversi
