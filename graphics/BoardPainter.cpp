/*
 * Composes the board in the back buffer from the loaded picture sheets and hands finished squares
 * to the presenter. DrawBoard fills the whole buffer with the border strips and then every square
 * at rest. CopyFigureCell turns a square and a sheet cell into buffer coordinates, picking the
 * even or odd sheet row by the square's parity. The cursor is drawn into the buffer only long
 * enough to present the squares it touches, then the saved cell is put back, and the old cursor
 * position is set to the new one once it is shown. CreateBackBuffer has to run before any drawing,
 * because it sets the geometry and the buffer size.
 */
#include "BoardPainter.h"

#include "Blend.h"

namespace reversi::graphics {

BoardPainter::BoardPainter(BoardPresenter* presenter) : presenter_(presenter) {}

void BoardPainter::CreateBackBuffer(int boardSize) {
    geometry_ = BoardGeometry::For(boardSize);
    back_ = TMemBlock(geometry_.BufferSize(), geometry_.BufferSize());
}

void BoardPainter::DrawBorderStrips() {
    const int N = geometry_.N();
    const int S = geometry_.S();
    const TMemBlock& h = pictures_.LineHImage;
    const TMemBlock& v = pictures_.LineVImage;
    // Source rows are buffer rows of the strip pictures (counted from the
    // bottom); the corners of the back buffer come from the horizontal strips.
    if (N == 8) {
        // With S = 61 the field spans 488 rows, so the top strip starts at buffer row 508. Source
        // row 40 is the second strip from the top of the 80-row picture: its rows 20 to 39 from
        // the top lie at buffer rows 40 to 59. The vertical strips start at source row 2, which
        // takes the top 488 of their 490 rows.
        BlitToBackBuffer(back_, 0, 0, 528, 20, 0, 40, h);            // bottom
        BlitToBackBuffer(back_, 0, 8 * S + 20, 528, 20, 0, 60, h);   // top
        BlitToBackBuffer(back_, 0, 20, 20, 488, 0, 2, v);            // left
        BlitToBackBuffer(back_, 8 * S + 20, 20, 20, 488, 20, 2, v);  // right
    } else {
        // On the 10 x 10 field (S = 49, 490 rows) the strips come from the lower half of the
        // horizontal picture and the right half of the vertical one, at their full 530 and 490
        // lengths.
        BlitToBackBuffer(back_, 0, 0, 530, 20, 0, 0, h);              // bottom
        BlitToBackBuffer(back_, 0, 10 * S + 20, 530, 20, 0, 20, h);   // top
        BlitToBackBuffer(back_, 0, 20, 20, 490, 40, 0, v);            // left
        BlitToBackBuffer(back_, 10 * S + 20, 20, 20, 490, 60, 0, v);  // right
    }
}

void BoardPainter::DrawBoard() { DrawBoard(*position_); }

void BoardPainter::DrawBoard(const tBoard& board) {
    DrawBorderStrips();
    for (int x = 0; x < geometry_.N(); ++x)
        for (int y = 0; y < geometry_.N(); ++y) CopyRestingCell(x, y, board);
}

void BoardPainter::CopyFigureCell(int x, int y, int sheetRow, int sheetColumn) {
    if (!geometry_.Inside(x, y)) return;
    const int S = geometry_.S();
    // Example: square (1, 0) with a black disc at rest uses sheet row 5, the odd row of the 4/5
    // pair. Rows count from the top of the sheet but buffer rows from the bottom, so on the 8-row
    // sheet row 5 starts at buffer row 2 S.
    const int row = sheetRow + (x + y) % 2;
    BlitToBackBuffer(back_, geometry_.SquareLeft(x), geometry_.SquareBottom(y), S, S,
                     sheetColumn * S, (FigureSheetRows - 1 - row) * S, pictures_.FigureImage);
}

void BoardPainter::CopyRestingCell(int x, int y, const tBoard& board) {
    if (!geometry_.Inside(x, y)) return;
    switch (board[SquareIndex(x, y, geometry_.N())]) {
        case CellWhite:
            CopyFigureCell(x, y, SheetRowWhitePlaced, RestFrame);
            break;
        case CellBlack:
            CopyFigureCell(x, y, SheetRowBlackPlaced, RestFrame);
            break;
        default:
            // Empty squares and any other cell code show column 0 of the black-placing rows, which
            // is the empty square.
            CopyFigureCell(x, y, SheetRowBlackPlaced, 0);
            break;
    }
}

void BoardPainter::DrawCursorOn(int x, int y) {
    if (!geometry_.Inside(x, y)) return;
    // The last argument gives the cursor the square's parity, matching the even/odd rows of the
    // sheets.
    cursor_.DrawCursorCell(back_, CursorOriginX(x), CursorOriginY(y), geometry_.S(),
                           (x + y) % 2 == 0);
}

void BoardPainter::RemoveCursorFrom(int x, int y) {
    cursor_.RestoreCursorCell(back_, CursorOriginX(x), CursorOriginY(y));
}

void BoardPainter::DrawSquare(int x, int y) {
    if (!geometry_.Inside(x, y)) return;
    CopyRestingCell(x, y, *position_);
    // The cursor goes over the new square first. When this is not the cursor square, the cursor
    // square is presented and restored at once, so the square drawn here goes out without the
    // cursor.
    DrawCursorOn(newPosX_, newPosY_);
    const bool onCursor = x == newPosX_ && y == newPosY_;
    if (!onCursor) {
        PresentSquare(newPosX_, newPosY_);
        RemoveCursorFrom(newPosX_, newPosY_);
    }
    // The square the cursor left still shows it on screen; presenting it from the now cursor-free
    // buffer takes the cursor off. The square being drawn is skipped here because it is presented
    // last anyway.
    const bool cursorMoved = newPosX_ != oldPosX_ || newPosY_ != oldPosY_;
    if (cursorMoved && (x != oldPosX_ || y != oldPosY_)) PresentSquare(oldPosX_, oldPosY_);
    NoteCursorShown();
    PresentSquare(x, y);
    RemoveCursorFrom(newPosX_, newPosY_);
}

void BoardPainter::PresentCursor() {
    DrawCursorOn(newPosX_, newPosY_);
    PresentSquare(newPosX_, newPosY_);
    RemoveCursorFrom(newPosX_, newPosY_);
    // The old square holds no cursor in the buffer, so presenting it clears the cursor from the
    // screen there.
    if (oldPosX_ != newPosX_ || oldPosY_ != newPosY_) PresentSquare(oldPosX_, oldPosY_);
    NoteCursorShown();
}

bool BoardPainter::PresentComposedSquare(int x, int y) {
    const bool onCursor = x == newPosX_ && y == newPosY_;
    // Only the cursor square gets the cursor drawn over the caller's composed picture; restoring
    // the cursor cell after presenting brings that picture back in the buffer.
    if (onCursor) {
        DrawCursorOn(newPosX_, newPosY_);
        const bool cursorMoved = newPosX_ != oldPosX_ || newPosY_ != oldPosY_;
        if (cursorMoved && (x != oldPosX_ || y != oldPosY_)) PresentSquare(oldPosX_, oldPosY_);
        NoteCursorShown();
    }
    PresentSquare(x, y);
    if (onCursor) RemoveCursorFrom(newPosX_, newPosY_);
    return onCursor;
}

void BoardPainter::PresentBuffer() {
    // Nothing is shown without a presenter or before CreateBackBuffer has made the buffer.
    if (presenter_ != nullptr && !back_.Empty()) presenter_->PresentBuffer(back_);
}

void BoardPainter::PresentSquare(int x, int y) {
    // Squares outside the field are ignored, so callers may pass the cursor position unchecked.
    if (presenter_ == nullptr || back_.Empty() || !geometry_.Inside(x, y)) return;
    presenter_->PresentRect(back_, ScreenRect{geometry_.SquareLeft(x), geometry_.SquareTop(y),
                                              geometry_.S(), geometry_.S()});
}

}  // namespace reversi::graphics
