// The game being played and its flow, as one phase the flow waits in (the
// player's or the peer's move, the computer's search, a move's animation, a
// pass or result box) with the data each phase needs. Every command of the
// window arrives here and is decided at once. QtCore only: the window shows
// what the signals say and reports the end of an animation, the close of a
// box, and the dialogs and picture loads that hold the game.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QObject>

#include "Board.h"
#include "Browsing.h"
#include "FileResult.h"
#include "GameState.h"
#include "MatchRecord.h"
#include "MoveList.h"
#include "ThreadWake.h"
#include "TurnAccounting.h"

class QSocketNotifier;

namespace reversi {

struct SavedMatch;

// The settings that travel with a game: who plays, how strong, which field.
struct GameValues {
    bool vsComputer = true;
    Side computerSide = Side::Black;
    int depth = 1;
    bool babyLevel = false;
    bool advancedEngine = false;
    int boardSize = 8;
    bool operator==(const GameValues&) const = default;
};

// The game values of anything that keeps them under the game's own field
// names (the game state, the settings), read and written the same way.
template <class Fields>
GameValues GameValuesOf(const Fields& f) {
    return {.vsComputer = f.VsComputer,
            .computerSide = SideOf(f.ComputerSide),
            .depth = f.Depth,
            .babyLevel = f.BabyLevel,
            .advancedEngine = f.AdvancedEngine,
            .boardSize = f.BoardSize};
}

template <class Fields>
void PutGameValues(Fields& f, const GameValues& v) {
    f.VsComputer = v.vsComputer;
    f.ComputerSide = ToCell(v.computerSide);
    f.Depth = v.depth;
    f.BabyLevel = v.babyLevel;
    f.AdvancedEngine = v.advancedEngine;
    f.BoardSize = v.boardSize;
}

// Where a finished game counts in the statistics: field, engine, level.
struct StatisticsEntry {
    int boardSize = 8;
    bool advancedEngine = false;
    int level = 0;
    bool operator==(const StatisticsEntry&) const = default;
};

// What the status bar shows for the game on the board.
struct GameStatus {
    PositionCounts counts;
    bool gameOver = false;
    Side toMove = Side::White;
    int movesApplied = 0;
    int movesStored = 0;
    bool operator==(const GameStatus&) const = default;
};

// Which commands are open now.
struct GameCommands {
    bool newGame = true;           // Game > New and Settings: not while thinking or loading
    bool hint = true;              // not while the computer thinks, not in a network game
    bool stepMenu = false;         // Match > Undo move / Redo move
    bool stepButtons = false;      // the two step buttons under the move list
    bool continueButtons = false;  // browsing: continue from this or the last position
    bool matchFiles = true;        // Match > Save / Open: not in a network game
    bool operator==(const GameCommands&) const = default;
};

// What the flow waits for now.
enum class GamePhase {
    Idle,          // nothing goes on by itself: browsing, or a position put on the board
    PlayerToMove,  // a click of the local player plays
    PeerToMove,    // a network game waits for the peer's move
    Thinking,      // the computer searches: its reply or a hint
    Animating,     // a move's animation runs; the flow goes on at its end
    BoxOpen,       // a pass or result box is up; the flow goes on when it closes
    Over,          // the game has ended
    Stopped,       // the window has closed: nothing moves any more
};

// The answer to a command that turns a counted game into practice, or to
// one that may need a question first.
enum class CommandAnswer {
    Done,
    Refused,
    // A game against the computer that still counts: ask the practice
    // question, and on Yes send the command again with the consent.
    AsksPractice,
    // A peer is linked: ask whether to end the network game, and on Yes end
    // the link and send the command again.
    AsksToEndLink,
};

// The player's yes to a practice question, sent with the command it was for.
enum class Practice { NotAsked, Agreed };

// What confirming the settings dialog means for the game, as the settings
// plan decided it (the practice question answered).
struct SettingsOutcome {
    bool becomesPractice = false;
    bool restart = false;
    bool fieldSizeChanged = false;
    bool runTurnLoop = false;
};

class GameController : public QObject {
    Q_OBJECT
public:
    explicit GameController(QObject* parent = nullptr);
    ~GameController() override;

    // --- What the game is --------------------------------------------------
    const tBoard& Position() const;
    int BoardSize() const;
    Side SideToMove() const;
    bool GameOver() const;
    bool NetworkGame() const;
    GameValues Values() const;
    GameStatus Status() const;
    GameCommands Commands() const;
    // The moves of the match record, each with the position before it.
    const std::vector<TMove>& Moves() const;
    GamePhase Phase() const { return phase_; }
    bool Browsing() const { return browsing_.Active(); }
    // A search (the computer's reply or a hint) runs.
    bool Thinking() const;
    // A pass or result is waiting for its box or shown in it.
    bool MessageDue() const { return box_.has_value(); }
    // A dialog the player opened, or a picture load, holds the game.
    bool Held() const { return playerDialogs_ > 0 || loading_; }
    // A picture load holds the game's input.
    bool Loading() const { return loading_; }
    // Nothing is under way that goes on by itself: no search, no answer or
    // peer move waiting, no box due to open, nothing queued (an animation
    // may still run). The player (or the peer) is to act, or a box waits
    // for its player.
    bool Settled() const;
    // Where a game of these values counts.
    StatisticsEntry CurrentStatisticsEntry() const;
    bool PracticeGame() const;
    // The game would be counted at its end: against the computer, not yet
    // practice, not over. Taking a hint, continuing from an earlier position
    // or changing the computer's level makes it practice (after a question).
    bool CountedGameUnderWay() const;
    // In a network game the peer is to move.
    bool WaitingForPeer() const;
    // The board text the peer's board request is answered with.
    std::string BoardText() const;
    // Counts the games put on the board: a later action meant for one game
    // finds out whether another has taken its place.
    unsigned GameSerial() const { return gameSerial_; }

    // --- Rules of the flow ---------------------------------------------------
    // A click on the board may play a square now (the side to move is the
    // player's, nothing runs, not browsing).
    bool PlayerMayMove() const;
    // That, and square is legal: where the hand cursor shows.
    bool PlayerMayPlay(int square) const;
    // The pointer's square is tracked (the hand cursor, its sound).
    bool PointerTracked() const;
    // A click on the board opens the history choice (browsing).
    bool HistoryChoiceOnClick() const;
    // The right click's help marks may show.
    bool HelpAllowed() const;
    // A hint may be asked for now.
    bool HintAllowed() const;
    // The move list's jumps follow the step buttons.
    bool StepsAllowed() const;
    // The squares where the side to move may play (help marks).
    tBoard LegalMarks() const;

    // --- Commands ----------------------------------------------------------------
    // The game values of the next game, or of this one where they may change.
    void SetValues(const GameValues& values);
    // A practice game is not counted in the statistics.
    void MakePractice();
    // The settings dialog's game values, confirmed: level and engine count
    // from the computer's next move; opponent and colour wait for a game not
    // played over the network; the field changes only with a restart. A
    // restart is a new game (the computer opens at once when it plays
    // white); otherwise the turn loop goes on where the outcome says.
    void ApplySettings(GameValues chosen, const SettingsOutcome& outcome);
    // A new game with the values in force; the computer opens at once when
    // it plays white. In a network game both sides restart: the peer on the
    // restart sent (restartToSend), this side at once. Refused while the
    // computer thinks; a box of the old game shows first.
    void NewGame();
    // The same, without going on (start-up, before the window is wired).
    void Reset();
    // Browsing on or off without a step (start-up with a match to open).
    void SetBrowsing(bool active);
    // The colour names of the move list's lines.
    void SetSideNames(const std::string& white, const std::string& black);
    // The window's move list follows the record (null detaches it).
    void SetMoveList(MoveListView* list);
    // The window goes: the record is released.
    void ReleaseRecord();
    // Writes the record as a saved match.
    FileResult SaveMatch(const std::string& file) const;
    // The player's square: false when a click may not play it now.
    bool PlayerMove(int square);
    // The peer's move: it waits in order with the peer's other moves until
    // the flow can play it, and is played when it is legal then.
    void PeerMove(int x, int y);
    // The computer's suggestion for the side to move (hintFound).
    CommandAnswer Hint(Practice consent = Practice::NotAsked);
    // Browsing the record: each is refused while the computer thinks, and
    // waits for a pass or result box to close.
    void Undo();
    void Redo();
    void JumpTo(int line);
    void ReturnToLast();
    // Continues from the shown position; the computer replies when it is to
    // move. AsksPractice when a counted game would become practice without
    // the consent; Refused when not browsing.
    CommandAnswer ContinueFromShown(Practice consent = Practice::NotAsked);
    // The turn loop goes on from the position on the board (start-up,
    // settings applied): the computer moves when it is to. SkipFirstCount
    // false counts the position first, as after a move.
    void ProcessTurn(bool SkipFirstCount = true);
    // A match opened at the computer's turn: it replies at once, and the
    // steps are off until it has.
    void ResumeMatch();
    // May a match be opened now? AsksToEndLink while a peer is linked (the
    // match never opens into a linked game); Refused while the computer
    // thinks; Done: the window reads the file and sends TakeMatch.
    CommandAnswer MayOpenMatch() const;
    // Takes a match read from a file: the board shows its first position,
    // browsing on (ReturnToLast then shows the last). A computer's answer
    // still waiting is dropped with the game it was for. Refused while a
    // peer is linked.
    bool TakeMatch(SavedMatch&& match);
    // A peer is linked or not (the network session's link state).
    void SetLinkUp(bool up);
    // A network game on the field of `boardSize`, the local player black or
    // white: it starts at once, also under a box of the old game (that
    // game is gone; its box's close finds nothing to continue).
    void StartNetworkGame(bool localBlack, int boardSize);
    // The link's end: back to the values of a local game. True when a
    // network game was running: a local game is to take its place
    // (ReplaceEndedNetworkGame) once the player has been told.
    bool EndNetworkGame(const GameValues& local);
    // A new local game on the ended network game's field, unless another
    // game has taken the board since the game of `serial`.
    void ReplaceEndedNetworkGame(unsigned serial);
    // Runs `command` now, or, while a pass or result box is due or open,
    // once it has closed (the box shows at once, the animation cut short):
    // nothing replaces a game under its own box.
    void WhenNoMessage(std::function<void()> command);
    // Stops a running search and joins it: its answer is dropped.
    void StopThinking();
    // The window closes: no more moves, no more boxes.
    void Stop();

    // --- What holds the game -------------------------------------------------
    // A dialog the player opened is up (file, settings, volume...): none of
    // the computer's moves is played, shown or counted behind it, and no box
    // opens. Commands sent while it is up are decided then; after the close
    // the flow goes on.
    void PlayerDialogOpened();
    void PlayerDialogClosed();
    // A picture load runs: no player or computer move, and the peer's moves
    // wait in their queue until it has ended (also those for a network game
    // whose field loads). After EndLoading the held flow goes on from the
    // event loop, once the load's caller has gone on.
    void BeginLoading();
    void EndLoading();

    // --- What the window reports --------------------------------------------
    // The last move's animation has ended (or was not started).
    void MoveShown();
    // The pass or result box has closed.
    void MessageClosed();
    // The search's completion, on the main thread.
    void SearchDone(unsigned serial);

signals:
    // The position is about to change by a move (the animations keep the old one).
    void moveStarting();
    // A move stands on the board: animate it and report MoveShown.
    void moveMade(int square, Side mover);
    // Another position is on the board (new game, step, opened match).
    void positionReplaced();
    // The status texts, the move counter or whose turn it is changed.
    void statusChanged();
    // Commands() changed.
    void commandsChanged();
    void browsingChanged(bool active);
    // A pass or the end: show the box and report MessageClosed.
    void turnMessageDue(const TurnOutcome& outcome);
    void showTurnMessage(const TurnOutcome& outcome);
    // The box is closed and the flow has gone on (a network game lets the
    // peer's input through again).
    void turnMessageDone();
    // A finished game that counts, counted once when it ends; its statistics
    // window follows the result box.
    void resultCounted(PlayerResult result, const StatisticsEntry& entry);
    // Emitted once the flow has gone on after the result box.
    void statisticsDue(const StatisticsEntry& entry);
    void thinkingChanged(bool thinking);
    void hintFound(int square);
    // The player's move in a network game, for the peer.
    void moveToSend(int x, int y);
    // A restart of the network game, for the peer.
    void restartToSend();
    // An animation still running is to end now (a box shows over it).
    void animationCut();

private:
    enum class SearchPurpose { Reply, Hint };
    struct SearchJob {
        SearchPurpose purpose = SearchPurpose::Reply;
        unsigned serial = 0;
        tBoard position{};
        Side side = Side::White;
    };
    // A pass or result: due after the move's animation, then open.
    struct TurnBox {
        TurnOutcome outcome;
        std::optional<PlayerResult> result;
        StatisticsEntry entry;
        // The turn loop goes on after it (not once its network game has ended).
        bool loopGoesOn = true;
    };

    // The flow goes on from where it stands, as far as it goes by itself.
    // Every transition is complete before its signal goes out, so a slot
    // that reports back at once (an animation not shown) finds the phase
    // it left.
    void GoOn();
    // The phase of a flow at rest with the turn loop running.
    GamePhase RestPhase() const;
    bool AtRest() const;
    bool ComputersTurn() const;
    // The board takes the player's input: the computer does not think and
    // the peer is not to move.
    bool BoardInputOpen() const;
    // The peer's square is legal for the side to move now: the one check of
    // a peer's move.
    struct PeerSquare {
        int column = 0;
        int row = 0;
    };
    bool PeerMoveLegal(const PeerSquare& move) const;
    // The one path of every move to the board: the player's, the peer's and
    // the computer's. The move is accounted (status, pass, end, count) and
    // animated; the computer's reply is searched during the animation.
    void PlayMove(int square);
    // The accounting after a move (or the computer's "no move").
    void Account();
    // The computer's answer for the side to move: the fixed first move, or
    // a search whose completion comes later (SearchDone).
    void RunEngine(SearchPurpose purpose);
    void StartSearch(SearchPurpose purpose);
    void PlayAnswer(int answer);
    // The position on the board gives way (undo, redo, jump, load, new
    // game, network start): every phase is left here, the animation wait
    // and the box due with it, a search and a waiting answer are dropped,
    // and the flow stands still until the caller starts it.
    void LeavePosition(bool newGame);
    // True when command waits for a box (and is queued to run after it).
    bool Deferred(std::function<void()> command);
    void Step(std::optional<PositionStatus> shown);
    void SetStepsOn(bool menu, bool buttons);
    void UpdateSteps();
    void EmitCommandsIfChanged();
    void StartNetworkGameNow(bool localBlack, int boardSize, std::deque<PeerSquare> early = {});
    // Commands are taken: not stopped, no picture load under way.
    bool Accepting() const;

    // The search thread's completion only wakes this thread; the answer
    // waits in the search thread, which SearchDone joins.
    ThreadWake searchWake_;
    std::unique_ptr<QSocketNotifier> searchWoken_;
    // The game itself: position, flags, match record and search thread.
    GameState state_;
    TBrowsing browsing_;
    GamePhase phase_ = GamePhase::Idle;
    // Thinking; during Animating also the reply searched meanwhile.
    std::optional<SearchJob> search_;
    // The computer's answer, waiting for the animation before it (or for
    // a hold to end).
    std::optional<int> answer_;
    // Animating: the box due at its end; BoxOpen: the box up.
    std::optional<TurnBox> box_;
    // Commands that came while a box was due or open, in order.
    std::deque<std::function<void()>> afterBox_;
    // The peer's moves, in the order they came, until the flow can play them.
    std::deque<PeerSquare> peerMoves_;
    int playerDialogs_ = 0;
    bool loading_ = false;
    bool linkUp_ = false;
    unsigned searchSerial_ = 0;
    unsigned gameSerial_ = 0;
    // The step controls follow the record once the computer has replied.
    bool updateStepsAtRest_ = false;
    bool stepMenuOn_ = false;
    bool stepButtonsOn_ = false;
    GameCommands shownCommands_;
};

// Holds the game for the life of a dialog the player opened: the commands
// the dialog returns are sent while it still holds, so they are decided
// before the computer's turn goes on.
class PlayerDialogScope {
public:
    explicit PlayerDialogScope(GameController& game) : game_(&game) { game_->PlayerDialogOpened(); }
    ~PlayerDialogScope() { game_->PlayerDialogClosed(); }
    PlayerDialogScope(const PlayerDialogScope&) = delete;
    PlayerDialogScope& operator=(const PlayerDialogScope&) = delete;

private:
    GameController* game_;
};

}  // namespace reversi
