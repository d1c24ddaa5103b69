// Commands that arrive in the middle of the flow: a step through the record
// in every phase leaves a game that plays on; a dialog the player opened
// holds the computer's turn and a load drops its waiting answer; no match
// opens into a linked game; a network game starts at once under an old box.
#include "GameTestSupport.h"

namespace reversi {
namespace {

class FlowPhasesTest : public GameControllerTest {
protected:
    // The game plays on: after the player returns to the last position and
    // any box is closed, a click plays and, against the computer, it replies.
    void ExpectPlaysOn(const char* where) {
        SCOPED_TRACE(where);
        view.holdAnimations = false;
        view.holdMessages = false;
        if (view.messageOpen) view.CloseMessage();
        game.ReturnToLast();
        ASSERT_TRUE(Settle(game)) << "the flow did not settle";
        if (game.GameOver()) return;
        if (game.WaitingForPeer()) {
            const std::vector<int> peers = MarkedSquares(game);
            ASSERT_FALSE(peers.empty());
            game.PeerMove(SquareColumn(peers.front(), 8), SquareRow(peers.front(), 8));
            ASSERT_TRUE(Settle(game));
            if (game.GameOver()) return;
        }
        const int before = game.Status().movesStored;
        const std::vector<int> legal = LegalSquares(game);
        ASSERT_FALSE(legal.empty()) << "no click plays any more";
        ASSERT_TRUE(game.PlayerMove(legal.front())) << "the click was refused";
        ASSERT_TRUE(Settle(game));
        if (game.Values().vsComputer && !game.GameOver())
            EXPECT_GE(game.Status().movesStored, before + 2) << "the computer did not reply";
        if (!game.NetworkGame())
            EXPECT_TRUE(game.Commands().stepMenu || game.Commands().stepButtons);
    }

    // A finished game against the computer whose last move was the
    // computer's, as the player's moves of `seed` play it (the search is
    // deterministic): those moves, the last one ending the player's part.
    std::optional<std::vector<int>> PlayersMovesBeforeTheComputersLast(Side computer) {
        for (unsigned seed = 1; seed < 40; ++seed) {
            view.Clear();
            Start(AgainstComputer(computer));
            std::mt19937 rng(seed);
            std::vector<int> mine;
            while (!game.GameOver()) {
                const std::vector<int> legal = LegalSquares(game);
                if (legal.empty()) return std::nullopt;
                mine.push_back(legal[rng() % legal.size()]);
                if (!game.PlayerMove(mine.back()) || !Settle(game)) return std::nullopt;
            }
            if (view.moves.back().mover == computer && view.results.size() == 1) return mine;
        }
        return std::nullopt;
    }

    // A game against the computer (black) played up to the player's last
    // move, whose animation is held: the computer's answer, the game's last
    // move, has been found and waits for it. `shown` is the number of moves
    // the view has been told of then.
    void ReachTheLastAnswerWaiting(std::size_t& shown) {
        const auto mine = PlayersMovesBeforeTheComputersLast(Side::Black);
        ASSERT_TRUE(mine.has_value()) << "no game ended on the computer's move";
        view.Clear();
        Start(AgainstComputer(Side::Black));
        for (std::size_t i = 0; i + 1 < mine->size(); ++i) {
            ASSERT_TRUE(game.PlayerMove((*mine)[i]));
            ASSERT_TRUE(Settle(game));
        }
        view.holdAnimations = true;
        ASSERT_TRUE(game.PlayerMove(mine->back()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !game.Thinking(); }, 30000));
        DeliverPosted();
        ASSERT_FALSE(game.Settled()) << "no answer waits";
        shown = view.moves.size();
    }
};

// A step during an animation, a search, a box or a rest.
struct StepCase {
    const char* name;
    GameValues values;
    // Brings the game to the phase and gives the step.
    std::function<void(GameController&, View&)> reach;
    std::function<void(GameController&)> step;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

void PlayerMoveHeld(GameController& game, View& view) {
    view.holdAnimations = true;
    ASSERT_TRUE(game.PlayerMove(LegalSquares(game).front()));
    ASSERT_EQ(game.Phase(), GamePhase::Animating);
}

void ComputersReplyHeld(GameController& game, View& view) {
    ASSERT_TRUE(game.PlayerMove(LegalSquares(game).front()));
    ASSERT_TRUE(Settle(game));
    view.holdAnimations = true;
    ASSERT_TRUE(game.PlayerMove(LegalSquares(game).front()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.moves.size() == 3 && view.animating; }, 5000))
        << "the player's move did not stay on the board";
    view.EndAnimation();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.moves.size() == 4; }, 30000))
        << "the computer did not reply";
    ASSERT_EQ(game.Phase(), GamePhase::Animating);
}

void Rest(GameController& game, View&) {
    ASSERT_TRUE(game.PlayerMove(LegalSquares(game).front()));
    ASSERT_TRUE(game.PlayerMove(LegalSquares(game).front()));
}

const StepCase StepCases[] = {
    {"undo and redo during the player's move, two players", TwoPlayers(),
     [](GameController& g, View& v) {
         Rest(g, v);
         PlayerMoveHeld(g, v);
     },
     [](GameController& g) {
         g.Undo();
         g.Redo();
     }},
    {"undo during the computer's reply", AgainstComputer(Side::Black), ComputersReplyHeld,
     [](GameController& g) { g.Undo(); }},
    {"redo after undo during the computer's reply", AgainstComputer(Side::Black),
     ComputersReplyHeld,
     [](GameController& g) {
         g.Undo();
         g.Redo();
     }},
    {"jump during the computer's opening", AgainstComputer(Side::White),
     [](GameController& g, View& v) {
         v.holdAnimations = true;
         g.NewGame();
         ASSERT_EQ(g.Phase(), GamePhase::Animating);
     },
     [](GameController& g) { g.JumpTo(0); }},
    {"jump during a move, two players", TwoPlayers(),
     [](GameController& g, View& v) {
         Rest(g, v);
         PlayerMoveHeld(g, v);
     },
     [](GameController& g) { g.JumpTo(1); }},
    {"undo while the computer thinks", AgainstComputer(Side::Black, 4),
     [](GameController& g, View&) {
         ASSERT_TRUE(g.PlayerMove(LegalSquares(g).front()));
         ASSERT_TRUE(Settle(g));
         ASSERT_TRUE(g.PlayerMove(LegalSquares(g).front()));
     },
     [](GameController& g) {
         g.Undo();
         g.JumpTo(0);
     }},
    {"undo at rest", TwoPlayers(), Rest,
     [](GameController& g) {
         g.Undo();
         g.Redo();
     }},
    {"undo in a finished game and play on from there", TwoPlayers(),
     [](GameController& g, View&) {
         std::mt19937 rng(6);
         while (!g.GameOver()) {
             const std::vector<int> legal = LegalSquares(g);
             ASSERT_TRUE(g.PlayerMove(legal[rng() % legal.size()]));
         }
         ASSERT_EQ(g.Phase(), GamePhase::Over);
     },
     [](GameController& g) {
         g.Undo();
         g.Undo();
         EXPECT_EQ(g.ContinueFromShown(), CommandAnswer::Done);
     }},
    {"steps while the peer is to move", TwoPlayers(),
     [](GameController& g, View&) {
         g.StartNetworkGame(/*localBlack=*/false, 8);
         ASSERT_TRUE(g.PlayerMove(LegalSquares(g).front()));
         ASSERT_EQ(g.Phase(), GamePhase::PeerToMove);
     },
     [](GameController& g) {
         g.Undo();
         g.JumpTo(0);
         const int square = MarkedSquares(g).front();
         g.PeerMove(SquareColumn(square, 8), SquareRow(square, 8));
     }},
};

class StepInEveryPhase : public FlowPhasesTest, public testing::WithParamInterface<StepCase> {};

TEST_P(StepInEveryPhase, LeavesAGameThatPlaysOn) {
    const StepCase& c = GetParam();
    Start(c.values);
    c.reach(game, view);
    if (HasFatalFailure()) return;
    c.step(game);
    // The animation the window stopped is never reported.
    ExpectPlaysOn("after the step");
    ExpectPlaysOn("and once more");
}

INSTANTIATE_TEST_SUITE_P(Phases, StepInEveryPhase, testing::ValuesIn(StepCases),
                         [](const testing::TestParamInfo<StepCase>& p) {
                             std::string name;
                             for (const char ch : std::string(p.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             return name;
                         });

TEST_F(FlowPhasesTest, AStepUnderAPassOrResultBoxWaitsForItAndThenThePlayPlaysOn) {
    Start(TwoPlayers());
    view.holdMessages = true;
    std::mt19937 rng(4);
    while (!view.messageOpen && !game.GameOver()) {
        const std::vector<int> legal = LegalSquares(game);
        ASSERT_TRUE(game.PlayerMove(legal[rng() % legal.size()]));
    }
    ASSERT_TRUE(view.messageOpen);
    ASSERT_EQ(game.Phase(), GamePhase::BoxOpen);
    game.Undo();
    game.Redo();
    EXPECT_EQ(game.Phase(), GamePhase::BoxOpen) << "the game moved under its own box";
    view.CloseMessage();
    ExpectPlaysOn("after the box");
}

TEST_F(FlowPhasesTest, ALoadWhileTheAnswerWaitsForTheAnimationDropsItAndCountsNothing) {
    Start(TwoPlayers());
    PlayTwoPlayers(9);
    SavedMatch other = MatchOf(game);
    std::size_t shown = 0;
    ASSERT_NO_FATAL_FAILURE(ReachTheLastAnswerWaiting(shown));

    // Match > Open...: the dialog is up; the animation ends behind it.
    game.PlayerDialogOpened();
    view.EndAnimation();
    DeliverPosted();
    EXPECT_EQ(view.moves.size(), shown) << "the computer's move was played behind the dialog";
    EXPECT_TRUE(view.messages.empty() || view.messages.back().event != TurnEvent::GameOver);
    // The dialog returns a match: the waiting answer goes with the old game.
    ASSERT_EQ(game.MayOpenMatch(), CommandAnswer::Done);
    ASSERT_TRUE(game.TakeMatch(std::move(other)));
    game.PlayerDialogClosed();
    game.ReturnToLast();
    ASSERT_TRUE(Settle(game));
    DeliverPosted();
    EXPECT_EQ(view.moves.size(), shown) << "the old game's answer was played";
    EXPECT_TRUE(view.results.empty()) << "the old game was counted";
    EXPECT_EQ(view.statisticsShown, 0);
    EXPECT_TRUE(game.GameOver()) << "the opened match is not on the board";
}

TEST_F(FlowPhasesTest, TheComputersAnswerWaitsBehindTheSaveDialogAndFollowsIt) {
    std::size_t shown = 0;
    ASSERT_NO_FATAL_FAILURE(ReachTheLastAnswerWaiting(shown));
    {
        const PlayerDialogScope dialog(game);
        view.EndAnimation();
        DeliverPosted();
        // The match saved is the one the player saw.
        const SavedMatch saved = MatchOf(game);
        EXPECT_EQ(static_cast<int>(saved.moves.size()), game.Status().movesStored);
        EXPECT_EQ(view.moves.size(), shown) << "the computer moved behind the dialog";
        EXPECT_TRUE(view.results.empty()) << "a game was counted behind the dialog";
        EXPECT_FALSE(view.messageOpen);
    }
    // The dialog closed: the game goes on and ends once, counted once.
    view.holdAnimations = false;
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.moves.size() == shown + 1; }, 5000));
    if (view.animating) view.EndAnimation();
    ASSERT_TRUE(Settle(game));
    EXPECT_TRUE(game.GameOver());
    EXPECT_EQ(view.results.size(), 1U);
}

TEST_F(FlowPhasesTest, NoMatchOpensIntoALinkedGame) {
    Start(TwoPlayers());
    PlayTwoPlayers(3);
    SavedMatch match = MatchOf(game);
    Start(TwoPlayers());
    // The file dialog is up; a peer calls and its game starts behind it.
    game.PlayerDialogOpened();
    game.SetLinkUp(true);
    game.StartNetworkGame(/*localBlack=*/true, 8);
    EXPECT_EQ(game.MayOpenMatch(), CommandAnswer::AsksToEndLink);
    SavedMatch copy = match;
    EXPECT_FALSE(game.TakeMatch(std::move(copy))) << "the match opened into the linked game";
    game.PlayerDialogClosed();
    EXPECT_TRUE(game.NetworkGame());
    EXPECT_EQ(game.Status().movesStored, 0);
    // The player agreed to end the link: the match opens.
    game.SetLinkUp(false);
    game.EndNetworkGame(TwoPlayers());
    EXPECT_EQ(game.MayOpenMatch(), CommandAnswer::Done);
    EXPECT_TRUE(game.TakeMatch(std::move(match)));
    EXPECT_GT(game.Status().movesStored, 0);
}

TEST_F(FlowPhasesTest, ANetworkGameStartsAtOnceUnderAnOldBoxAndThePeersMoveIsPlayed) {
    // A game of two people with its pass or result box open.
    Start(TwoPlayers());
    view.holdMessages = true;
    std::mt19937 rng(4);
    while (!view.messageOpen) {
        const std::vector<int> legal = LegalSquares(game);
        ASSERT_FALSE(legal.empty());
        ASSERT_TRUE(game.PlayerMove(legal[rng() % legal.size()]));
    }
    // "G": the peer plays white; then its first move.
    const int replaced = view.replaced;
    game.StartNetworkGame(/*localBlack=*/true, 8);
    EXPECT_TRUE(game.NetworkGame());
    EXPECT_EQ(view.replaced, replaced + 1);
    const int first = MarkedSquares(game).front();
    game.PeerMove(SquareColumn(first, 8), SquareRow(first, 8));
    ASSERT_FALSE(view.moves.empty());
    EXPECT_EQ(view.moves.back(), (PlayedMove{first, Side::White})) << "the peer's move was lost";
    EXPECT_EQ(game.Status().movesStored, 1);
    // The old box closes later: nothing of the old game comes back.
    view.CloseMessage();
    DeliverPosted();
    EXPECT_EQ(game.Status().movesStored, 1);
    EXPECT_TRUE(game.NetworkGame());
    EXPECT_FALSE(game.WaitingForPeer());
}

TEST_F(FlowPhasesTest, ALoadHoldsThePlayersAndTheComputersMovesUntilItEnds) {
    Start(AgainstComputer(Side::Black));
    game.BeginLoading();
    EXPECT_FALSE(game.PlayerMove(LegalSquares(game).empty() ? 0 : SquareIndex(4, 2, 8)));
    EXPECT_TRUE(LegalSquares(game).empty()) << "a square plays while loading";
    game.EndLoading();
    ASSERT_TRUE(game.PlayerMove(SquareIndex(4, 2, 8)));
    view.holdAnimations = true;
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.moves.size() == 2; }, 30000));
    // The computer's move is played; a load starts during its animation.
    game.BeginLoading();
    view.EndAnimation();
    EXPECT_EQ(game.Phase(), GamePhase::PlayerToMove);
    EXPECT_FALSE(game.PlayerMove(LegalSquares(game).empty() ? 0 : MarkedSquares(game).front()));
    game.EndLoading();
    EXPECT_TRUE(game.PlayerMove(MarkedSquares(game).front()));
}

TEST_F(FlowPhasesTest, ThePeersMovesWaitInTheirQueueWhileALoadRuns) {
    Start(TwoPlayers());
    game.StartNetworkGame(/*localBlack=*/true, 8);
    game.BeginLoading();
    const std::vector<int> first = MarkedSquares(game);
    ASSERT_FALSE(first.empty());
    game.PeerMove(SquareColumn(first.front(), 8), SquareRow(first.front(), 8));
    DeliverPosted();
    EXPECT_TRUE(view.moves.empty()) << "the peer's move was played during the load";
    EXPECT_FALSE(game.Settled());
    game.EndLoading();
    // The held flow goes on from the event loop.
    DeliverPosted();
    ASSERT_EQ(view.moves.size(), 1U);
    EXPECT_EQ(view.moves.front(), (PlayedMove{first.front(), Side::White}));
}

TEST_F(FlowPhasesTest, APeersMoveDuringTheLoadOfTheNetworkGamesFieldIsPlayedInThatGame) {
    Start(TwoPlayers());
    game.BeginLoading();
    // White's first move on the 10 x 10 field (D5), before that game is on
    // the board: the call's field is still loading.
    game.PeerMove(3, 5);
    game.EndLoading();
    // The load's caller goes on first: the network game on the loaded field.
    game.StartNetworkGame(/*localBlack=*/true, 10);
    DeliverPosted();
    ASSERT_EQ(view.moves.size(), 1U) << "the peer's move was lost";
    EXPECT_EQ(view.moves.front(), (PlayedMove{SquareIndex(3, 5, 10), Side::White}));
    EXPECT_EQ(game.Status().movesStored, 1);
}

TEST_F(FlowPhasesTest, APeersMoveDuringALoadAfterWhichNoNetworkGameStartsIsDropped) {
    Start(TwoPlayers());
    const std::vector<int> legal = MarkedSquares(game);
    ASSERT_FALSE(legal.empty());
    game.BeginLoading();
    game.PeerMove(SquareColumn(legal.front(), 8), SquareRow(legal.front(), 8));
    game.EndLoading();
    DeliverPosted();
    EXPECT_TRUE(view.moves.empty()) << "a peer's move was played in a local game";
    // Nor does a network game started later play it.
    game.StartNetworkGame(/*localBlack=*/true, 8);
    DeliverPosted();
    EXPECT_TRUE(view.moves.empty()) << "an old move of the peer was played in the new game";
}

}  // namespace
}  // namespace reversi
