/*
 * Checks the board painter against pictures whose pixels record where they came from, so any
 * screen pixel can be traced back to a strip or a sheet cell. The fixture starts a new game of
 * size 8 or 10, gives the painter the test cell sheets and two strip pictures, and creates the
 * back buffer. Each test then draws, moves the cursor or presents squares. It compares the back
 * buffer, the presenter's recorded rectangles and the pixels on screen. ExpectedScreen works out
 * the correct pixels from the picture layouts alone, so a wrong copy table in the painter cannot
 * also make the expected values wrong.
 */
#include <gtest/gtest.h>

#include "BoardPainter.h"
#include "GameState.h"
#include "RecordingPresenter.h"
#include "TestPictures.h"

using namespace reversi;
using namespace reversi::graphics;
using namespace reversi::graphics::test;

namespace {

// Strip pictures whose pixels tell where they came from: red 50 + 40 x the
// strip number (in reading order of the picture), green and blue the
// position along the strip.
Pixel StripColour(int strip, int along) {
    // Red carries the strip number, and green and blue carry the low and high bytes of the
    // position, so positions up to 65535 stay distinct. For example, strip 2 at position 300 gives
    // red 130, green 44 and blue 1.
    return MakePixel(50 + 40 * strip, along & 0xFF, along >> 8);
}

TMemBlock HorizontalStrips() {
    // It is 530 wide, the whole width of the 10 x 10 buffer, and holds four 20-row strips. Row 0
    // is the bottom row, so (79 - r) / 20 numbers the strips 0 to 3 from the top: row 79 is in
    // strip 0 and row 0 is in strip 3.
    TMemBlock b(530, 80);
    for (int r = 0; r < 80; ++r)
        for (int c = 0; c < 530; ++c) b.At(c, r) = StripColour((79 - r) / 20, c);
    return b;
}

TMemBlock VerticalStrips() {
    // Four 20-column strips, each 490 long, which is the 10 x 49 pixels of the 10 x 10 field
    // between its borders. Using 489 - r makes the position count from the picture's top, matching
    // the screen Y - 20 that ExpectedScreen uses.
    TMemBlock b(80, 490);
    for (int r = 0; r < 490; ++r)
        for (int c = 0; c < 80; ++c) b.At(c, r) = StripColour(c / 20, 489 - r);
    return b;
}

// What the screen shows at (X, Y) for a field of size n: worked out from the
// picture layouts, not from the copy tables.
Pixel ExpectedScreen(int n, int X, int Y, const tBoard& board) {
    const BoardGeometry g = BoardGeometry::For(n);
    const int size = g.BufferSize();
    // The 8 x 8 field uses strips 0 and 1 of each picture, and the 10 x 10 field uses strips 2 and
    // 3. The first strip of the pair goes on the top and left edges, the second on the bottom and
    // right edges.
    const int first = n == 8 ? 0 : 2;          // strip number of the field's top / left strip
    if (Y < 20) return StripColour(first, X);  // top strip, corners included
    if (Y >= size - 20) return StripColour(first + 1, X);       // bottom strip
    if (X < 20) return StripColour(first, Y - 20);              // left strip
    if (X >= size - 20) return StripColour(first + 1, Y - 20);  // right strip
    // For example, with n = 8 and S = 61, screen pixel (100, 30) lies on square x 1, y 0, which
    // has parity 1.
    const int x = (X - 20) / g.S(), y = (Y - 20) / g.S();
    const int parity = (x + y) % 2;
    // A disc shows the rest column of the white row pair (rows 6 and 7) or the black row pair
    // (rows 4 and 5), with parity choosing the row. An empty square shows column 0 of the black
    // pair.
    switch (board[SquareIndex(x, y, n)]) {
        case CellWhite:
            return CellColour(RestFrame, 6 + parity);
        case CellBlack:
            return CellColour(RestFrame, 4 + parity);
        default:
            return CellColour(0, 4 + parity);
    }
}

class BoardPainterTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        n = GetParam();
        game_.BoardSize = n;
        NewGame(game_);
        painter.SetPosition(&game_.Boards[0]);
        const int s = SquareSizeFor(n);
        // Sheets of 15 x 8 figure cells and 40 x 2 help cells of size s, whose cell colours
        // CellColour gives.
        painter.Pictures().FigureImage = CellSheet(15, 8, s);
        painter.Pictures().HelpImage = CellSheet(40, 2, s);
        painter.Pictures().LineHImage = HorizontalStrips();
        painter.Pictures().LineVImage = VerticalStrips();
        painter.CreateBackBuffer(n);
        g = painter.Geometry();
    }
    // The back buffer in screen orientation.
    Pixel Back(int X, int Y) const {
        const TMemBlock& b = painter.BackBuffer();
        // Buffer row 0 is the bottom line, so screen Y 0 reads row Height() - 1.
        return b.At(X, b.Height() - 1 - Y);
    }
    int n = 8;
    // Copied from the painter after the back buffer exists.
    BoardGeometry g;
    // The position the painter shows; declared before the painter, so it outlives it.
    GameState game_;
    RecordingPresenter screen;
    BoardPainter painter{&screen};
};

}  // namespace

TEST_P(BoardPainterTest, GeometryOfTheSquares) {
    // 8 x 61 + 2 x 20 = 528, and 10 x 49 + 2 x 20 = 530.
    EXPECT_EQ(painter.BackBuffer().Width(), n == 8 ? 528 : 530);
    EXPECT_EQ(painter.BackBuffer().Height(), n == 8 ? 528 : 530);
    if (n == 8) {
        EXPECT_EQ(g.SquareLeft(0), 20);
        EXPECT_EQ(g.SquareLeft(0) + g.S() - 1, 80);
        EXPECT_EQ(g.SquareBottom(0), 447);
        EXPECT_EQ(g.SquareBottom(0) + g.S() - 1, 507);
    } else {
        // Column 9 starts at 20 + 9 x 49 = 461. Row 9 is the last screen row, so it sits just
        // above the bottom border, at buffer row 20.
        EXPECT_EQ(g.SquareLeft(9), 461);
        EXPECT_EQ(g.SquareLeft(9) + g.S() - 1, 509);
        EXPECT_EQ(g.SquareBottom(9), 20);
        EXPECT_EQ(g.SquareBottom(9) + g.S() - 1, 68);
    }
    painter.PresentSquare(0, 0);
    // Presented rectangles use screen coordinates with the origin at the top left.
    EXPECT_EQ(screen.rects.back(), (ScreenRect{20, 20, g.S(), g.S()}));
    painter.PresentSquare(n - 1, 1);
    EXPECT_EQ(screen.rects.back(), (ScreenRect{20 + (n - 1) * g.S(), 20 + g.S(), g.S(), g.S()}));
}

TEST_P(BoardPainterTest, DrawBoardFillsEveryPixelFromTheStripsAndTheSheet) {
    game_.Boards[0][SquareIndex(0, 0, n)] = CellWhite;
    game_.Boards[0][SquareIndex(1, 0, n)] = CellWhite;
    game_.Boards[0][SquareIndex(n - 1, n - 1, n)] = CellBlack;
    // Any pixel that DrawBoard leaves unwritten would still hold this fill and fail the comparison
    // below.
    painter.BackBuffer().Fill(0xDEADBEEF);
    painter.DrawBoard();
    const int size = g.BufferSize();
    for (int Y = 0; Y < size; ++Y)
        for (int X = 0; X < size; ++X)
            ASSERT_EQ(Back(X, Y), ExpectedScreen(n, X, Y, game_.Boards[0]))
                << "screen " << X << "," << Y;
    // The start position: white on the main diagonal of the centre.
    EXPECT_EQ(Back(g.SquareLeft(n / 2 - 1) + 5, g.SquareTop(n / 2 - 1) + 5),
              CellColour(RestFrame, 6));
    // Square (1, 0) was made white and has odd parity, so it shows row 7.
    EXPECT_EQ(Back(g.SquareLeft(1) + 5, g.SquareTop(0) + 5), CellColour(RestFrame, 7));
    EXPECT_EQ(screen.rects.size(), 0u);  // DrawBoard puts nothing on screen
}

TEST_P(BoardPainterTest, DrawSquareOnTheCursorShowsItOnceWithTheCursor) {
    painter.DrawBoard();
    painter.PresentBuffer();
    const TMemBlock board = painter.BackBuffer();
    painter.PlaceCursorAt(2, 3);
    painter.DrawSquare(2, 3);
    ASSERT_EQ(screen.rects.size(), 1u);
    EXPECT_EQ(screen.rects[0], (ScreenRect{g.SquareLeft(2), g.SquareTop(3), g.S(), g.S()}));
    // The cursor is put on screen, but the back buffer is left as the plain board.
    EXPECT_EQ(painter.BackBuffer(), board);
    // On screen the cursor's outer frame (odd square) sits one pixel inside the top-left edge.
    EXPECT_EQ(screen.On(g.SquareLeft(2) + 1, g.SquareTop(3) + 1) & 0xFFFFFF,
              MakePixel(207, 147, 72));
}

TEST_P(BoardPainterTest, DrawSquareElsewhereShowsCursorOldAndRequestedSquares) {
    painter.DrawBoard();
    painter.PresentBuffer();
    painter.PlaceCursorAt(1, 1);
    painter.SetNewPos(2, 2);
    game_.Boards[0][SquareIndex(5, 0, n)] = CellBlack;
    painter.DrawSquare(5, 0);
    // The new cursor square is presented first, then the square the cursor left, then the
    // requested square.
    const std::vector<ScreenRect> expected{
        {g.SquareLeft(2), g.SquareTop(2), g.S(), g.S()},
        {g.SquareLeft(1), g.SquareTop(1), g.S(), g.S()},
        {g.SquareLeft(5), g.SquareTop(0), g.S(), g.S()},
    };
    EXPECT_EQ(screen.rects, expected);
    // Presenting the cursor moves its old position to the new one.
    EXPECT_EQ(painter.OldPosX(), 2);
    EXPECT_EQ(painter.OldPosY(), 2);
    EXPECT_EQ(screen.On(g.SquareLeft(2) + 1, g.SquareTop(2) + 1) & 0xFFFFFF,
              MakePixel(239, 195, 88));
    // The square the cursor left now shows as an empty even square, with no frame.
    EXPECT_EQ(screen.On(g.SquareLeft(1) + 1, g.SquareTop(1) + 1), CellColour(0, 4));
    // Square (5, 0) has odd parity, so it shows the black disc's rest column of row 5.
    EXPECT_EQ(screen.On(g.SquareLeft(5) + 9, g.SquareTop(0) + 9), CellColour(RestFrame, 5));
    // The back buffer holds the new disc and no cursor.
    BoardPainter reference;
    reference.SetPosition(&game_.Boards[0]);
    reference.Pictures() = painter.Pictures();
    reference.CreateBackBuffer(n);
    reference.DrawBoard();
    EXPECT_EQ(painter.BackBuffer(), reference.BackBuffer());
}

TEST_P(BoardPainterTest, PresentCursorMovesTheCursor) {
    painter.DrawBoard();
    painter.PresentBuffer();
    const TMemBlock board = painter.BackBuffer();
    painter.PlaceCursorAt(0, 0);
    painter.SetNewPos(0, 1);
    painter.PresentCursor();
    painter.PresentCursor();  // unmoved: only the cursor square again
    const std::vector<ScreenRect> expected{
        {g.SquareLeft(0), g.SquareTop(1), g.S(), g.S()},
        {g.SquareLeft(0), g.SquareTop(0), g.S(), g.S()},
        {g.SquareLeft(0), g.SquareTop(1), g.S(), g.S()},
    };
    EXPECT_EQ(screen.rects, expected);
    EXPECT_EQ(painter.BackBuffer(), board);
    // The square the cursor left no longer shows it.
    EXPECT_EQ(screen.On(g.SquareLeft(0) + 1, g.SquareTop(0) + 1), CellColour(0, 4));
}

TEST_P(BoardPainterTest, DrawSquareOutsideTheFieldDoesNothing) {
    painter.DrawBoard();
    const TMemBlock board = painter.BackBuffer();
    // One step past each edge of each axis.
    for (auto [x, y] : {std::pair{-1, 0}, std::pair{n, 0}, std::pair{0, -1}, std::pair{0, n}})
        painter.DrawSquare(x, y);
    EXPECT_TRUE(screen.rects.empty());
    EXPECT_EQ(painter.BackBuffer(), board);
}

INSTANTIATE_TEST_SUITE_P(BothFields, BoardPainterTest, ::testing::Values(8, 10));

TEST(BoardPainter, WithoutPicturesOrBufferNothingBreaks) {
    RecordingPresenter screen;
    BoardPainter painter{&screen};
    painter.DrawBoard();
    painter.PresentCursor();
    painter.DrawSquare(1, 1);
    painter.PresentBuffer();
    // Without a back buffer, no whole buffer is presented.
    EXPECT_EQ(screen.wholeBuffers, 0);
    painter.CreateBackBuffer(10);  // pictures still missing
    painter.DrawBoard();
    painter.DrawSquare(1, 1);
    // The buffer still gets the 10 x 10 size even though the pictures are missing.
    EXPECT_EQ(painter.BackBuffer().Width(), 530);
}
