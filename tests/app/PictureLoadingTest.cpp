// The picture reload behind the "Loading..." panel, slowed by a hook on the
// loader's thread: the reload is a job that returns at once, the panel
// blinks while the files load, the game takes no input meanwhile (its moves
// wait), a close waits for it, and what was loaded is taken only at the end.
#include <set>

#include <QAction>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include "BusyPanel.h"
#include "LoadGate.h"
#include "PlayTestSupport.h"
#include "WaitUntil.h"
#include "WindowChildren.h"

namespace reversi {
namespace {
using test::Child;
using test::GameSetup;
using test::LoadGate;
using test::PlayingWindow;

// The pixels of the panel's caption box, as the panel paints them now.
QImage CaptionPixels(BusyPanel& panel) {
    return panel.grab()
        .toImage()
        .copy(QRect(50, 20, 120, 20))
        .convertToFormat(QImage::Format_RGB32);
}

// Collects the caption's pictures until it has blinked (shown and hidden).
bool CaptionBlinks(BusyPanel& panel) {
    std::set<QByteArray> captions;
    return test::WaitUntil([&] {
        const QImage caption = CaptionPixels(panel);
        captions.insert(
            QByteArray(reinterpret_cast<const char*>(caption.constBits()), caption.sizeInBytes()));
        return captions.size() >= 2;
    });
}

TEST(PictureLoading, TheItemReturnsWhileASlowedLoadRunsBehindTheBlinkingPanel) {
    PlayingWindow w(GameSetup{.computerSide = CellBlack});
    auto* panel = Child<BusyPanel>(*w.form, "LoadingPanel");
    LoadGate gate;
    w.form->SetPictureLoadHook([&gate] { gate.Hold(); });

    // The item returns at once: the load runs as a job while the main
    // thread goes on with its event loop.
    Child<QAction>(*w.form, "SelBrdr2")->trigger();
    EXPECT_TRUE(w.form->PicturesLoading());
    ASSERT_TRUE(test::WaitUntil([&] { return gate.Entered(); })) << "the load did not start";
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(w.form->Controller().Loading());
    EXPECT_TRUE(CaptionBlinks(*panel)) << "the panel stood still";
    EXPECT_NE(gate.Thread(), QThread::currentThread()) << "the pictures loaded on the main thread";
    EXPECT_EQ(w.form->CurrentSettings().BoardBorderStyle, 0) << "taken before they loaded";

    gate.Release();
    test::WaitForPictures(*w.form);
    EXPECT_FALSE(gate.TimedOut());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(w.form->Controller().Loading());
    EXPECT_EQ(w.form->CurrentSettings().BoardBorderStyle, 1) << "the new border was not taken";
}

TEST(PictureLoading, AClickAndF4DuringTheLoadDoNothingAndTheGameGoesOnAfterIt) {
    PlayingWindow w(GameSetup{.computerSide = CellBlack});
    LoadGate gate;
    w.form->SetPictureLoadHook([&gate] { gate.Hold(); });
    const int movesBefore = w.Game().Status().movesStored;
    const auto legal = w.LegalSquares();
    ASSERT_FALSE(legal.empty());

    // The keys reach the window's shortcuts as a player's would.
    w.form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.form.get()));
    Child<QAction>(*w.form, "SelBrdr2")->trigger();
    ASSERT_TRUE(test::WaitUntil([&] { return gate.Entered(); })) << "the load did not start";
    // The player clicks a legal square and asks for the settings (F4):
    // neither starts anything while the pictures load.
    w.ClickSquare(legal[0].first, legal[0].second, false);
    QTest::keyClick(w.form.get(), Qt::Key_F4);
    ASSERT_TRUE(test::PostedEventsHandled());
    EXPECT_EQ(w.Game().Status().movesStored, movesBefore) << "a click played during the load";
    EXPECT_EQ(w.messages->settingsShown, 0) << "F4 opened the settings during the load";
    EXPECT_FALSE(Child<QAction>(*w.form, "OptionsItem")->isEnabled());

    gate.Release();
    test::WaitForPictures(*w.form);
    EXPECT_EQ(w.Game().Status().movesStored, movesBefore) << "a refused click played later";
    // Afterwards the window takes input again and the computer answers.
    w.form->SetPictureLoadHook({});
    EXPECT_TRUE(Child<QAction>(*w.form, "OptionsItem")->isEnabled());
    QTest::keyClick(w.form.get(), Qt::Key_F4);
    EXPECT_EQ(w.messages->settingsShown, 1) << "F4 does not open the settings after the load";
    w.ClickSquare(legal[0].first, legal[0].second);
    EXPECT_EQ(w.Game().Status().movesStored, movesBefore + 2) << "the game did not go on";
}

TEST(PictureLoading, TheComputersAnswerWaitsForTheLoadAndIsPlayedAfterIt) {
    PlayingWindow w(GameSetup{.computerSide = CellBlack});
    LoadGate gate;
    w.form->SetPictureLoadHook([&gate] { gate.Hold(); });
    const int movesBefore = w.Game().Status().movesStored;
    const auto legal = w.LegalSquares();
    ASSERT_FALSE(legal.empty());
    // The player's move starts the computer's search; the pictures begin to
    // load before its answer arrives.
    w.ClickSquare(legal[0].first, legal[0].second, false);
    ASSERT_EQ(w.Game().Status().movesStored, movesBefore + 1);
    Child<QAction>(*w.form, "SelBrdr2")->trigger();
    ASSERT_TRUE(test::WaitUntil([&] { return gate.Entered(); }));
    ASSERT_TRUE(test::WaitUntil([&] { return !w.form->Controller().Thinking(); }))
        << "the search did not end";
    ASSERT_TRUE(test::PostedEventsHandled());
    EXPECT_EQ(w.Game().Status().movesStored, movesBefore + 1)
        << "the answer was played during the load";

    gate.Release();
    test::WaitForPictures(*w.form);
    w.Settle();
    EXPECT_EQ(w.Game().Status().movesStored, movesBefore + 2) << "the answer was lost";
    EXPECT_EQ(w.form->CurrentSettings().BoardBorderStyle, 1);
}

TEST(PictureLoading, ACloseDuringTheLoadIsCarriedOutAfterIt) {
    PlayingWindow w(GameSetup{});
    LoadGate gate;
    w.form->SetPictureLoadHook([&gate] { gate.Hold(); });
    Child<QAction>(*w.form, "SelBrdr2")->trigger();
    ASSERT_TRUE(test::WaitUntil([&] { return gate.Entered(); }));
    // As the window manager's close button would, and as Game > Exit does.
    for (const bool fromMenu : {false, true}) {
        if (fromMenu) {
            Child<QAction>(*w.form, "ExitItem")->trigger();
        } else {
            QCloseEvent close;
            QApplication::sendEvent(w.form.get(), &close);
        }
        ASSERT_TRUE(test::PostedEventsHandled());
        EXPECT_TRUE(w.form->isVisible()) << "closed under the load";
    }
    gate.Release();
    EXPECT_TRUE(test::WaitUntil([&] { return !w.form->isVisible(); })) << "the close was lost";
    EXPECT_EQ(w.form->CurrentSettings().BoardBorderStyle, 1)
        << "the load's completion did not run before the close";
}

TEST(PictureLoading, ABoxThatOpensDuringTheLoadTakesItsInput) {
    PlayingWindow w(GameSetup{});
    LoadGate gate;
    w.form->SetPictureLoadHook([&gate] { gate.Hold(); });
    Child<QAction>(*w.form, "SelBrdr2")->trigger();
    ASSERT_TRUE(test::WaitUntil([&] { return gate.Entered(); }));
    // A box of the program that opens while the pictures load (as the tip
    // of the day may): its button answers a click.
    auto* box = new QMessageBox(QMessageBox::NoIcon, QStringLiteral("Box"),
                                QStringLiteral("During"), QMessageBox::Ok, w.form.get());
    box->setAttribute(Qt::WA_DeleteOnClose);
    int result = -1;
    QObject::connect(box, &QDialog::finished, [&result](int r) { result = r; });
    box->open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    QTest::mouseClick(static_cast<QWidget*>(box->button(QMessageBox::Ok)), Qt::LeftButton);
    EXPECT_TRUE(test::WaitUntil([&] { return result == QMessageBox::Ok; }))
        << "the click on the box's button was dropped";
    EXPECT_TRUE(w.form->PicturesLoading());
    gate.Release();
    test::WaitForPictures(*w.form);
    EXPECT_FALSE(gate.TimedOut());
    EXPECT_EQ(w.form->CurrentSettings().BoardBorderStyle, 1);
}

// Not a check: with REVERSI_SCREENSHOTS set to a folder, writes what the
// screen shows while a slowed reload runs, once with the caption shown and
// once without (loading_caption_on.png, loading_caption_off.png). On X11
// (under xvfb-run with QT_QPA_PLATFORM=xcb) these are the screen's own pixels.
TEST(PictureLoading, BlinkingPanelAsPictures) {
    const QString folder = qEnvironmentVariable("REVERSI_SCREENSHOTS");
    if (folder.isEmpty()) GTEST_SKIP() << "REVERSI_SCREENSHOTS not set";
    PlayingWindow w(GameSetup{});
    auto* panel = Child<BusyPanel>(*w.form, "LoadingPanel");
    LoadGate gate;
    w.form->SetPictureLoadHook([&gate] { gate.Hold(); });
    bool on = false, off = false;
    Child<QAction>(*w.form, "SelBrdr2")->trigger();
    test::WaitUntil([&] {
        if (!gate.Entered() || !panel->isVisible()) return false;
        const bool shown = panel->IsCaptionShown();
        if ((shown && on) || (!shown && off)) return false;
        // Let the frame reach the screen first.
        QTest::qWait(100);
        if (panel->IsCaptionShown() != shown) return false;
        const QPixmap screen = w.form->screen()->grabWindow(0);
        screen.save(QDir(folder).filePath(shown ? QStringLiteral("loading_caption_on.png")
                                                : QStringLiteral("loading_caption_off.png")));
        (shown ? on : off) = true;
        return on && off;
    });
    gate.Release();
    test::WaitForPictures(*w.form);
    EXPECT_TRUE(on && off);
}

}  // namespace
}  // namespace reversi
