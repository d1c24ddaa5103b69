// The boxes the game's flow raises, as a player meets them in the window: each
// is up once the click, key or menu item that raised it has returned (no loop
// of its own waits for the player), nothing is decided before the player
// answers, and the flow goes on from the answer.
#include <algorithm>
#include <functional>

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "ChoiceUnit.h"
#include "FinalUnit.h"
#include "OpenBox.h"
#include "PlayTestSupport.h"
#include "SettingsChange.h"
#include "Statistics.h"
#include "WaitUntil.h"
#include "WindowChildren.h"

namespace reversi {
namespace {
using test::Child;
using test::GameSetup;
using test::PlayingWindow;
using test::VisibleBox;

// The flow's boxes are the real ones; the tip, the file dialogs and the
// settings dialog stay recorded.
class RealFlowBoxes : public test::RecordingMessages {
public:
    // Each override hands its owner, text and callback to real_ unchanged, so the callback runs
    // from the real box's answer; every member not overridden here keeps the behaviour of
    // test::RecordingMessages.
    void ShowFinal(QWidget* owner, const QString& text, std::function<void()> closed) override {
        real_.ShowFinal(owner, text, std::move(closed));
    }
    void AskPractice(QWidget* owner, const QString& text,
                     std::function<void(bool)> answered) override {
        real_.AskPractice(owner, text, std::move(answered));
    }
    void Inform(QWidget* owner, const QString& text, std::function<void()> closed) override {
        real_.Inform(owner, text, std::move(closed));
    }
    void AskHistoryChoice(QWidget* owner, std::function<void(TChoiceAnswer)> answered) override {
        real_.AskHistoryChoice(owner, std::move(answered));
    }
    // The table goes on to the real statistics box by reference; this override makes no copy of
    // it.
    void ShowStatistics(QWidget* owner, TStatisticsTable& table, int boardSize, bool advanced,
                        int level, std::function<void()> closed) override {
        real_.ShowStatistics(owner, table, boardSize, advanced, level, std::move(closed));
    }

private:
    // The real boxes, owned here; they live as long as this object, which the form owns once
    // BoxWindow has handed it over.
    TModalGameMessages real_;
};

// A window against the computer (black) whose flow raises the real boxes.
struct BoxWindow {
    // With the computer on black the player is white, and white moves first in this game's move
    // record, so the window starts at the player's turn.
    BoxWindow() : w(GameSetup{.computerSide = CellBlack}) {
        // The raw pointer is taken before the move hands ownership to the form; afterwards only
        // the form owns the object and this pointer merely borrows it.
        auto owned = std::make_unique<RealFlowBoxes>();
        messages = owned.get();
        w.form->SetGameMessages(std::move(owned));
        // PlayingWindow's own messages pointer is re-aimed so its helpers and the tests read the
        // same object the form now uses.
        w.messages = messages;
    }
    // The question box that is up, with its text checked.
    QMessageBox* Question(const QString& text) const {
        // No waiting here: the question must already be up when the call that raised it has
        // returned, and a null result is reported as that failure.
        auto* box = VisibleBox<QMessageBox>();
        if (box == nullptr) {
            ADD_FAILURE() << "no question was up once the call had returned";
            return nullptr;
        }
        EXPECT_EQ(box->text(), text);
        EXPECT_EQ(box->windowTitle().toStdString(), "Confirm");
        // No is the default button, so a bare Enter on the question declines.
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        return box;
    }
    void PlayOneMove() {
        const auto legal = w.LegalSquares();
        w.ClickSquare(legal.front().first, legal.front().second);
    }
    bool HintSounded() const {
        // True when any movehint sound was played since sounds was last cleared.
        return std::count(w.sounds.begin(), w.sounds.end(), platform::TSoundEffect::movehint) > 0;
    }
    const GameController& Game() const { return w.form->Controller(); }

    PlayingWindow w;
    RealFlowBoxes* messages = nullptr;
};

TEST(OpenedBoxes, TheHintQuestionIsUpAfterF3AndOnlyYesGivesTheHint) {
    // The whole scenario runs once per answer, each time on a fresh window, so one answer cannot
    // leak into the other.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        BoxWindow b;
        // Cleared so that only sounds after F3 can count as a hint.
        b.w.sounds.clear();
        QTest::keyClick(b.w.form.get(), Qt::Key_F3);
        QMessageBox* box = b.Question(HintPracticeQuestion());
        ASSERT_NE(box, nullptr);
        // Nothing is decided before the answer.
        ASSERT_TRUE(test::PostedEventsHandled());
        EXPECT_FALSE(b.Game().Thinking());
        EXPECT_FALSE(b.HintSounded());
        EXPECT_FALSE(b.Game().PracticeGame());

        // Clicking the button delivers the answer that the real box passes to the flow's callback.
        box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        if (yes) {
            EXPECT_TRUE(test::WaitUntil([&] { return b.HintSounded(); })) << "no hint after Yes";
        } else {
            // After No there is nothing to wait for, so queued events are flushed and the window
            // settled before checking that no hint came.
            ASSERT_TRUE(test::PostedEventsHandled());
            b.w.Settle();
            EXPECT_FALSE(b.HintSounded()) << "a hint after No";
        }
        EXPECT_EQ(b.Game().PracticeGame(), yes);
    }
}

TEST(OpenedBoxes, TheContinueQuestionIsUpAfterTheButtonAndNoShowsTheMessageFirst) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        BoxWindow b;
        b.PlayOneMove();
        b.PlayOneMove();
        // Back to the player's turn two moves before the last.
        Child<QAction>(*b.w.form, "ListMenuUndoMove")->trigger();
        Child<QAction>(*b.w.form, "ListMenuUndoMove")->trigger();
        ASSERT_TRUE(b.Game().Browsing());
        // The stored count before the answer; Yes must cut it and No must come back to it.
        const int stored = b.Game().Status().movesStored;

        // SpeedButtonFromThis raises the continue question while browsing.
        Child<QToolButton>(*b.w.form, "SpeedButtonFromThis")->click();
        QMessageBox* box = b.Question(UndoPracticeQuestion());
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(b.Game().Browsing()) << "decided before the answer";
        box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        if (yes) {
            b.w.Settle();
            EXPECT_FALSE(b.Game().Browsing());
            EXPECT_TRUE(b.Game().PracticeGame());
            // Yes drops the moves after the browsed position, so movesStored falls below stored.
            EXPECT_LT(b.Game().Status().movesStored, stored) << "the later moves stay";
            continue;
        }
        // The message comes first; the last position only once it is closed.
        QMessageBox* said = test::WaitForBox<QMessageBox>();
        ASSERT_NE(said, nullptr) << "no message after No";
        EXPECT_EQ(said->text(), ContinuesFromLastPositionMessage());
        EXPECT_TRUE(b.Game().Browsing());
        said->button(QMessageBox::Ok)->click();
        ASSERT_TRUE(test::WaitUntil([&] { return !b.Game().Browsing(); }))
            << "not back at the last position";
        // Applied equal to stored means the board is back at the last stored position.
        EXPECT_EQ(b.Game().Status().movesApplied, stored);
        EXPECT_FALSE(b.Game().PracticeGame());
    }
}

TEST(OpenedBoxes, TheHistoryChoiceIsUpAfterTheBoardClickAndItsAnswerActs) {
    BoxWindow b;
    b.PlayOneMove();
    Child<QAction>(*b.w.form, "ListMenuUndoMove")->trigger();
    ASSERT_TRUE(b.Game().Browsing());

    // While browsing, a board click raises the history choice instead of playing.
    b.w.ClickSquare(0, 0, false);
    auto* choice = VisibleBox<TChoiceDlg>();
    ASSERT_NE(choice, nullptr) << "the choice was not up once the click had returned";
    EXPECT_TRUE(b.Game().Browsing());
    // BitBtn3 is the "Continue from last position..." choice named in the failure text below.
    Child<QPushButton>(*choice, "BitBtn3")->click();
    ASSERT_TRUE(test::WaitUntil([&] { return !b.Game().Browsing(); }))
        << "\"Continue from last position...\" did not act";
    // Equal applied and stored counts show the browsed position was left for the last one.
    EXPECT_EQ(b.Game().Status().movesApplied, b.Game().Status().movesStored);
}

TEST(OpenedBoxes, TheLevelQuestionIsUpAfterTheSettingsAndYesTakesTheLevel) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        BoxWindow b;
        b.PlayOneMove();
        const int depth = b.Game().Values().depth;
        // The hook sets ComboBox5 to index 5 in the recorded settings dialog and returns true; it
        // is cleared right after the trigger so it touches only this one dialog.
        b.messages->onEditSettings = [](TSideDlg& d) {
            Child<QComboBox>(d, "ComboBox5")->setCurrentIndex(5);
            return true;
        };
        Child<QAction>(*b.w.form, "OptionsItem")->trigger();
        b.messages->onEditSettings = nullptr;
        QMessageBox* box = b.Question(LevelPracticeQuestion());
        ASSERT_NE(box, nullptr);
        // The settings dialog has closed but the depth must wait for the question's answer.
        EXPECT_EQ(b.Game().Values().depth, depth) << "taken before the answer";
        box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        ASSERT_TRUE(test::PostedEventsHandled());
        // The depth changes exactly when the answer is Yes.
        EXPECT_EQ(b.Game().Values().depth != depth, yes);
        EXPECT_EQ(b.Game().PracticeGame(), yes);
    }
}

TEST(OpenedBoxes, TheStatisticsOpenAfterTheResultBoxWithTheFlowGoneOn) {
    BoxWindow b;
    // Clicks until the game ends, passing the pass boxes on the way.
    QPointer<TFinalDlg> result;
    // The cap of 200 rounds ends the loop if the game never finishes; when the player has no legal
    // square, no click is made and only the boxes are checked.
    for (int moves = 0; moves < 200 && result == nullptr; ++moves) {
        const auto legal = b.w.LegalSquares();
        if (!legal.empty()) b.w.ClickSquare(legal.front().first, legal.front().second);
        auto* box = VisibleBox<TFinalDlg>();
        if (box == nullptr) continue;
        // A final box shown before the game is over is a pass box; it is closed with BitBtn1 and
        // play continues.
        if (b.Game().GameOver()) {
            result = box;
            break;
        }
        Child<QPushButton>(*box, "BitBtn1")->click();
        b.w.Settle();
    }
    ASSERT_NE(result, nullptr) << "the game did not end";
    // While the result box is up, no statistics window may show yet.
    EXPECT_EQ(VisibleBox<TStatisticsForm>(), nullptr) << "the statistics came before the result";

    // The OK click returns with the statistics up: nothing waits for them.
    Child<QPushButton>(*result, "BitBtn1")->click();
    auto* statistics = VisibleBox<TStatisticsForm>();
    ASSERT_NE(statistics, nullptr) << "the statistics were not up once the click had returned";
    // Settled and no message due prove the flow went on past the result box instead of waiting on
    // the statistics window.
    EXPECT_TRUE(b.Game().Settled());
    EXPECT_FALSE(b.Game().MessageDue()) << "the flow did not go on past the result box";
    Child<QPushButton>(*statistics, "OkBitBtn")->click();
    EXPECT_TRUE(test::WaitUntil([] { return VisibleBox<TStatisticsForm>() == nullptr; }));
    // The game after it plays as ever.
    Child<QAction>(*b.w.form, "NewGameItem")->trigger();
    b.w.Settle();
    b.PlayOneMove();
    // After the new game, one player move plus the computer's reply gives 2 stored moves.
    EXPECT_EQ(b.Game().Status().movesStored, 2);
}

TEST(OpenedBoxes, AWindowThePlayerOpensHoldsTheComputersReplyUntilItCloses) {
    // Two menu items, each opening a window the player holds open; the scenario runs once per
    // item.
    for (const char* item : {"Statistics1", "Soundvolume1"}) {
        SCOPED_TRACE(item);
        BoxWindow b;
        b.PlayOneMove();
        const int before = b.Game().Status().movesStored;
        const auto legal = b.w.LegalSquares();
        ASSERT_FALSE(legal.empty());
        // The player's move starts the computer's search; the window opens
        // before its answer can come back.
        b.w.ClickSquareAtOnce(legal.front().first, legal.front().second);
        Child<QAction>(*b.w.form, item)->trigger();
        // QPointer turns null if the window is deleted, so the later close stays valid either way.
        QPointer<QDialog> window = VisibleBox<QDialog>();
        ASSERT_NE(window, nullptr) << "the window was not up once the item had returned";
        // The search may finish while the window is up, but its reply must not be played yet.
        ASSERT_TRUE(test::WaitUntil([&] { return !b.Game().Thinking(); }))
            << "the search did not end";
        ASSERT_TRUE(test::PostedEventsHandled());
        // Only the player's move is stored: before + 1.
        EXPECT_EQ(b.Game().Status().movesStored, before + 1)
            << "the reply was played behind the window";
        // Closing the window releases the held reply, which brings the count to before + 2.
        window->close();
        EXPECT_TRUE(test::WaitUntil([&] { return b.Game().Status().movesStored == before + 2; }))
            << "the reply did not come after the window closed";
    }
}

}  // namespace
}  // namespace reversi
