/*
 * Animates the board on each timer tick in three kinds. The first turns changed discs frame by
 * frame from a saved board to the painter's current position. The second steps the cursor. The
 * third shows help marks on legal squares and on squares the last move changed. SaveOldBoard must
 * snapshot the position before a move alters it, because StartMoveAnimation and StartHelpAnimation
 * both compare that snapshot, oldbrd_, with the current board. Tick runs each step whose flag is
 * set. The move and help animations switch the cursor animation off while they run and back on
 * when they end, and browsing ends them at their next step.
 */
#include "BoardAnimations.h"

#include "Blend.h"

namespace reversi::graphics {

namespace {

// Figure sheet row (the even one of its pair) of a square of the given kind:
// while it turns, and at the last frame, where it must equal the disc at rest.
int SheetRowFor(int kind, bool lastFrame) {
    // Each turning kind ends on the row of the matching placement, so the last frame equals the
    // resting disc: a black disc turning white draws row 2, then row 6 at the last frame, as a
    // newly placed white disc does.
    switch (kind) {
        case AnimEmptyToWhite:
            return 6;
        case AnimEmptyToBlack:
            return 4;
        case AnimBlackToWhite:
            return lastFrame ? 6 : 2;
        default:  // AnimWhiteToBlack
            return lastFrame ? 4 : 0;
    }
}

}  // namespace

// Unchanged squares and squares that become empty get AnimNone, so they are not animated.
int MoveAnimationKindFor(int oldCell, int newCell) {
    if (newCell == CellWhite) {
        if (oldCell == CellEmpty) return AnimEmptyToWhite;
        if (oldCell == CellBlack) return AnimBlackToWhite;
    } else if (newCell == CellBlack) {
        if (oldCell == CellEmpty) return AnimEmptyToBlack;
        if (oldCell == CellWhite) return AnimWhiteToBlack;
    }
    return AnimNone;
}

BoardAnimations::BoardAnimations(BoardPainter& painter, std::function<bool()> browsing,
                                 std::function<void()> moveAnimationStarted)
    : painter_(painter),
      browsing_(std::move(browsing)),
      moveAnimationStarted_(std::move(moveAnimationStarted)) {}

void BoardAnimations::Tick() {
    if (moveAnimationEnabled_) MoveAnimationStep();
    if (cursorAnimationEnabled_) CursorAnimationStep();
    if (helpAnimationEnabled_) HelpAnimationStep();
}

// Help marks are erased from the screen before the snapshot is taken, and previous-move marks are
// allowed again.
void BoardAnimations::SaveOldBoard() {
    ClearHelpMarks();
    oldbrd_ = painter_.Position();
    helpMoveNoMoves1st_ = false;
}

bool BoardAnimations::StartMoveAnimation() {
    // With animations off the flags stay untouched, and the cursor animation keeps running.
    if (!options_.animationOn) return false;
    const tBoard& now = painter_.Position();
    for (std::size_t i = 0; i < animmap_.size(); ++i)
        animmap_[i] = MoveAnimationKindFor(oldbrd_[i], now[i]);
    if (moveAnimationStarted_) moveAnimationStarted_();
    currentAnimFrame_ = 0;
    // The cursor is still drawn by each move step, so its own animation would only draw it twice.
    cursorAnimationEnabled_ = false;
    moveAnimationEnabled_ = true;
    return true;
}

void BoardAnimations::StopMoveAnimation() {
    moveAnimationEnabled_ = false;
    cursorAnimationEnabled_ = true;
}

void BoardAnimations::StopAll() {
    moveAnimationEnabled_ = false;
    cursorAnimationEnabled_ = false;
    helpAnimationEnabled_ = false;
}

void BoardAnimations::ClearHelpMarks() {
    if (helpAnimationEnabled_) {
        const int n = painter_.Geometry().N();
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y) {
                const int mark = whereCanMove_[SquareIndex(x, y, n)];
                if (mark == MarkAvailable || mark == MarkPrevious) painter_.DrawSquare(x, y);
            }
    }
    helpAnimationEnabled_ = false;
    cursorAnimationEnabled_ = true;
}

bool BoardAnimations::StartHelpAnimation(const tBoard& legalSquares) {
    // The help animation is refused while another help or move animation is running, so marks
    // never overlap turning discs.
    if (IsBrowsing() || helpAnimationEnabled_ || moveAnimationEnabled_) return false;

    whereCanMove_.fill(MarkNone);
    const int n = painter_.Geometry().N();
    const tBoard& now = painter_.Position();
    bool any = false;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            const int sq = SquareIndex(x, y, n);
            if (legalSquares[static_cast<std::size_t>(sq)] != 0) {
                whereCanMove_[sq] = MarkAvailable;
                any = true;
            }
            // This test comes after the legal-square test, so a square the last move changed shows
            // the previous-move mark even when it is also legal.
            if (!helpMoveNoMoves1st_ && now[sq] != oldbrd_[sq]) {
                whereCanMove_[sq] = MarkPrevious;
                any = true;
            }
        }
    // With nothing to mark, the cursor animation is left as it was.
    if (!any) return false;
    cursorAnimationEnabled_ = false;
    helpAnimationEnabled_ = true;
    helpMoveAnimFrame_ = 0;
    return true;
}

void BoardAnimations::MoveAnimationStep() {
    if (IsBrowsing()) {
        StopMoveAnimation();
        return;
    }
    painter_.TheCursor().StepFlame();
    // Frames run from 0 to RestFrame inclusive, which is RestFrame + 1 steps; the step at f ==
    // RestFrame draws the resting row.
    const int f = currentAnimFrame_;
    const int last = RestFrame;
    const int n = painter_.Geometry().N();
    bool cursorDrawn = false;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            const int kind = animmap_[SquareIndex(x, y, n)];
            if (kind <= AnimNone || kind > AnimWhiteToBlack) continue;
            painter_.CopyFigureCell(x, y, SheetRowFor(kind, f >= last), f);
            // The cursor is presented separately only when no redrawn square already included it.
            cursorDrawn = painter_.PresentComposedSquare(x, y) || cursorDrawn;
        }
    if (!cursorDrawn) painter_.PresentCursor();
    currentAnimFrame_ = f + 1;
    // The move animation ends only after the rest frame has been drawn, so every turned disc is
    // left matching the board.
    if (currentAnimFrame_ > last) StopMoveAnimation();
}

void BoardAnimations::CursorAnimationStep() {
    if (IsBrowsing()) return;
    painter_.TheCursor().StepFlame();
    painter_.PresentCursor();
}

void BoardAnimations::HelpAnimationStep() {
    if (IsBrowsing()) {
        ClearHelpMarks();
        return;
    }
    painter_.TheCursor().StepFlame();
    const int f = helpMoveAnimFrame_;
    const int n = painter_.Geometry().N();
    bool cursorDrawn = false;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            switch (whereCanMove_[SquareIndex(x, y, n)]) {
                case MarkAvailable:
                    // Every help style shows the sheet's frames in order.
                    cursorDrawn = DrawAvailableMoveMark(x, y, f) || cursorDrawn;
                    break;
                case MarkPrevious:
                    cursorDrawn =
                        DrawPreviousMoveMark(x, y, 255 - PrevMoveBlendTable[f]) || cursorDrawn;
                    break;
                default:
                    break;
            }
        }
    if (!cursorDrawn) painter_.PresentCursor();
    helpMoveAnimFrame_ = f + 1;
    // After HelpFrames steps the marks are wiped and the cursor animation resumes.
    if (helpMoveAnimFrame_ >= HelpFrames) ClearHelpMarks();
}

bool BoardAnimations::DrawAvailableMoveMark(int x, int y, int column) {
    const BoardGeometry geo = painter_.Geometry();
    if (!options_.showAvailableMoves || !geo.Inside(x, y)) return false;
    const int s = geo.S();
    // The sheet's top row (buffer row 1) holds the marks of even squares.
    const int sheetRow = (x + y) % 2 == 0 ? 1 : 0;
    BlitToBackBuffer(painter_.BackBuffer(), geo.SquareLeft(x), geo.SquareBottom(y), s, s,
                     column * s, sheetRow * s, painter_.Pictures().HelpImage);
    return painter_.PresentComposedSquare(x, y);
}

bool BoardAnimations::DrawPreviousMoveMark(int x, int y, int level) {
    const BoardGeometry geo = painter_.Geometry();
    if (!options_.showPreviousMove || !geo.Inside(x, y)) return false;
    const int s = geo.S();
    const int n = geo.N();
    painter_.CopyRestingCell(x, y, painter_.Position());

    // The old disc blended over the current one.
    int row = SheetRowBlackPlaced;
    int column = 0;
    // An old empty square blends column 0 of the black-placement row; an old disc blends its
    // resting column.
    switch (oldbrd_[SquareIndex(x, y, n)]) {
        case CellWhite:
            row = SheetRowWhitePlaced;
            column = RestFrame;
            break;
        case CellBlack:
            column = RestFrame;
            break;
        default:
            break;
    }
    // Odd squares use the odd row of each pair.
    row += (x + y) % 2;
    TMemBlock& back = painter_.BackBuffer();
    BlendToBackBuffer(back, geo.SquareLeft(x), geo.SquareBottom(y), s, s, column * s,
                      (FigureSheetRows - 1 - row) * s, level, painter_.Pictures().FigureImage);

    // A frame that starts on the cursor's outer frame and shrinks by one
    // pixel on every side per frame while it fades in.
    const int f = helpMoveAnimFrame_;
    // For example, with s = 40 the frame shrinks through f = 0 to 19, and its opacity rises from 1
    // to 153.
    if (f < s / 2) {
        const int left = geo.SquareLeft(x);
        const int bottom = geo.SquareBottom(y);
        BlendFrameRect(back, left + 1 + f, bottom + f, left + s - 1 - f, bottom + s - 2 - f,
                       painter_.TheCursor().GetCursorColour(), 8 * f + 1);
    }
    return painter_.PresentComposedSquare(x, y);
}

}  // namespace reversi::graphics
