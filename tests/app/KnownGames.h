// Short games on the 8 x 8 field kept as move lists, and the saved matches
// that open them in a window: the widget tests reach an end or a pass by
// play or by opening a match, as a player can.
#pragma once

#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include <QAction>
#include <QString>

#include "EngineUnit.h"
#include "FieldRules.h"
#include "PlayTestSupport.h"
#include "WindowChildren.h"

namespace reversi::test {

// Squares as (column, row), white moving first.
using SquareList = std::vector<std::pair<int, int>>;

// White's ninth move takes black's last disc: "Yellow won 13 : 0".
inline const SquareList WhiteWipesOutInNine = {{2, 4}, {2, 3}, {1, 2}, {1, 5}, {1, 4},
                                               {2, 5}, {4, 2}, {1, 3}, {1, 6}};
inline constexpr const char* WhiteWipesOutResult = "Yellow won 13 : 0";

// White's eleventh move leaves black without a move while white still has
// one: "Green pass", and white is to move again.
inline const SquareList WhiteMakesBlackPass = {{2, 4}, {2, 3}, {1, 2}, {1, 5}, {1, 4}, {1, 3},
                                               {2, 2}, {5, 4}, {0, 4}, {1, 1}, {0, 5}};

// C4 C3 F5 B4 A4 A5 C2 A3: then white has no move and passes, and black
// plays F4.
inline const SquareList PassOpening = {{2, 4}, {2, 5}, {5, 3}, {1, 4},
                                       {0, 4}, {0, 3}, {2, 6}, {0, 5}};
inline constexpr std::pair<int, int> AfterThePass = {5, 4};

// The list without its last move (the move a test then plays itself).
inline SquareList AllButTheLast(SquareList squares) {
    squares.pop_back();
    return squares;
}

inline int IndexOf(std::pair<int, int> square) {
    return SquareIndex(square.first, square.second, 8);
}

// The start position of the 8 x 8 field.
inline tBoard StartPosition() {
    GameState game;
    NewGame(game);
    return game.Boards[0];
}

// A position reached by play, with the side to move after it (a colour
// without a move passes; 0 when neither can move).
struct PlayedPosition {
    tBoard board{};
    int toMove = CellWhite;
};

// Each square is played by the side to move; the match holds every move
// with the position before it and the game values given.
struct PlayedMatch {
    SavedMatch match;
    PlayedPosition end;
};

inline bool HasMoveOn(const tBoard& board, int me) {
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            if (CanMoveOn(8, board, SquareIndex(x, y, 8), me, 5 - me)) return true;
    return false;
}

inline PlayedMatch PlayMatch(const SquareList& squares, const GameValues& values) {
    PlayedMatch played;
    SavedMatch& m = played.match;
    m.version = 2;
    m.boardsize = 8;
    m.ComputerSide = ToCell(values.computerSide);
    m.VsComputer = values.vsComputer;
    m.PracticeGame = false;
    m.BabyLevel = values.babyLevel;
    m.AdvancedEngine = values.advancedEngine;
    m.Depth = values.depth;
    tBoard board = StartPosition();
    int side = CellWhite;
    for (const auto& square : squares) {
        const int s = IndexOf(square);
        if (!CanMoveOn(8, board, s, side, 5 - side)) {
            ADD_FAILURE() << "square " << s << " is no move for " << side;
            break;
        }
        m.moves.push_back({.dest = s, .who = side, .opp = 5 - side, .board = board});
        PlayOn(8, board, s, side, 5 - side);
        if (HasMoveOn(board, 5 - side)) {
            side = 5 - side;
        } else if (!HasMoveOn(board, side)) {
            side = 0;
        }
    }
    played.end = {board, side};
    return played;
}

// Writes the match as a saved match file.
inline void WriteMatchFile(const std::filesystem::path& file, const SavedMatch& match) {
    const std::vector<std::uint8_t> bytes = EncodeMatch(match);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) ADD_FAILURE() << "could not write " << file;
}

// Opens a match file through Match > Open..., as the player does, and waits
// until the flow has settled (a computer to move has answered).
inline void OpenMatchFile(PlayingWindow& window, const QString& file) {
    const QString chosenBefore = window.messages->chosenFile;
    window.messages->chosenFile = file;
    Child<QAction>(*window.form, "ListMenuLoad")->trigger();
    window.messages->chosenFile = chosenBefore;
    window.Settle();
}

// Writes the squares as a match of the window's game values into `file` and
// opens it: the window shows the position after the last of them.
inline PlayedPosition OpenPlayedMatch(PlayingWindow& window, const SquareList& squares,
                                      const std::filesystem::path& file) {
    PlayedMatch played = PlayMatch(squares, window.Game().Values());
    WriteMatchFile(file, played.match);
    OpenMatchFile(window, QString::fromStdString(file.string()));
    if (window.Game().Position() != played.end.board ||
        window.Game().Status().movesStored != static_cast<int>(squares.size()))
        ADD_FAILURE() << "the match did not open";
    return played.end;
}

}  // namespace reversi::test
