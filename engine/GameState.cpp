/*
 * Functions that work on a GameState: binding the routine set of the field size, starting a new
 * game, reading who is to move and whether the game counts, and calling through the bound
 * routines.
 */
#include "GameState.h"

#include "MatchRecord.h"
#include "Rules.h"
#include "SearchThread.h"

namespace reversi {

// Tracker is declared after BoardSize, so BoardSize already holds its default of 8 when the record
// is built.
GameState::GameState() : Tracker(std::make_unique<OBoardTracker>(BoardSize)) {}

// Defined here, where the record and search thread types are complete, so the unique_ptr members
// can destroy them.
GameState::~GameState() = default;

void SelectEngine(GameState& game) {
    if (game.BoardSize == 8) {
        game.Routines = {InitBoards8, CanMove8, MakeMove8};
    } else {
        game.Routines = {InitBoards10, CanMove10, MakeMove10};
    }
}

void NewGame(GameState& game) {
    SelectEngine(game);
    InitBoards(game);
    NewBoardTracker(game);
    game.GameOver = false;
    // 2 is white, so every new game starts with white to move.
    game.SideToMove = 2;
    game.FirstMove = true;
    game.PracticeGame = false;
}

int OtherSide(const GameState& game) { return game.SideToMove == 3 ? 2 : 3; }

bool IsPlayersTurn(const GameState& game) { return game.ComputerSide == game.SideToMove; }

bool CountedGameUnderWay(const GameState& game) {
    return game.VsComputer && !game.NetworkGame && !game.PracticeGame && !game.GameOver;
}

void SetSideNames(GameState& game, const std::string& white, const std::string& black) {
    if (game.Tracker) game.Tracker->SetSideNames(white, black);
}

void InitBoards(GameState& game) { game.Routines.InitBoards(game.Boards); }

bool CanMove(const GameState& game, const tBoard& board, int square, int me, int opp) {
    return game.Routines.CanMove(board, square, me, opp);
}

void MakeMove(GameState& game, tBoard& board, int square, int me, int opp) {
    // A pass leaves FirstMove set, so a game that opens with passes still counts as not yet begun.
    if (square != PassMove) game.FirstMove = false;
    game.Routines.MakeMove(board, square, me, opp);
}

}  // namespace reversi
