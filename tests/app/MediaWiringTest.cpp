// The window's media as a player meets them: the Animation, Sound and Music
// toggles, the music pausing with the minimised window, the volume dialog and
// the music source from the menu, the tray icon, and the window keeping its
// centre when the field size changes.
#include <SDL_mixer.h>

#include <algorithm>

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSlider>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "DialogPlacement.h"
#include "EngineUnit.h"
#include "FakeMusicOutput.h"
#include "MainWindow.h"
#include "ModalAnswer.h"
#include "OpenBox.h"
#include "MusicSource.h"
#include "PlayTestSupport.h"
#include "SettingsStore.h"
#include "SideUnit.h"
#include "VolumeUnit.h"
#include "WaitUntil.h"
#include "WindowChildren.h"
#include "WindowPlacement.h"

namespace reversi {
namespace {
using test::Child;
using test::ModalAnswer;
using test::WaitUntil;

// The one track the scripted output in SetUp accepts as playable, and the file name the
// real-output test expects the window to pick by itself.
constexpr const char* kShippedTrack = "evening_board.ogg";

// A shown window whose music goes to a scripted output that "plays" the
// shipped track, and whose tray answers as the test says.
class MediaWindow : public testing::Test {
protected:
    void SetUp() override {
        // Clearing the stored settings makes every test start from the values the assertions below
        // take as given: all three toggles checked, music volume 120, sound volume 225.
        QSettings().clear();
        music.playable = {kShippedTrack};
        form = std::make_unique<TReversiForm>();
        // The query reads the fixture's flag on each call, so a test can change `trayAvailable`
        // after the window exists and the next minimise sees the new answer.
        form->SetTrayAvailableQuery([this] { return trayAvailable; });
        // Installed before show(), so the music the window starts on showing goes to the scripted
        // output, which writes its state into `music`.
        form->SetMusicOutput(std::make_unique<test::FakeMusicOutput>(music));
        auto owned = std::make_unique<test::RecordingMessages>();
        // The form takes ownership of the messages object; the fixture keeps a non-owning pointer,
        // valid while the form lives.
        messages = owned.get();
        form->SetGameMessages(std::move(owned));
        // Each effect the window plays is appended in order, so a test can clear `sounds` and then
        // look only at what one action produced.
        QObject::connect(form.get(), &TReversiForm::soundPlayed,
                         [this](platform::TSoundEffect effect) { sounds.push_back(effect); });
        form->show();
        // Pointer moves, clicks and minimising below need the window really exposed; a failed
        // assert here skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // The form is destroyed before the fixture's other members, so the output state and the sound
    // list it writes into still exist while it shuts down.
    void TearDown() override { form.reset(); }

    void WaitForMusic() {
        // The scripted channel stays at -1 while nothing plays; polling for up to 5000 ms covers
        // the window starting its track after showing.
        ASSERT_TRUE(WaitUntil([&] { return music.channel >= 0; }, 5000))
            << "the player never started the shipped track";
    }
    // findChild returns null when the form has no tray icon child, and the tray tests dereference
    // the result directly.
    QSystemTrayIcon* TrayIcon() const { return form->findChild<QSystemTrayIcon*>(); }
    // Menu actions are looked up by object name, for example "Music1", through the test helper
    // Child.
    QAction* Item(const char* name) const { return Child<QAction>(*form, name); }
    // Moves the pointer over two different legal squares: the second sounds "correct".
    void PointAtTwoLegalSquares() {
        const auto legal = test::LegalSquaresOf(Game());
        ASSERT_GE(legal.size(), 2u);
        form->MouseMoveAt(form->SquareCentre(legal[0].first, legal[0].second));
        form->MouseMoveAt(form->SquareCentre(legal[1].first, legal[1].second));
    }

    test::FakeMusicOutput::Script music;  // outlives the window, which plays into it
    // True by default, so with the stored tray option minimising hides the window into the tray,
    // as the tray-click and closing tests expect.
    bool trayAvailable = true;
    // The game on the window's board.
    const GameController& Game() const { return form->Controller(); }

    std::unique_ptr<TReversiForm> form;
    test::RecordingMessages* messages = nullptr;
    // Filled by the soundPlayed connection made in SetUp.
    std::vector<platform::TSoundEffect> sounds;
};

// Each row names a menu item and the Settings member it toggles; one loop body flips each one off
// and back on, and checks the whole Settings and the toggled count each time.
TEST_F(MediaWindow, EachToggleFlipsItsFlagAndItsCheckMarkAndBackAgain) {
    struct Row {
        const char* item;
        // A pointer to member lets the same code read and write any of the three bool flags
        // through `.*`.
        bool Settings::*flag;
    };
    const Row rows[] = {{"Animation1", &Settings::AnimationOn},
                        {"Sound1", &Settings::SoundEffectsOn},
                        {"Music1", &Settings::MusicOn}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.item);
        QAction* item = Item(row.item);
        // The whole Settings is copied, so the comparison after the trigger also catches a change
        // to any other field.
        const Settings before = form->CurrentSettings();
        ASSERT_TRUE(before.*(row.flag));
        ASSERT_TRUE(item->isChecked());
        int flips = 0;
        const auto counter = QObject::connect(item, &QAction::toggled, [&] { ++flips; });

        // trigger() on a checkable action flips its check state and emits toggled, as a click on
        // the menu item would.
        item->trigger();
        Settings expected = before;
        expected.*(row.flag) = false;
        EXPECT_EQ(form->CurrentSettings(), expected) << "only its own flag changes";
        EXPECT_FALSE(item->isChecked());
        EXPECT_EQ(flips, 1);

        item->trigger();
        EXPECT_EQ(form->CurrentSettings(), before);
        EXPECT_TRUE(item->isChecked());
        EXPECT_EQ(flips, 2);
        // The lambda holds `flips`, a loop-local variable, by reference; disconnecting before the
        // iteration ends keeps a later toggle of this item from writing to it.
        QObject::disconnect(counter);
    }
}

TEST_F(MediaWindow, NoCheckMarkFlipsWhenSomethingElseChanges) {
    int flips = 0;
    for (const char* name : {"Animation1", "Sound1", "Music1"})
        QObject::connect(Item(name), &QAction::toggled, [&] { ++flips; });
    Settings s = form->CurrentSettings();
    // Applying unchanged settings first, then two unrelated changes: neither may emit toggled on
    // any of the three items.
    form->ChangeSettings(s);
    s.MusicVolume = 10;
    s.CursorStyle = 1;
    form->ChangeSettings(s);
    Item("Sound1")->trigger();
    EXPECT_EQ(flips, 1) << "the sound toggle flips its own mark, nothing else flips";
    EXPECT_TRUE(Item("Animation1")->isChecked());
    EXPECT_TRUE(Item("Music1")->isChecked());
}

TEST_F(MediaWindow, TheAnimationToggleSwitchesTheMoveAnimationAndTheMoveSound) {
    Item("Animation1")->trigger();
    EXPECT_FALSE(form->Animations().Options().animationOn);
    const auto legal = test::LegalSquaresOf(Game());
    ASSERT_FALSE(legal.empty());
    // Cleared after the toggle, so only the effects of the click itself are searched.
    sounds.clear();
    QTest::mouseClick(form->BoardWidget(), Qt::LeftButton, Qt::NoModifier,
                      form->SquareCentre(legal[0].first, legal[0].second));
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), platform::TSoundEffect::stmove), sounds.end())
        << "a move without animation sounds stmove";
    EXPECT_EQ(std::find(sounds.begin(), sounds.end(), platform::TSoundEffect::move), sounds.end());

    Item("Animation1")->trigger();
    EXPECT_TRUE(form->Animations().Options().animationOn);
}

TEST_F(MediaWindow, SwitchingAnimationOffEndsAMoveHalfTurnedOver) {
    form->SetAnimationInterval(1000);  // the animation stays in its first frames
    const auto legal = test::LegalSquaresOf(Game());
    ASSERT_FALSE(legal.empty());
    const auto [x, y] = legal[0];
    // A zero-delay timer set before the click fires only when an event loop runs, and per the
    // comment inside it the click's animation runs one; so the toggle lands mid-animation.
    QTimer::singleShot(0, [&] {
        // The move's animation runs now; the click waits for it.
        EXPECT_TRUE(form->Animations().MoveAnimationEnabled());
        Item("Animation1")->trigger();
        EXPECT_FALSE(form->Animations().MoveAnimationEnabled());
    });
    QTest::mouseClick(form->BoardWidget(), Qt::LeftButton, Qt::NoModifier,
                      form->SquareCentre(x, y));
    // Waits until the engine is idle and White is to move again, which the failure message takes
    // as the computer's reply having been played.
    ASSERT_TRUE(WaitUntil([&] {
        return !Game().Thinking() && ToCell(Game().SideToMove()) == CellWhite;
    })) << "the computer did not answer";
    // The reply came after the toggle, so it must not be animated either.
    EXPECT_FALSE(form->Animations().MoveAnimationEnabled()) << "the reply is not animated";
}

TEST_F(MediaWindow, TheSoundToggleSilencesTheEffects) {
    Item("Sound1")->trigger();
    // With sound off, the pointer crossing legal squares must record no effect at all.
    PointAtTwoLegalSquares();
    EXPECT_TRUE(sounds.empty());

    Item("Sound1")->trigger();
    PointAtTwoLegalSquares();
    ASSERT_FALSE(sounds.empty());
    // Any effect other than correct from these pointer moves fails here.
    for (const auto effect : sounds) EXPECT_EQ(effect, platform::TSoundEffect::correct);
}

TEST_F(MediaWindow, TheMusicTogglePausesAndResumesThePiece) {
    WaitForMusic();
    // Kept so that the resume can be shown to continue the same channel rather than start a new
    // piece.
    const int channel = music.channel;
    EXPECT_FALSE(music.paused);
    Item("Music1")->trigger();
    EXPECT_TRUE(music.paused);
    // The player's enabled state follows the toggle apart from the output's pause state.
    EXPECT_FALSE(form->Music()->IsEnabled());
    Item("Music1")->trigger();
    EXPECT_FALSE(music.paused);
    EXPECT_EQ(music.channel, channel) << "the same piece goes on";
}

TEST_F(MediaWindow, MusicSwitchedOffStartsThePiecePausedAndSilent) {
    // Music is switched off before the track has started; the window still starts it, with a
    // channel assigned, but paused.
    Item("Music1")->trigger();
    WaitForMusic();
    EXPECT_TRUE(music.paused);
}

TEST_F(MediaWindow, MinimisingPausesTheMusicAndRestoringResumesIt) {
    // Without a tray the window stays minimised instead of hiding, so only the music's pause is
    // under test.
    trayAvailable = false;
    WaitForMusic();
    form->showMinimized();
    EXPECT_TRUE(music.paused);
    EXPECT_TRUE(form->Music()->IsPaused());
    form->showNormal();
    EXPECT_FALSE(music.paused);

    // Restoring does not switch on music that is off.
    Item("Music1")->trigger();
    // With music off, a minimise and restore must leave it paused.
    form->showMinimized();
    form->showNormal();
    EXPECT_TRUE(music.paused);
}

TEST_F(MediaWindow, MinimisingHidesTheWindowOnlyIntoAnExistingTrayWithTheOptionOn) {
    struct Row {
        bool useSysTray;
        bool trayExists;
        bool hidden;
    };
    // Only the row with the option on and a tray available hides the window; in each other case it
    // stays minimised and visible with no icon.
    for (const Row row : {Row{true, true, true}, Row{true, false, false}, Row{false, true, false},
                          Row{false, false, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "option " << row.useSysTray << ", tray " << row.trayExists);
        Settings s = form->CurrentSettings();
        s.UseSysTray = row.useSysTray;
        form->ChangeSettings(s);
        // Set after ChangeSettings because the query is read when the window minimises, not when
        // settings change.
        trayAvailable = row.trayExists;

        form->showMinimized();
        // The hiding follows the minimising as a queued call.
        ASSERT_TRUE(test::PostedEventsHandled());
        EXPECT_TRUE(form->isMinimized());
        EXPECT_EQ(form->isVisible(), !row.hidden);
        // The icon shows exactly while the window is hidden into the tray.
        EXPECT_EQ(TrayIcon()->isVisible(), row.hidden);
        EXPECT_EQ(TrayIcon()->toolTip().toStdString(), "Zorel Reversi");

        form->showNormal();
        // Restoring from the tray may take event processing, so this polls for up to 2000 ms; the
        // icon must be gone again, so the next row starts without one.
        ASSERT_TRUE(WaitUntil([&] { return form->isVisible() && !form->isMinimized(); }, 2000));
        EXPECT_FALSE(TrayIcon()->isVisible());
    }
}

TEST_F(MediaWindow, AClickOnTheTrayIconBringsTheWindowBackAndResumesTheMusic) {
    WaitForMusic();
    form->showMinimized();
    ASSERT_TRUE(WaitUntil([&] { return !form->isVisible(); }, 2000)) << "not hidden into the tray";
    ASSERT_TRUE(TrayIcon()->isVisible());

    // Emitting activated stands in for a click on the icon: the Context reason leaves the window
    // hidden and the music paused.
    emit TrayIcon()->activated(QSystemTrayIcon::Context);  // the right button does nothing
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(music.paused);

    // The Trigger reason shows the window again, removes the icon and resumes the music.
    emit TrayIcon()->activated(QSystemTrayIcon::Trigger);
    ASSERT_TRUE(WaitUntil([&] { return form->isVisible(); }, 2000)) << "window not shown again";
    EXPECT_FALSE(form->isMinimized());
    EXPECT_FALSE(TrayIcon()->isVisible());
    EXPECT_FALSE(music.paused);
}

TEST_F(MediaWindow, ClosingRemovesTheIconAndStopsTheMusic) {
    WaitForMusic();
    form->showMinimized();
    ASSERT_TRUE(WaitUntil([&] { return !form->isVisible(); }, 2000)) << "not hidden into the tray";
    ASSERT_TRUE(TrayIcon()->isVisible());
    // The pointer is taken before closing so the icon can still be checked afterwards.
    QSystemTrayIcon* icon = TrayIcon();
    // The log is cleared so that only the calls made by closing are compared: exactly one "close".
    music.log.clear();
    form->close();
    EXPECT_FALSE(icon->isVisible());
    EXPECT_EQ(music.log, std::vector<std::string>{"close"});
    // After closing, the form holds no music player.
    EXPECT_EQ(form->Music(), nullptr);
}

// Opens the volume dialog from the menu (the item returns with it up) and
// answers it with the music slider moved to `music` and the sound slider to
// `sound`; `live` records the music volume while the dialog is open.
void AnswerVolumes(QAction& item, int sound, int music, bool ok, int& live,
                   const test::FakeMusicOutput::Script& output, QRect& placed) {
    // AnswerOpenedBox runs the trigger and answers the dialog once it is open, failing under the
    // given name if it never opens.
    test::AnswerOpenedBox<TVolumeDlg>(
        [&] { item.trigger(); },
        [&](TVolumeDlg* dialog) {
            placed = dialog->frameGeometry();
            Child<QSlider>(*dialog, "TrackBarSound")->setValue(sound);
            Child<QSlider>(*dialog, "TrackBarMusic")->setValue(music);
            // Read while the dialog is still open, so it captures the preview caused by the
            // slider, before OK or Cancel decides.
            live = output.volume;
            Child<QPushButton>(*dialog, ok ? "OkBitBtn" : "CancelBitBtn")->click();
        },
        "the volume dialog");
}

TEST_F(MediaWindow, TheVolumeDialogPreviewsTheMusicAndCancelPutsItBack) {
    WaitForMusic();
    int live = -1;
    QRect placed;
    AnswerVolumes(*Item("Soundvolume1"), 30, 40, false, live, music, placed);
    // From 120 and 225, sliders at sound 30 and music 40 with Cancel: the output played 40 during
    // the dialog, then 120 again, and neither setting changed.
    EXPECT_EQ(live, 40) << "the music follows the slider at once";
    EXPECT_EQ(music.volume, 120) << "Cancel restores the volume that played";
    EXPECT_EQ(form->CurrentSettings().MusicVolume, 120);
    EXPECT_EQ(form->CurrentSettings().SoundVolume, 225);
    // CentredOver compares against the window's and the dialog's outer frames.
    EXPECT_EQ(placed.topLeft(), CentredOver(form->frameGeometry(), placed.size()))
        << "centred over the window by the outer frames";

    // The same object is expected on the second opening, so the dialog is kept between uses.
    auto* dialog = form->findChild<TVolumeDlg*>();
    AnswerVolumes(*Item("Soundvolume1"), 100, 200, true, live, music, placed);
    EXPECT_EQ(form->findChild<TVolumeDlg*>(), dialog) << "one dialog, used again";
    EXPECT_EQ(music.volume, 200);
    EXPECT_EQ(form->CurrentSettings().MusicVolume, 200);
    EXPECT_EQ(form->CurrentSettings().SoundVolume, 100);
    EXPECT_EQ(form->Music()->Volume(), 200);

    // The effects take the new volume as the next one plays.
    PointAtTwoLegalSquares();
    ASSERT_FALSE(sounds.empty());
    // The new sound volume 100 reaches SDL_mixer's master volume, through toMixerVolume, only once
    // an effect plays.
    EXPECT_EQ(Mix_MasterVolume(-1), platform::SoundLayer::toMixerVolume(100));
}

TEST_F(MediaWindow, TheVolumeDialogOpensOnTheVolumesInForce) {
    Settings s = form->CurrentSettings();
    s.SoundVolume = 17;
    s.MusicVolume = 250;
    // Values set through ChangeSettings must be what the dialog shows; reject() then leaves them
    // unchanged.
    form->ChangeSettings(s);
    int sound = -1, musicVolume = -1;
    test::AnswerOpenedBox<TVolumeDlg>([&] { Item("Soundvolume1")->trigger(); },
                                      [&](TVolumeDlg* dialog) {
                                          sound = dialog->SoundVolume();
                                          musicVolume = dialog->MusicVolume();
                                          dialog->reject();
                                      },
                                      "the volume dialog");
    EXPECT_EQ(sound, 17);
    EXPECT_EQ(musicVolume, 250);
}

// The folder chooser answered: `folder` chosen, or cancelled when empty.
std::unique_ptr<ModalAnswer> AnswerChooser(const QString& folder) {
    // The returned answer handles the next QFileDialog opened: an empty folder rejects it as a
    // cancel, otherwise the folder is selected and the dialog accepted.
    return ModalAnswer::For<QFileDialog>(
        [folder](QFileDialog* dialog) {
            if (folder.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->setDirectory(folder);
            dialog->selectFile(folder);
            static_cast<QDialog*>(dialog)->accept();  // the dialog's own accept checks the choice
        },
        "the music folder chooser");
}

TEST_F(MediaWindow, MusicSourceTakesTheChosenFolder) {
    WaitForMusic();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        auto answer = AnswerChooser(dir.path());
        Item("Musicsource1")->trigger();
    }
    // Compared through QFileInfo rather than as strings, so the same folder written differently
    // still matches.
    EXPECT_EQ(QFileInfo(form->CurrentSettings().MusicFolder), QFileInfo(dir.path()));
    EXPECT_EQ(QFileInfo(form->Music()->Folder()), QFileInfo(dir.path()));
    // The new folder is a fresh, empty temporary directory, so nothing replaces the piece that
    // stops.
    EXPECT_EQ(music.channel, -1) << "the piece of the old folder stops";
    EXPECT_TRUE(messages->questions.isEmpty());
}

TEST_F(MediaWindow, CancellingTheChooserOffersTheDefaultFolder) {
    WaitForMusic();
    Settings s = form->CurrentSettings();
    const QString defaultFolder = s.MusicFolder;
    QTemporaryDir dir;
    s.MusicFolder = dir.path();
    form->ChangeSettings(s);
    // Moving to the empty folder has already stopped the shipped track.
    ASSERT_EQ(music.channel, -1);

    messages->answer = false;  // No: nothing changes
    {
        auto answer = AnswerChooser(QString());
        Item("Musicsource1")->trigger();
    }
    // Cancelling the chooser asks exactly one question, the default-folder one, and No keeps the
    // folder.
    EXPECT_EQ(messages->questions, QStringList{DefaultMusicFolderQuestion()});
    EXPECT_EQ(form->CurrentSettings().MusicFolder, dir.path());

    messages->answer = true;  // Yes: the default folder, and its music again
    {
        auto answer = AnswerChooser(QString());
        Item("Musicsource1")->trigger();
    }
    EXPECT_EQ(form->CurrentSettings().MusicFolder, SettingsStore::DefaultMusicFolder());
    // Yes restores the folder the cleared settings started with, and the shipped track plays from
    // it again.
    EXPECT_EQ(form->CurrentSettings().MusicFolder, defaultFolder);
    WaitForMusic();
}

TEST_F(MediaWindow, TheWindowKeepsItsCentreWhenTheFieldSizeChanges) {
    form->move(300, 200);
    // Events are processed so that the move has taken effect before the first frameGeometry is
    // read.
    QCoreApplication::processEvents();
    for (int size : {10, 8}) {
        SCOPED_TRACE(size);
        const QRect before = form->frameGeometry();
        // The field chosen in the settings dialog, as the player does.
        messages->onEditSettings = [size](TSideDlg& d) {
            // The dialog's radio buttons are set by object name: RadioButton8 for a 10-square
            // field, RadioButton7 for 8.
            Child<QRadioButton>(d, size == 10 ? "RadioButton8" : "RadioButton7")->setChecked(true);
            return true;
        };
        Item("OptionsItem")->trigger();
        // New pictures for the changed field are awaited before the window's geometry is checked.
        test::WaitForPictures(*form);
        ASSERT_EQ(Game().BoardSize(), size);
        QCoreApplication::processEvents();
        // The size must really change, or keeping the centre would prove nothing.
        ASSERT_NE(form->frameGeometry().size(), before.size());
        // RecentredGeometry places the new size around the centre of the old frame.
        EXPECT_EQ(form->frameGeometry(), RecentredGeometry(before, form->frameGeometry().size()));
    }
}

// The real sound output (SDL's dummy driver): with music on, the window
// starts the shipped track by itself.
TEST(MediaWindowAudio, AWindowWithMusicOnPlaysTheShippedTrack) {
    QSettings().clear();
    // No scripted output is installed, so the window plays through SDL_mixer, on its dummy driver.
    auto form = std::make_unique<TReversiForm>();
    form->SetGameMessages(std::make_unique<test::RecordingMessages>());
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ASSERT_TRUE(form->CurrentSettings().MusicOn);
    ASSERT_NE(form->Music(), nullptr) << "no sound output";
    ASSERT_TRUE(WaitUntil([&] { return !form->Music()->CurrentFile().isEmpty(); }, 5000))
        << "the window never started its music";
    EXPECT_EQ(QFileInfo(form->Music()->CurrentFile()).fileName().toStdString(), kShippedTrack);
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_FALSE(Mix_PausedMusic());
    // The music volume in force after clearing, 120, appears in mixer units through toMixerVolume.
    EXPECT_EQ(Mix_VolumeMusic(-1), platform::SoundLayer::toMixerVolume(120));
    form->close();
    // Closing the window stops the mixer's music, not only pauses it.
    EXPECT_FALSE(Mix_PlayingMusic()) << "closing stops the music";
}

}  // namespace
}  // namespace reversi
