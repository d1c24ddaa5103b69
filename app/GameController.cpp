#include "GameController.h"

#include <utility>

#include <QSocketNotifier>
#include <QTimer>

#include "EngineUnit.h"
#include "StatisticsTable.h"

namespace reversi {

namespace {
// White's fixed first move when the computer opens: E6 on 8 x 8, D5 on 10 x 10.
constexpr int FirstMove8 = 53;
constexpr int FirstMove10 = 54;

int OpeningSquare(int boardSize) { return boardSize == 8 ? FirstMove8 : FirstMove10; }
}  // namespace

GameController::GameController(QObject* parent)
    : QObject(parent),
      searchWoken_(
          std::make_unique<QSocketNotifier>(searchWake_.Descriptor(), QSocketNotifier::Read)) {
    // The held search has ended (its running flag is released after its
    // answer is stored): take it. Wakes of searches stopped since find
    // nothing, or a search still running.
    connect(searchWoken_.get(), &QSocketNotifier::activated, this, [this] {
        if (searchWake_.Take() && search_ && state_.SearchThread && !state_.SearchThread->Running())
            SearchDone(search_->serial);
    });
    connect(&browsing_, &TBrowsing::activeChanged, this, [this](bool active) {
        emit browsingChanged(active);
        EmitCommandsIfChanged();
    });
    shownCommands_ = Commands();
}

GameController::~GameController() { StopThinking(); }

// --- What the game is ---------------------------------------------------------

const tBoard& GameController::Position() const { return state_.Boards[0]; }
int GameController::BoardSize() const { return state_.BoardSize; }
Side GameController::SideToMove() const { return SideOf(state_.SideToMove); }
bool GameController::GameOver() const { return state_.GameOver; }
bool GameController::NetworkGame() const { return state_.NetworkGame; }

const std::vector<TMove>& GameController::Moves() const {
    static const std::vector<TMove> none;
    return state_.Tracker ? state_.Tracker->moves() : none;
}

GameValues GameController::Values() const { return GameValuesOf(state_); }

GameStatus GameController::Status() const {
    const auto& g = state_;
    const PositionStatus shown = DescribePosition(g.Boards[0], g.BoardSize);
    return {.counts = shown.counts,
            .gameOver = g.GameOver || shown.gameOver,
            .toMove = SideOf(g.SideToMove),
            .movesApplied = g.Tracker ? g.Tracker->current() : 0,
            .movesStored = g.Tracker ? g.Tracker->count() : 0};
}

GameCommands GameController::Commands() const {
    // While pictures load nothing of the game is open.
    const bool held = Thinking() || loading_;
    const bool network = NetworkGame();
    return {.newGame = !held,
            .hint = !held && !network,
            .stepMenu = stepMenuOn_ && !held,
            .stepButtons = stepButtonsOn_ && !held,
            .continueButtons = Browsing() && !loading_,
            .matchFiles = !network && !loading_};
}

StatisticsEntry GameController::CurrentStatisticsEntry() const {
    const auto& g = state_;
    return {.boardSize = g.BoardSize,
            .advancedEngine = g.AdvancedEngine,
            .level = TStatisticsTable::LevelIndex(g.BabyLevel, g.Depth)};
}

bool GameController::Thinking() const { return search_.has_value() || state_.ThreadRunning; }

bool GameController::Settled() const {
    return !search_ && !answer_ && peerMoves_.empty() && afterBox_.empty() &&
           !(box_ && phase_ != GamePhase::BoxOpen);
}

bool GameController::PracticeGame() const { return state_.PracticeGame; }

bool GameController::CountedGameUnderWay() const { return reversi::CountedGameUnderWay(state_); }

bool GameController::WaitingForPeer() const { return NetworkGame() && !IsPlayersTurn(state_); }

std::string GameController::BoardText() const {
    std::string text;
    BoardToText(state_, text);
    return text;
}

// --- Rules of the flow ----------------------------------------------------------

bool GameController::Accepting() const { return phase_ != GamePhase::Stopped && !loading_; }

bool GameController::AtRest() const {
    switch (phase_) {
        case GamePhase::Idle:
        case GamePhase::PlayerToMove:
        case GamePhase::PeerToMove:
        case GamePhase::Over:
            return true;
        default:
            return false;
    }
}

GamePhase GameController::RestPhase() const {
    const auto& g = state_;
    if (phase_ == GamePhase::Stopped) return GamePhase::Stopped;
    if (g.GameOver) return GamePhase::Over;
    if (g.NetworkGame && !IsPlayersTurn(g)) return GamePhase::PeerToMove;
    return GamePhase::PlayerToMove;
}

bool GameController::ComputersTurn() const {
    const auto& g = state_;
    return g.VsComputer && !g.NetworkGame && g.SideToMove == g.ComputerSide;
}

bool GameController::PlayerMayMove() const {
    const auto& g = state_;
    if (!Accepting() || g.GameOver || Thinking() || g.Routines.CanMove == nullptr) return false;
    // In a network game the "computer side" is the local player's colour.
    if (g.NetworkGame) return IsPlayersTurn(g);
    // Against the computer a click only ever plays the player's colour.
    return !ComputersTurn();
}

bool GameController::PlayerMayPlay(int square) const {
    const auto& g = state_;
    return !Browsing() && PlayerMayMove() && IsPlayingSquare(square, g.BoardSize) &&
           CanMove(g, g.Boards[0], square, g.SideToMove, OtherSide(g));
}

bool GameController::BoardInputOpen() const {
    return Accepting() && !Thinking() && !WaitingForPeer();
}

bool GameController::PointerTracked() const { return !Browsing() && BoardInputOpen(); }

bool GameController::HistoryChoiceOnClick() const {
    return Browsing() && !GameOver() && BoardInputOpen();
}

bool GameController::HelpAllowed() const { return BoardInputOpen(); }

bool GameController::PeerMoveLegal(const PeerSquare& move) const {
    const auto& g = state_;
    const int n = g.BoardSize;
    if (!g.NetworkGame || g.GameOver || IsPlayersTurn(g) || g.Routines.CanMove == nullptr)
        return false;
    if (move.column < 0 || move.column >= n || move.row < 0 || move.row >= n) return false;
    const int square = SquareIndex(move.column, move.row, n);
    return IsPlayingSquare(square, n) &&
           CanMove(g, g.Boards[0], square, g.SideToMove, OtherSide(g));
}

bool GameController::HintAllowed() const {
    const auto& g = state_;
    const bool resting = phase_ == GamePhase::Idle || phase_ == GamePhase::PlayerToMove;
    return Accepting() && resting && !g.GameOver && !g.NetworkGame && !Browsing() && !Thinking() &&
           !box_;
}

bool GameController::StepsAllowed() const { return stepButtonsOn_ && !Thinking(); }

tBoard GameController::LegalMarks() const {
    const auto& g = state_;
    return LegalSquareMarks(g.Boards[0], g.BoardSize, SideOf(g.SideToMove));
}

// --- The flow -----------------------------------------------------------------------

void GameController::GoOn() {
    // Only a flow at rest goes on: a running search, animation or open box
    // ends by its own event. A picture load holds everything.
    if (AtRest() && !loading_) {
        // A dialog the player opened holds the computer's moves and the boxes.
        const bool dialog = playerDialogs_ > 0;
        auto& g = state_;
        if (box_) {
            if (dialog) return EmitCommandsIfChanged();
            phase_ = GamePhase::BoxOpen;
            emit showTurnMessage(box_->outcome);
            return EmitCommandsIfChanged();
        }
        // What waited for a box comes first, in order.
        if (!afterBox_.empty()) {
            auto command = std::move(afterBox_.front());
            afterBox_.pop_front();
            command();
            return GoOn();
        }
        if (answer_) {
            if (dialog) return EmitCommandsIfChanged();
            const int answer = *answer_;
            answer_.reset();
            PlayAnswer(answer);
            return EmitCommandsIfChanged();
        }
        // A reply searched during the move's animation is still running.
        if (search_) {
            phase_ = GamePhase::Thinking;
            return EmitCommandsIfChanged();
        }
        // The peer's moves, each checked on the position it is played on.
        while (!peerMoves_.empty()) {
            const PeerSquare move = peerMoves_.front();
            peerMoves_.pop_front();
            if (PeerMoveLegal(move)) {
                PlayMove(SquareIndex(move.column, move.row, g.BoardSize));
                return EmitCommandsIfChanged();
            }
        }
        if (phase_ != GamePhase::Idle && !dialog && !g.GameOver && !Browsing() && ComputersTurn()) {
            RunEngine(SearchPurpose::Reply);
            return EmitCommandsIfChanged();
        }
        // The flow rests: the player (or the peer) is to move, or the game is over.
        if (phase_ != GamePhase::Idle) phase_ = RestPhase();
        if (updateStepsAtRest_ && !dialog) {
            updateStepsAtRest_ = false;
            UpdateSteps();
        }
    }
    EmitCommandsIfChanged();
}

void GameController::EmitCommandsIfChanged() {
    const GameCommands now = Commands();
    if (now == shownCommands_) return;
    shownCommands_ = now;
    emit commandsChanged();
}

void GameController::PlayMove(int square) {
    auto& g = state_;
    const int me = g.SideToMove;
    const int opp = Opponent(me);
    emit moveStarting();
    // Recorded before the board changes: the record keeps the position before.
    g.Tracker->AddMove(g, square, me, opp);
    g.Boards[0][static_cast<std::size_t>(square)] = static_cast<std::uint8_t>(me);
    MakeMove(g, g.Boards[0], square, me, opp);
    // The window reports the end of the move's animation (at once without one).
    phase_ = GamePhase::Animating;
    Account();
    // The computer's reply is searched while the move is shown.
    const bool replies = !box_ && !g.GameOver && !Browsing() && ComputersTurn();
    if (replies) StartSearch(SearchPurpose::Reply);
    // The player's turn follows without a box: the steps open as the move shows.
    if (updateStepsAtRest_ && !replies && !box_) {
        updateStepsAtRest_ = false;
        UpdateSteps();
    }
    emit moveMade(square, SideOf(me));
}

void GameController::Account() {
    auto& g = state_;
    const TurnOutcome outcome = AdvanceTurn(g);
    emit statusChanged();
    if (outcome.event == TurnEvent::NextSide) return;
    // A finished game counts now, once, as the game it ends: whatever
    // happens while its box waits cannot lose or move the count.
    const std::optional<PlayerResult> result =
        outcome.event == TurnEvent::GameOver ? CountedResult(g, outcome.counts) : std::nullopt;
    const StatisticsEntry entry = CurrentStatisticsEntry();
    if (result) emit resultCounted(*result, entry);
    box_ = TurnBox{.outcome = outcome, .result = result, .entry = entry};
    emit turnMessageDue(outcome);
}

void GameController::RunEngine(SearchPurpose purpose) {
    auto& g = state_;
    const int opening = OpeningSquare(g.BoardSize);
    // The first move of a game is fixed: no search. (Only where it is legal:
    // a position set up otherwise is searched like any other.) It opens the
    // two step buttons, not the Match menu's items.
    if (g.FirstMove && g.SideToMove == CellWhite &&
        CanMove(g, g.Boards[0], opening, CellWhite, CellBlack)) {
        stepButtonsOn_ = true;
        if (purpose == SearchPurpose::Reply) {
            PlayAnswer(opening);
        } else {
            emit hintFound(opening);
        }
        return;
    }
    StartSearch(purpose);
}

void GameController::StartSearch(SearchPurpose purpose) {
    auto& g = state_;
    search_ = SearchJob{.purpose = purpose,
                        .serial = ++searchSerial_,
                        .position = g.Boards[0],
                        .side = SideOf(g.SideToMove)};
    if (AtRest()) phase_ = GamePhase::Thinking;
    // The completion runs on the search thread: it only wakes this thread.
    // The search is joined before this object goes.
    reversi::StartSearch(state_, [this] { searchWake_.Wake(); });
    emit thinkingChanged(true);
}

void GameController::SearchDone(unsigned serial) {
    // A completion that arrives late (the search was stopped or replaced)
    // finds nothing to do.
    if (!search_ || search_->serial != serial) return;
    const SearchJob job = *search_;
    search_.reset();
    const int answer = FinishSearch(state_);
    if (phase_ == GamePhase::Thinking) phase_ = RestPhase();
    emit thinkingChanged(false);
    const auto& g = state_;
    // The answer is for the position searched and nothing else.
    const bool same =
        !g.GameOver && g.Boards[0] == job.position && SideOf(g.SideToMove) == job.side;
    if (job.purpose == SearchPurpose::Hint) {
        if (same && answer != PassMove && IsPlayingSquare(answer, g.BoardSize))
            emit hintFound(answer);
    } else if (same) {
        // Played once the move before it has been shown and no dialog holds it.
        answer_ = answer;
    }
    GoOn();
}

void GameController::PlayAnswer(int answer) {
    auto& g = state_;
    if (g.GameOver || Browsing() || !ComputersTurn()) return GoOn();
    // An answer that is not legal here (or "no move") plays nothing; the
    // accounting then hands the turn on.
    if (answer != PassMove && IsPlayingSquare(answer, g.BoardSize) &&
        CanMove(g, g.Boards[0], answer, g.SideToMove, OtherSide(g))) {
        PlayMove(answer);
        return;
    }
    Account();
    GoOn();
}

void GameController::LeavePosition(bool newGame) {
    StopThinking();
    answer_.reset();
    box_.reset();
    peerMoves_.clear();
    // The animation wait ends with the position it showed: the window stops
    // the animation on positionReplaced, and a late report finds nothing.
    if (phase_ != GamePhase::Stopped) phase_ = GamePhase::Idle;
    if (newGame) ++gameSerial_;
}

bool GameController::Deferred(std::function<void()> command) {
    if (!box_) return false;
    // The box shows at once, over the last move standing whole.
    if (phase_ == GamePhase::Animating) {
        phase_ = RestPhase();
        emit animationCut();
    }
    afterBox_.push_back(std::move(command));
    GoOn();
    return true;
}

void GameController::SetStepsOn(bool menu, bool buttons) {
    stepMenuOn_ = menu;
    stepButtonsOn_ = buttons;
}

void GameController::UpdateSteps() {
    const auto& g = state_;
    if (g.NetworkGame) {
        SetStepsOn(false, false);
        return;
    }
    if (g.Tracker && g.Tracker->count() > 0) SetStepsOn(true, true);
}

// --- Commands ---------------------------------------------------------------------

void GameController::SetValues(const GameValues& values) {
    PutGameValues(state_, values);
    EmitCommandsIfChanged();
}

void GameController::MakePractice() { state_.PracticeGame = true; }

void GameController::ApplySettings(GameValues chosen, const SettingsOutcome& outcome) {
    if (!Accepting()) return;
    const GameValues current = Values();
    if (NetworkGame()) {
        chosen.vsComputer = current.vsComputer;
        chosen.computerSide = current.computerSide;
    }
    if (!outcome.fieldSizeChanged) chosen.boardSize = current.boardSize;
    SetValues(chosen);
    if (outcome.becomesPractice) MakePractice();
    if (outcome.restart) {
        NewGame();
    } else if (outcome.runTurnLoop) {
        // A new level counts from the computer's next move.
        ProcessTurn(true);
    }
}

void GameController::NewGame() {
    // Never while the computer thinks: its answer belongs to this game.
    if (!Accepting() || Thinking()) return;
    if (Deferred([this] { NewGame(); })) return;
    auto& g = state_;
    if (g.NetworkGame) {
        // Both sides restart: the peer on "R", this side at once.
        emit restartToSend();
        StartNetworkGameNow(g.ComputerSide == CellBlack, g.BoardSize);
        return;
    }
    Reset();
    emit positionReplaced();
    phase_ = RestPhase();
    GoOn();
}

void GameController::Reset() {
    LeavePosition(true);
    reversi::NewGame(state_);
    browsing_.SetActive(false);
    SetStepsOn(false, false);
    EmitCommandsIfChanged();
}

void GameController::SetBrowsing(bool active) { browsing_.SetActive(active); }

void GameController::SetSideNames(const std::string& white, const std::string& black) {
    reversi::SetSideNames(state_, white, black);
}

void GameController::SetMoveList(MoveListView* list) {
    if (state_.Tracker) state_.Tracker->SetMoveList(list);
}

void GameController::ReleaseRecord() {
    auto& g = state_;
    if (!g.Tracker) return;
    g.Tracker->SetMoveList(nullptr);
    g.Tracker.reset();
}

FileResult GameController::SaveMatch(const std::string& file) const {
    return state_.Tracker->SaveToFile(state_, file);
}

bool GameController::PlayerMove(int square) {
    const bool resting = phase_ == GamePhase::Idle || phase_ == GamePhase::PlayerToMove;
    if (!resting || box_ || answer_ || !PlayerMayPlay(square)) return false;
    auto& g = state_;
    // As long as the computer replies, no step through the record.
    if (g.VsComputer) SetStepsOn(false, false);
    updateStepsAtRest_ = true;
    const int n = g.BoardSize;
    if (g.NetworkGame) emit moveToSend(SquareColumn(square, n), SquareRow(square, n));
    PlayMove(square);
    GoOn();
    return true;
}

void GameController::PeerMove(int x, int y) {
    if (phase_ == GamePhase::Stopped) return;
    // During a picture load the move may be for the network game whose
    // field is loading: it waits, and is checked on the position it is
    // played on (on the field of that game).
    if (!NetworkGame() && !loading_) return;
    peerMoves_.push_back({x, y});
    GoOn();
}

CommandAnswer GameController::Hint(Practice consent) {
    if (!HintAllowed()) return CommandAnswer::Refused;
    if (CountedGameUnderWay()) {
        if (consent != Practice::Agreed) return CommandAnswer::AsksPractice;
        MakePractice();
    }
    RunEngine(SearchPurpose::Hint);
    GoOn();
    return CommandAnswer::Done;
}

void GameController::Step(std::optional<PositionStatus> shown) {
    if (shown) {
        LeavePosition(false);
        emit positionReplaced();
    }
    GoOn();
}

void GameController::Undo() {
    if (!Accepting() || NetworkGame()) return;
    if (Deferred([this] { Undo(); })) return;
    Step(browsing_.Undo(state_));
}

void GameController::Redo() {
    if (!Accepting() || NetworkGame()) return;
    if (Deferred([this] { Redo(); })) return;
    Step(browsing_.Redo(state_));
}

void GameController::JumpTo(int line) {
    if (!Accepting() || NetworkGame()) return;
    if (Deferred([this, line] { JumpTo(line); })) return;
    Step(browsing_.JumpTo(state_, line));
}

void GameController::ReturnToLast() {
    if (!Accepting()) return;
    if (Deferred([this] { ReturnToLast(); })) return;
    Step(browsing_.ReturnToLast(state_));
}

CommandAnswer GameController::ContinueFromShown(Practice consent) {
    if (!Accepting() || !Browsing() || Thinking()) return CommandAnswer::Refused;
    // Taking moves back against the computer is practice: such a game is
    // not counted in the statistics.
    if (CountedGameUnderWay()) {
        if (consent != Practice::Agreed) return CommandAnswer::AsksPractice;
        MakePractice();
    }
    const auto outcome = browsing_.ContinueFromShown(state_, [] { return true; });
    if (outcome != TBrowsing::ContinueOutcome::Continued) return CommandAnswer::Refused;
    emit statusChanged();
    // As after the player's move: no steps while the computer replies.
    if (state_.VsComputer) {
        SetStepsOn(false, false);
        updateStepsAtRest_ = true;
    }
    phase_ = RestPhase();
    GoOn();
    return CommandAnswer::Done;
}

void GameController::ResumeMatch() {
    if (!Accepting() || state_.GameOver || !ComputersTurn()) return;
    SetStepsOn(false, false);
    updateStepsAtRest_ = true;
    if (AtRest()) phase_ = RestPhase();
    GoOn();
}

void GameController::ProcessTurn(bool SkipFirstCount) {
    if (!Accepting() || state_.GameOver) return;
    if (AtRest()) phase_ = RestPhase();
    if (!SkipFirstCount) Account();
    GoOn();
}

CommandAnswer GameController::MayOpenMatch() const {
    if (phase_ == GamePhase::Stopped) return CommandAnswer::Refused;
    if (linkUp_) return CommandAnswer::AsksToEndLink;
    return CommandAnswer::Done;
}

bool GameController::TakeMatch(SavedMatch&& match) {
    // A match never opens into a linked game: the link is ended first.
    if (MayOpenMatch() != CommandAnswer::Done) return false;
    LeavePosition(true);
    auto& g = state_;
    g.Tracker->TakeMatch(g, std::move(match));
    g.BoardSize = g.Tracker->boardsize();
    g.GameOver = false;
    g.SideToMove = CellWhite;
    SelectEngine(g);
    InitBoards(g);
    UpdateSteps();
    g.Tracker->GoToStart(g);
    browsing_.Refresh(state_);
    browsing_.SetActive(true);
    emit positionReplaced();
    GoOn();
    return true;
}

void GameController::SetLinkUp(bool up) { linkUp_ = up; }

void GameController::StartNetworkGame(bool localBlack, int boardSize) {
    if (phase_ == GamePhase::Stopped) return;
    // The old game's commands waiting for its box go with it.
    afterBox_.clear();
    // Moves queued while no network game ran came while the new game's
    // field loaded: they are the new game's first.
    std::deque<PeerSquare> early;
    if (!NetworkGame()) early.swap(peerMoves_);
    StartNetworkGameNow(localBlack, boardSize, std::move(early));
}

void GameController::StartNetworkGameNow(bool localBlack, int boardSize,
                                         std::deque<PeerSquare> early) {
    LeavePosition(true);
    peerMoves_ = std::move(early);
    auto& g = state_;
    g.BoardSize = boardSize;
    reversi::NewGame(state_);
    browsing_.SetActive(false);
    SetStepsOn(false, false);
    g.NetworkGame = true;
    g.VsComputer = false;
    // In a network game the "computer side" is the local player's colour.
    g.ComputerSide = localBlack ? CellBlack : CellWhite;
    emit positionReplaced();
    phase_ = RestPhase();
    GoOn();
}

bool GameController::EndNetworkGame(const GameValues& local) {
    auto& g = state_;
    const bool wasGame = g.NetworkGame;
    g.NetworkGame = false;
    peerMoves_.clear();
    // Opponent and colour return to the settings' values.
    g.VsComputer = local.vsComputer;
    g.ComputerSide = ToCell(local.computerSide);
    UpdateSteps();
    // The game stands still until a new one starts: the computer does not
    // take over the peer's colour, neither now nor after a move's animation
    // or a box still up.
    if (AtRest() || phase_ == GamePhase::Animating) phase_ = GamePhase::Idle;
    if (box_) box_->loopGoesOn = false;
    emit statusChanged();
    GoOn();
    return wasGame;
}

void GameController::ReplaceEndedNetworkGame(unsigned serial) {
    if (serial != gameSerial_ || NetworkGame()) return;
    NewGame();
}

void GameController::WhenNoMessage(std::function<void()> command) {
    // What waits for a box runs from the event loop once it has closed,
    // never inside the close's own report: it may open a dialog.
    if (Deferred([this, command] { QTimer::singleShot(0, this, command); })) return;
    command();
}

void GameController::StopThinking() {
    if (!search_ && !state_.SearchThread && !state_.ThreadRunning) return;
    // A stopped search answers "no move"; joining it here means nothing
    // freed afterwards can still be in use by it.
    reversi::StopSearch(state_);
    FinishSearch(state_);
    const bool was = search_.has_value();
    search_.reset();
    if (phase_ == GamePhase::Thinking) phase_ = RestPhase();
    if (was) emit thinkingChanged(false);
}

void GameController::Stop() {
    StopThinking();
    phase_ = GamePhase::Stopped;
    state_.GameOver = true;
    box_.reset();
    afterBox_.clear();
    answer_.reset();
    peerMoves_.clear();
}

// --- What holds the game ---------------------------------------------------------

void GameController::PlayerDialogOpened() { ++playerDialogs_; }

void GameController::PlayerDialogClosed() {
    if (playerDialogs_ > 0) --playerDialogs_;
    GoOn();
}

void GameController::BeginLoading() {
    loading_ = true;
    EmitCommandsIfChanged();
}

void GameController::EndLoading() {
    loading_ = false;
    EmitCommandsIfChanged();
    // The load's caller goes on first (a game it puts on the board replaces
    // what waited); the held flow goes on from the event loop.
    QMetaObject::invokeMethod(
        this, [this] { GoOn(); }, Qt::QueuedConnection);
}

// --- What the window reports ---------------------------------------------------------

void GameController::MoveShown() {
    if (phase_ != GamePhase::Animating) return;
    phase_ = RestPhase();
    GoOn();
}

void GameController::MessageClosed() {
    if (phase_ != GamePhase::BoxOpen || !box_) return;
    const TurnBox closed = std::move(*box_);
    box_.reset();
    phase_ = closed.loopGoesOn ? RestPhase() : GamePhase::Idle;
    emit turnMessageDone();
    GoOn();
    // A counted game opens the statistics on the entry it was counted in,
    // once the flow has gone on.
    if (closed.result) emit statisticsDue(closed.entry);
}

}  // namespace reversi
