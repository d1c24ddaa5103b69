// The game flow without a window: whole games, passes, the computer's turn
// with its late and stale answers, the boxes the flow waits for, undo, redo,
// continuing from an earlier position, opening a match and a network game.
#include "GameTestSupport.h"

namespace reversi {
namespace {

// Both colours are tried in turn at depth 2 with the same seed 7. Each game must end with exactly
// one counted result and one statistics display, and the result must match the final counts seen
// from the player's side.
TEST_F(GameControllerTest, AWholeGameAgainstTheComputerCountsOnceAndShowsTheStatisticsAfterIt) {
    for (const Side computer : {Side::Black, Side::White}) {
        SCOPED_TRACE(computer == Side::Black ? "computer black" : "computer white");
        // The view outlives the loop, so without this the second colour would find the first
        // game's result and statistics and expect two of each.
        view.Clear();
        Start(AgainstComputer(computer, 2));
        PlayToTheEnd(7);
        // Both colours played; every move of the computer followed one of
        // the player's or a pass of the player's.
        ASSERT_FALSE(view.moves.empty());
        ASSERT_FALSE(view.messages.empty());
        EXPECT_EQ(view.messages.back().event, TurnEvent::GameOver);
        // statusWhenShown is taken inside the showTurnMessage handler, so this checks the status
        // as it stood when the last box opened, not after it closed.
        EXPECT_TRUE(view.statusWhenShown.back().gameOver) << "the result came over a live game";
        EXPECT_EQ(view.results.size(), 1U);
        EXPECT_EQ(view.statisticsShown, 1);
        // Each moveMade signal adds one entry to view.moves, so this equality requires every
        // stored move to have been signalled exactly once, for both colours.
        EXPECT_EQ(game.Status().movesStored, static_cast<int>(view.moves.size()));
        EXPECT_EQ(view.results.front(), ResultForPlayer(game.Status().counts, computer));
    }
}

// The same fixture and view serve both games. results stays empty only if neither the practice
// game nor the two-player game counted anything.
TEST_F(GameControllerTest, APracticeGameOrOneOfTwoPlayersIsNotCounted) {
    Start(AgainstComputer(Side::Black));
    game.MakePractice();
    PlayToTheEnd(3);
    EXPECT_TRUE(view.results.empty());
    EXPECT_EQ(view.statisticsShown, 0);

    // Start settles the flow before the random moves begin. Each PlayerMove must succeed because,
    // with two players, whoever is to move is the player.
    Start(TwoPlayers());
    std::mt19937 rng(5);
    while (!game.GameOver()) {
        const std::vector<int> legal = LegalSquares(game);
        ASSERT_FALSE(legal.empty());
        ASSERT_TRUE(game.PlayerMove(legal[rng() % legal.size()]));
        ASSERT_TRUE(Settle(game));
    }
    EXPECT_TRUE(view.results.empty());
}

// At most 59 seeds are tried, and the loop stops early once three passes have been checked. The
// test itself needs only one.
TEST_F(GameControllerTest, APassIsShownBeforeTheSideThatKeepsTheMovePlaysOn) {
    // Random games between two players until some have passed.
    int passes = 0;
    for (unsigned seed = 1; seed < 60 && passes < 3; ++seed) {
        view.messages.clear();
        view.statusWhenShown.clear();
        Start(TwoPlayers());
        std::mt19937 rng(seed);
        while (!game.GameOver()) {
            const std::vector<int> legal = LegalSquares(game);
            ASSERT_FALSE(legal.empty()) << "a side to move without a square";
            // The side is read before the move, because after a pass the same side is to move
            // again.
            const Side mover = game.SideToMove();
            ASSERT_TRUE(game.PlayerMove(legal[rng() % legal.size()]));
            if (!view.messages.empty() && view.messages.back().event == TurnEvent::Pass &&
                view.messages.size() > static_cast<std::size_t>(passes)) {
                const TurnOutcome& pass = view.messages.back();
                // The other colour passed: the mover moves again.
                EXPECT_EQ(pass.message, mover == Side::White ? GameMessageKind::BlackPasses
                                                             : GameMessageKind::WhitePasses);
                // The side to move is checked both now and in the status captured when the pass
                // box opened, so the box never shows the passing side as the one to move.
                EXPECT_EQ(game.SideToMove(), mover);
                EXPECT_EQ(view.statusWhenShown.back().toMove, mover);
                ++passes;
            }
        }
    }
    EXPECT_GE(passes, 1) << "no random game had a pass";
}

// The computer plays white, so it opens the game. The expected opening square depends on the board
// size.
TEST_F(GameControllerTest, TheComputerOpensWithItsFixedMoveAndOnlyTheStepButtonsOpen) {
    for (const int n : {8, 10}) {
        SCOPED_TRACE(n);
        view.moves.clear();
        // The spy is created before Start so that any thinkingChanged during the opening is
        // caught. A count of zero means the opening came without a search.
        QSignalSpy thinking(&game, &GameController::thinkingChanged);
        Start(AgainstComputer(Side::White, 3, n));
        ASSERT_EQ(view.moves.size(), 1U);
        EXPECT_EQ(view.moves.front(), (PlayedMove{n == 8 ? 53 : 54, Side::White}));
        EXPECT_EQ(thinking.count(), 0) << "a search ran for the fixed first move";
        const GameCommands c = game.Commands();
        // After the computer's opening move alone, the step buttons are enabled but the menu's
        // undo and redo are not.
        EXPECT_TRUE(c.stepButtons);
        EXPECT_FALSE(c.stepMenu) << "the Match menu's undo and redo opened";
        // After the player's move and the reply both open.
        ASSERT_TRUE(game.PlayerMove(LegalSquares(game).front()));
        ASSERT_TRUE(Settle(game));
        EXPECT_TRUE(game.Commands().stepMenu);
        EXPECT_TRUE(game.Commands().stepButtons);
    }
}

// With holdAnimations set, the view records each move but does not call MoveShown until
// EndAnimation, so the player's move stays in its animation.
TEST_F(GameControllerTest, TheReplyWaitsForTheAnimationOfThePlayersMove) {
    Start(AgainstComputer(Side::Black));
    view.holdAnimations = true;
    ASSERT_TRUE(game.PlayerMove(SquareIndex(4, 2, 8)));
    EXPECT_FALSE(game.Commands().stepMenu) << "steps while the computer replies";
    // The search ends during the animation; its answer waits for it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !game.Thinking(); }, 30000));
    // A short wait lets the search's posted completion be handled. Only the player's move may have
    // been shown so far.
    QTest::qWait(1);
    EXPECT_EQ(view.moves.size(), 1U);
    EXPECT_FALSE(game.Settled()) << "the answer was dropped";
    // A click meanwhile plays nothing: it is the computer's turn.
    EXPECT_FALSE(game.PlayerMove(SquareIndex(5, 2, 8)));
    // Ending the player's animation releases the waiting answer, which is played at once as black.
    // Its own animation is held too, so the flow settles only after the second EndAnimation.
    view.EndAnimation();
    ASSERT_EQ(view.moves.size(), 2U);
    EXPECT_EQ(view.moves[1].mover, Side::Black);
    view.EndAnimation();
    EXPECT_TRUE(game.Settled());
    EXPECT_TRUE(game.Commands().stepMenu);
}

TEST_F(GameControllerTest, WhileTheComputerThinksNothingChangesThePositionAndAStopDropsTheAnswer) {
    // The search runs at depth 9, and the assertion on Thinking makes sure it is still running
    // when the blocked commands below are tried.
    Start(AgainstComputer(Side::Black, 9));
    ASSERT_TRUE(game.PlayerMove(SquareIndex(4, 2, 8)));
    ASSERT_TRUE(game.Thinking());
    const tBoard searched = game.Position();
    const GameCommands c = game.Commands();
    EXPECT_FALSE(c.newGame);
    EXPECT_FALSE(c.hint);
    EXPECT_FALSE(c.stepButtons);
    // NewGame, Undo and Hint are each ignored while the search runs. The position and the single
    // stored move show that none of them took effect.
    game.NewGame();
    game.Undo();
    game.Hint();
    EXPECT_FALSE(game.PlayerMove(SquareIndex(3, 2, 8)));
    EXPECT_EQ(game.Position(), searched);
    EXPECT_EQ(game.Status().movesStored, 1);
    // A late completion of another search finds nothing to do.
    game.SearchDone(12345);
    EXPECT_TRUE(game.Thinking());
    // After the stop, the search's completion may already be posted. DeliverPosted hands it over
    // so the test can check it was dropped.
    game.StopThinking();
    EXPECT_FALSE(game.Thinking());
    DeliverPosted();  // a completion posted by the stopped search is dropped
    EXPECT_EQ(view.moves.size(), 1U) << "the stopped search's answer was played";
    EXPECT_EQ(game.Position(), searched);
}

TEST_F(GameControllerTest, AnAnswerWaitingForTheAnimationIsDroppedWithAReplacedGame) {
    // The computer plays black, so the player, as white, moves first. The new game therefore
    // starts with no move, and the one recorded move is the old game's.
    Start(AgainstComputer(Side::Black));
    view.holdAnimations = true;
    ASSERT_TRUE(game.PlayerMove(SquareIndex(4, 2, 8)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !game.Thinking(); }, 30000));
    QTest::qWait(1);
    ASSERT_FALSE(game.Settled());
    game.NewGame();  // the answer belongs to the old game
    // The old move's animation ends after the game has been replaced, and Settle must then return
    // without the held answer being played.
    view.EndAnimation();
    EXPECT_TRUE(Settle(game));
    EXPECT_EQ(view.moves.size(), 1U) << "the old game's answer reached the new game";
    EXPECT_EQ(game.Status().movesStored, 0);
}

TEST_F(GameControllerTest, TheHintPointsWithoutPlayingAndTheFirstHintIsTheFixedMove) {
    // A hint in a counted game first returns AsksPractice and leaves the game counted. Only the
    // call with Practice::Agreed gives the hint and makes the game practice.
    Start(AgainstComputer(Side::Black));
    // A game that counts asks first; the consent makes it practice.
    EXPECT_EQ(game.Hint(), CommandAnswer::AsksPractice);
    EXPECT_FALSE(game.PracticeGame());
    EXPECT_EQ(game.Hint(Practice::Agreed), CommandAnswer::Done);
    EXPECT_TRUE(game.PracticeGame());
    ASSERT_TRUE(Settle(game));
    // The first hint equals the computer's fixed opening on an 8 board, and it is played as the
    // player's move right after.
    EXPECT_EQ(view.hints, std::vector<int>{53});
    ASSERT_TRUE(game.PlayerMove(53));
    ASSERT_TRUE(Settle(game));
    const int moves = game.Status().movesStored;
    game.Hint();
    ASSERT_TRUE(Settle(game));
    ASSERT_EQ(view.hints.size(), 2U);
    // The second hint comes after the computer's reply. It must be a square the player may play,
    // and the stored moves must be unchanged.
    EXPECT_TRUE(game.PlayerMayPlay(view.hints[1]));
    EXPECT_EQ(game.Status().movesStored, moves) << "the hint played a move";
}

TEST_F(GameControllerTest, UndoRedoAndContinueFromAnEarlierPosition) {
    // With two players, the view's handlers report each animation at once, so no Settle is needed
    // between these six moves.
    Start(TwoPlayers());
    std::mt19937 rng(11);
    for (int i = 0; i < 6; ++i) {
        const std::vector<int> legal = LegalSquares(game);
        ASSERT_TRUE(game.PlayerMove(legal[rng() % legal.size()]));
    }
    ASSERT_TRUE(game.Commands().stepMenu);
    const tBoard last = game.Position();
    // Two undos from six moves show the position after four, and no square is playable while
    // browsing.
    game.Undo();
    game.Undo();
    EXPECT_TRUE(game.Browsing());
    EXPECT_TRUE(game.Commands().continueButtons);
    EXPECT_EQ(game.Status().movesApplied, 4);
    EXPECT_TRUE(LegalSquares(game).empty()) << "a square plays while browsing";
    // Two redos return to the sixth move, which ends browsing and restores the last position.
    game.Redo();
    game.Redo();
    EXPECT_FALSE(game.Browsing()) << "the last move redone ends browsing";
    EXPECT_EQ(game.Position(), last);
    game.JumpTo(2);
    EXPECT_TRUE(game.Browsing());
    EXPECT_EQ(game.Status().movesApplied, 2);
    // Two players: no question; the later moves are gone.
    EXPECT_EQ(game.ContinueFromShown(), CommandAnswer::Done);
    EXPECT_FALSE(game.Browsing());
    EXPECT_EQ(game.Status().movesStored, 2);
    EXPECT_EQ(game.ContinueFromShown(), CommandAnswer::Refused) << "continued while not browsing";
}

TEST_F(GameControllerTest, ContinuingWhereTheComputerIsToMoveLetsItReplyAtOnce) {
    // The computer plays black, so each player move is followed by a reply: two rounds store four
    // moves.
    Start(AgainstComputer(Side::Black));
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(game.PlayerMove(LegalSquares(game).front()));
        ASSERT_TRUE(Settle(game));
    }
    ASSERT_EQ(game.Status().movesStored, 4);
    // One undo shows the position after three moves. Continuing there would let the computer move
    // again, so a counted game first asks for practice and stays browsing.
    game.Undo();  // black, the computer, is to move in the shown position
    ASSERT_EQ(game.SideToMove(), Side::Black);
    EXPECT_EQ(game.ContinueFromShown(), CommandAnswer::AsksPractice);
    EXPECT_TRUE(game.Browsing()) << "continued without the player's consent";
    EXPECT_EQ(game.ContinueFromShown(Practice::Agreed), CommandAnswer::Done);
    EXPECT_TRUE(game.PracticeGame());
    ASSERT_TRUE(Settle(game));
    EXPECT_EQ(game.Status().movesStored, 4) << "three kept and the computer's new answer";
    EXPECT_EQ(game.SideToMove(), Side::White);
    EXPECT_TRUE(game.Commands().stepMenu);
}

TEST_F(GameControllerTest, CommandsThatReplaceTheGameWaitForItsBoxToClose) {
    // A two-player game played to its end with the result box left open.
    Start(TwoPlayers());
    // With holdMessages set, each box stays open until CloseMessage. The loop closes pass boxes
    // before each move, so only the final box is left open.
    view.holdMessages = true;
    std::mt19937 rng(2);
    while (!game.GameOver()) {
        if (view.messageOpen) view.CloseMessage();
        const std::vector<int> legal = LegalSquares(game);
        ASSERT_FALSE(legal.empty());
        ASSERT_TRUE(game.PlayerMove(legal[rng() % legal.size()]));
    }
    if (!view.messageOpen) GTEST_SKIP() << "the game ended without its box";
    ASSERT_EQ(view.messages.back().event, TurnEvent::GameOver);
    const tBoard finished = game.Position();
    const int replacedBefore = view.replaced;
    // Undo and NewGame are both held while the result box is open, so neither the position nor the
    // replaced count changes yet.
    game.Undo();
    game.NewGame();
    EXPECT_EQ(game.Position(), finished) << "the game left the board under its box";
    EXPECT_EQ(view.replaced, replacedBefore);
    EXPECT_FALSE(game.Settled());
    // Closed, what waited follows in order: the step back, then the new game.
    view.CloseMessage();
    EXPECT_EQ(view.replaced, replacedBefore + 2);
    EXPECT_EQ(game.Status().movesStored, 0);
    EXPECT_FALSE(game.Browsing());
    EXPECT_TRUE(game.Settled());
}

// Every move's animation is held in turn, and the first move after which MessageDue is true is
// tested.
TEST_F(GameControllerTest, ABoxWaitingForTheLastMovesAnimationShowsAtOnceWhenACommandComes) {
    Start(TwoPlayers());
    std::mt19937 rng(2);
    while (!game.GameOver()) {
        const std::vector<int> legal = LegalSquares(game);
        ASSERT_FALSE(legal.empty());
        // The last move's animation is held: its box waits for it.
        const tBoard before = game.Position();
        view.holdAnimations = true;
        ASSERT_TRUE(game.PlayerMove(legal[rng() % legal.size()]));
        if (game.MessageDue()) {
            const std::size_t shown = view.messages.size();
            QSignalSpy cut(&game, &GameController::animationCut);
            // NewGame cuts the held animation, emitting animationCut once. Because holdMessages is
            // false, the waiting box shows and closes at once, and the new game follows it.
            game.NewGame();
            EXPECT_EQ(cut.count(), 1) << "the animation went on under the box";
            EXPECT_EQ(view.messages.size(), shown + 1) << "the box did not show first";
            EXPECT_EQ(game.Status().movesStored, 0) << "the new game did not follow the box";
            return;
        }
        // No box is due after this move, so its animation is released before the next move.
        view.EndAnimation();
        view.holdAnimations = false;
        (void)before;
    }
    FAIL() << "no box came in the whole game";
}

TEST_F(GameControllerTest, AnOpenedMatchStartsAtItsFirstPositionAndTheComputerMovesAtItsTurn) {
    // A record of two moves, white then black, against the computer playing white.
    Start(TwoPlayers());
    ASSERT_TRUE(game.PlayerMove(SquareIndex(4, 2, 8)));
    ASSERT_TRUE(game.PlayerMove(LegalSquares(game).front()));
    game.SetValues(AgainstComputer(Side::White));
    SavedMatch match = MatchOf(game);
    const tBoard last = game.Position();

    // The values and the record are reset to a two-player game first, so vsComputer can only come
    // back from the match itself.
    game.SetValues(TwoPlayers());
    game.NewGame();  // a new game and an empty record before the match is taken
    // An opened match starts browsing at move 0 with both moves stored. ReturnToLast goes to the
    // end, where white, the computer, is to move.
    ASSERT_TRUE(game.TakeMatch(std::move(match)));
    EXPECT_TRUE(game.Browsing());
    EXPECT_EQ(game.Status().movesApplied, 0);
    EXPECT_EQ(game.Status().movesStored, 2);
    EXPECT_TRUE(game.Values().vsComputer);
    game.ReturnToLast();
    EXPECT_FALSE(game.Browsing());
    EXPECT_EQ(game.Position(), last);
    EXPECT_EQ(game.SideToMove(), Side::White);
    // ResumeMatch lets the computer answer, which adds a third stored move and passes the turn to
    // black.
    game.ResumeMatch();
    ASSERT_TRUE(Settle(game));
    EXPECT_EQ(game.Status().movesStored, 3) << "the computer did not answer at its turn";
    EXPECT_EQ(game.SideToMove(), Side::Black);
}

TEST_F(GameControllerTest, ANetworkGameSendsThePlayersMovesAndPlaysThePeersLegalOnes) {
    Start(AgainstComputer(Side::Black));
    // The local side plays white, so it moves first. Hint, match files and every step command are
    // disabled for the network game.
    game.StartNetworkGame(/*localBlack=*/false, 8);
    EXPECT_TRUE(game.NetworkGame());
    const GameCommands c = game.Commands();
    EXPECT_FALSE(c.hint);
    EXPECT_FALSE(c.matchFiles);
    EXPECT_FALSE(c.stepMenu || c.stepButtons);
    EXPECT_FALSE(game.WaitingForPeer()) << "white moves first";
    ASSERT_TRUE(game.PlayerMove(SquareIndex(4, 2, 8)));
    // The move is sent as a column and row pair, not as a square index.
    EXPECT_EQ(view.sent, (std::vector<std::pair<int, int>>{{4, 2}}));
    EXPECT_TRUE(game.WaitingForPeer());
    // The peer's turn: the player's clicks, illegal squares and squares off
    // the field play nothing.
    EXPECT_FALSE(game.PlayerMove(SquareIndex(3, 2, 8)));
    // A corner, which is illegal here, and two squares outside the 8 board are each dropped. The
    // flow stays settled, since none of them is kept waiting.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{9, 9}, std::pair{-1, 2}}) {
        game.PeerMove(x, y);
        EXPECT_EQ(view.moves.size(), 1U) << x << "," << y;
        EXPECT_TRUE(game.Settled()) << "a dropped move still waits";
    }
    // MarkedSquares is used because LegalSquares lists only the player's squares, and it is now
    // the peer's turn.
    const int peerSquare = MarkedSquares(game).front();
    const int px = SquareColumn(peerSquare, 8), py = SquareRow(peerSquare, 8);
    game.PeerMove(px, py);
    ASSERT_EQ(view.moves.size(), 2U);
    EXPECT_EQ(view.moves[1], (PlayedMove{SquareIndex(px, py, 8), Side::Black}));
    // The peer's move is played as black but is not sent back, so only the player's one move has
    // been sent.
    EXPECT_EQ(view.sent.size(), 1U) << "the peer's move went back to it";
    EXPECT_FALSE(game.WaitingForPeer());

    // The serial is read before the game ends. ReplaceEndedNetworkGame acts only while this serial
    // still names the game on the board.
    const unsigned ended = game.GameSerial();
    EXPECT_TRUE(game.EndNetworkGame(AgainstComputer(Side::White, 4)));
    EXPECT_FALSE(game.NetworkGame());
    EXPECT_TRUE(game.Values().vsComputer);
    EXPECT_EQ(game.Values().computerSide, Side::White);
    EXPECT_TRUE(game.Commands().hint);
    EXPECT_EQ(view.moves.size(), 2U) << "the computer took over the peer's colour";
    // Ending the network game a second time returns false.
    EXPECT_FALSE(game.EndNetworkGame(AgainstComputer(Side::White, 4))) << "ended twice";
    // A local game takes its place: the computer, white now, opens it.
    game.ReplaceEndedNetworkGame(ended);
    ASSERT_TRUE(Settle(game));
    EXPECT_EQ(game.Status().movesStored, 1);
    // Once another game has taken the board, a late replacement does nothing.
    game.ReplaceEndedNetworkGame(ended);
    EXPECT_EQ(game.Status().movesStored, 1);
}

TEST_F(GameControllerTest, ThePeersMoveWaitsForTheAnimationOfThePlayersMove) {
    Start(TwoPlayers());
    game.StartNetworkGame(/*localBlack=*/false, 8);
    // The peer's move arrives while the player's animation is held. It is played only after
    // EndAnimation.
    view.holdAnimations = true;
    ASSERT_TRUE(game.PlayerMove(SquareIndex(4, 2, 8)));
    const int peerSquare = MarkedSquares(game).front();
    game.PeerMove(SquareColumn(peerSquare, 8), SquareRow(peerSquare, 8));
    EXPECT_EQ(view.moves.size(), 1U) << "the peer's move came over a running animation";
    view.EndAnimation();
    EXPECT_EQ(view.moves.size(), 2U);
}

TEST_F(GameControllerTest, AStartedNetworkGameStopsTheComputersSearch) {
    // The search runs at depth 9, and the assertion confirms it is still running when the network
    // game starts.
    Start(AgainstComputer(Side::Black, 9));
    ASSERT_TRUE(game.PlayerMove(SquareIndex(4, 2, 8)));
    ASSERT_TRUE(game.Thinking());
    // Starting the network game stops the search and starts a fresh 10 board with no stored moves.
    // The local side plays black, so it waits for the peer's first move as white.
    game.StartNetworkGame(/*localBlack=*/true, 10);
    EXPECT_FALSE(game.Thinking());
    EXPECT_EQ(game.BoardSize(), 10);
    EXPECT_EQ(game.Status().movesStored, 0);
    EXPECT_TRUE(game.WaitingForPeer()) << "the peer plays white";
    // The only recorded move is the player's move from the earlier game, since the view is not
    // cleared.
    DeliverPosted();
    EXPECT_EQ(view.moves.size(), 1U) << "the local game's answer reached the network game";
}

TEST_F(GameControllerTest, AfterAStopNothingMovesAndNoBoxShows) {
    Start(AgainstComputer(Side::Black));
    view.holdAnimations = true;
    ASSERT_TRUE(game.PlayerMove(SquareIndex(4, 2, 8)));
    // Stop comes while the player's animation is held. Ending that animation and delivering posted
    // events afterwards must bring no computer move, no box and no turn for the player.
    game.Stop();
    EXPECT_FALSE(game.Thinking());
    view.EndAnimation();
    DeliverPosted();
    EXPECT_EQ(view.moves.size(), 1U);
    EXPECT_TRUE(view.messages.empty());
    EXPECT_FALSE(game.PlayerMayMove());
}

}  // namespace
}  // namespace reversi
