// What the game flow's tests share: a small view standing in for the
// window (it reports the end of each move's animation and the close of each
// box, at once or when the test says), waits on the flow, the game values
// and a fixture that plays.
#pragma once

#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "EngineUnit.h"
#include "GameController.h"

namespace reversi {

struct PlayedMove {
    int square = 0;
    Side mover = Side::White;
    bool operator==(const PlayedMove&) const = default;
};

// What the window would show, and its answers to the controller.
class View {
public:
    explicit View(GameController& game) : game_(game) {
        QObject::connect(&game, &GameController::moveMade, [this](int square, Side mover) {
            moves.push_back({square, mover});
            if (holdAnimations) {
                animating = true;
            } else {
                game_.MoveShown();
            }
        });
        QObject::connect(&game, &GameController::showTurnMessage, [this](const TurnOutcome& o) {
            messages.push_back(o);
            statusWhenShown.push_back(game_.Status());
            if (holdMessages) {
                messageOpen = true;
            } else {
                game_.MessageClosed();
            }
        });
        QObject::connect(&game, &GameController::hintFound,
                         [this](int square) { hints.push_back(square); });
        QObject::connect(&game, &GameController::moveToSend,
                         [this](int x, int y) { sent.emplace_back(x, y); });
        QObject::connect(&game, &GameController::resultCounted,
                         [this](PlayerResult r, const StatisticsEntry&) { results.push_back(r); });
        QObject::connect(&game, &GameController::statisticsDue,
                         [this](const StatisticsEntry&) { ++statisticsShown; });
        QObject::connect(&game, &GameController::positionReplaced, [this] {
            // As the window does: the animation stops, without a report.
            animating = false;
            ++replaced;
        });
    }

    // Forgets what was shown (a fresh game).
    void Clear() {
        moves.clear();
        messages.clear();
        statusWhenShown.clear();
        results.clear();
        statisticsShown = 0;
    }
    void EndAnimation() {
        animating = false;
        game_.MoveShown();
    }
    void CloseMessage() {
        messageOpen = false;
        game_.MessageClosed();
    }

    bool holdAnimations = false;
    bool holdMessages = false;
    bool animating = false;
    bool messageOpen = false;
    std::vector<PlayedMove> moves;
    std::vector<TurnOutcome> messages;
    std::vector<GameStatus> statusWhenShown;
    std::vector<int> hints;
    std::vector<std::pair<int, int>> sent;
    std::vector<PlayerResult> results;
    int statisticsShown = 0;
    int replaced = 0;

private:
    GameController& game_;
};

// Delivers every event posted so far: a search that has been joined posted
// its completion before it ended, so after this nothing of it is to come.
inline void DeliverPosted() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Handles events until the flow has gone as far as it goes by itself.
inline bool Settle(const GameController& game, int timeoutMs = 30000) {
    QElapsedTimer clock;
    clock.start();
    while (!game.Settled()) {
        if (clock.elapsed() > timeoutMs) return false;
        QTest::qWait(2);
    }
    return true;
}

inline GameValues AgainstComputer(Side computer, int depth = 1, int boardSize = 8) {
    return {.vsComputer = true,
            .computerSide = computer,
            .depth = depth,
            .babyLevel = false,
            .advancedEngine = false,
            .boardSize = boardSize};
}

inline GameValues TwoPlayers(int boardSize = 8) {
    GameValues v = AgainstComputer(Side::Black, 1, boardSize);
    v.vsComputer = false;
    return v;
}

inline std::vector<int> LegalSquares(const GameController& game) {
    std::vector<int> squares;
    const int n = game.BoardSize();
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            if (game.PlayerMayPlay(SquareIndex(x, y, n))) squares.push_back(SquareIndex(x, y, n));
    return squares;
}

// The squares where the side to move may play, whoever that is.
inline std::vector<int> MarkedSquares(const GameController& game) {
    std::vector<int> squares;
    const tBoard marks = game.LegalMarks();
    const int n = game.BoardSize();
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            if (marks[static_cast<std::size_t>(SquareIndex(x, y, n))] != 0)
                squares.push_back(SquareIndex(x, y, n));
    return squares;
}

// A saved match of the game on the board, read back as a file is opened.
inline SavedMatch MatchOf(const GameController& game) {
    QTemporaryDir dir;
    const std::string file = dir.filePath(QStringLiteral("match.kzv")).toStdString();
    SavedMatch match;
    EXPECT_TRUE(game.SaveMatch(file).Ok());
    EXPECT_TRUE(ReadMatchFile(file, match).Ok());
    return match;
}

class GameControllerTest : public testing::Test {
protected:
    void TearDown() override { game.Stop(); }

    void Start(const GameValues& values) {
        game.SetValues(values);
        game.NewGame();
        ASSERT_TRUE(Settle(game)) << "the new game did not settle";
    }
    // Plays random legal squares of the player until the game is over;
    // the flow settles after each.
    void PlayToTheEnd(unsigned seed) {
        std::mt19937 rng(seed);
        for (int guard = 0; !game.GameOver() && guard < 200; ++guard) {
            const std::vector<int> legal = LegalSquares(game);
            ASSERT_FALSE(legal.empty()) << "the player is to move but has no square";
            ASSERT_TRUE(game.PlayerMove(legal[rng() % legal.size()]));
            ASSERT_TRUE(Settle(game)) << "the flow did not settle";
        }
        ASSERT_TRUE(game.GameOver());
    }

    // The player's (or, with a network game, the local side's) random
    // moves until the game is over, the flow settled after each.
    void PlayTwoPlayers(unsigned seed) {
        std::mt19937 rng(seed);
        while (!game.GameOver()) {
            const std::vector<int> legal = LegalSquares(game);
            ASSERT_FALSE(legal.empty());
            ASSERT_TRUE(game.PlayerMove(legal[rng() % legal.size()]));
            ASSERT_TRUE(Settle(game));
        }
    }

    GameController game;
    View view{game};
};

}  // namespace reversi
