/*
 * Tests how a cursor is drawn into a back buffer: the two-colour frames of the classic style, the
 * flame ramps and heat buffer of the flaming styles, and how a draw and a restore of a cursor cell
 * pair up. Each Cursor takes a random source, and Constant makes that source return one fixed
 * value, so the flame heat can be predicted. Buffers are filled by Noise, whose pixels use all 32
 * bits. An exact comparison after a restore therefore also checks the pad byte, while the colour
 * checks mask it off.
 */
#include <gtest/gtest.h>

#include "Blend.h"
#include "BoardGeometry.h"
#include "Cursor.h"

using namespace reversi::graphics;

namespace {

TMemBlock Noise(int size) {
    TMemBlock b(size, size);
    // A linear congruential sequence from a fixed seed, so every run sees the same noise.
    std::uint32_t x = 12345;
    for (Pixel& p : b.Pixels()) {
        x = x * 1103515245u + 12345u;
        p = x;  // pad bytes too, so a restore must put back whole pixels
    }
    return b;
}

Cursor::RandomSource Constant(int v) {
    return [v] { return v; };
}

}  // namespace

TEST(Cursor, ClassicFramesHaveTheirColoursWhateverTheSquare) {
    Cursor cursor(Constant(0));
    for (bool even : {true, false}) {
        TMemBlock back = Noise(BackBufferSizeFor(8));
        // An arbitrary cell origin with the 8 x 8 square size of 61.
        const int x = 81, y = 385, s = 61;
        cursor.DrawCursorCell(back, x, y, s, even);
        // The square's parity swaps which colour goes on the outer frame and which on the inner
        // one.
        const Pixel first = even ? MakePixel(239, 195, 88) : MakePixel(207, 147, 72);
        const Pixel second = even ? MakePixel(207, 147, 72) : MakePixel(239, 195, 88);
        for (int i = 1; i <= s - 1; ++i) {  // outer frame: cell columns and rows 1 and s - 1
            for (auto [c, r] :
                 {std::pair{i, 1}, std::pair{i, s - 1}, std::pair{1, i}, std::pair{s - 1, i}})
                EXPECT_EQ(back.At(x + c, y + r) & 0xFFFFFF, first) << c << "," << r;
        }
        for (int i = 2; i <= s - 2; ++i) {  // inner frame
            for (auto [c, r] :
                 {std::pair{i, 2}, std::pair{i, s - 2}, std::pair{2, i}, std::pair{s - 2, i}})
                EXPECT_EQ(back.At(x + c, y + r) & 0xFFFFFF, second) << c << "," << r;
        }
        EXPECT_EQ(cursor.GetCursorColour(), 0x00F0C459u);
    }
}

TEST(Cursor, FlameRampsMatchTheirCheckRows) {
    Cursor cursor(Constant(0));
    // Ramp 1 stays zero until a flaming style is set.
    EXPECT_EQ(cursor.FlameRamp1()[200], 0u);  // not built before style 1
    cursor.SetCursorStyle(1);
    EXPECT_TRUE(cursor.FlamingCursor());
    const auto& r1 = cursor.FlameRamp1();
    const auto& r2 = cursor.FlameRamp2();
    EXPECT_EQ(r1[100], MakePixel(80, 40, 24));
    EXPECT_EQ(r2[100], MakePixel(100, 50, 33));
    EXPECT_EQ(r1[200], MakePixel(160, 103, 48));
    EXPECT_EQ(r2[200], MakePixel(200, 170, 66));
    EXPECT_EQ(r1[255], MakePixel(204, 138, 61));
    EXPECT_EQ(r2[255], MakePixel(255, 252, 85));
    EXPECT_EQ(GreenOf(r2[131]), 66);
    EXPECT_EQ(r1[0], 0u);

    // Style 0 stops the flames but leaves the built ramps in place; style 5 also counts as
    // flaming.
    cursor.SetCursorStyle(0);
    EXPECT_FALSE(cursor.FlamingCursor());
    EXPECT_EQ(r1[200], MakePixel(160, 103, 48));  // kept
    cursor.SetCursorStyle(5);
    EXPECT_TRUE(cursor.FlamingCursor());
}

TEST(Cursor, StepFlameCoolsTheFireAsItRises) {
    // Every random draw is 300, so the bottom heat row is 300 across all 58 columns.
    Cursor cursor(Constant(300));
    cursor.StepFlame();
    const auto& f = cursor.FlameBuffer();
    // The heat buffer is 58 cells wide; row 27 is the bottom row, fed from the random source.
    auto F = [&](int r, int c) { return static_cast<int>(f[r * 58 + c]); };
    for (int c = 0; c < 58; ++c) EXPECT_EQ(F(27, c), 300);
    // The three 300s below sum to 900; subtracting 40 and shifting right by two gives 860 >> 2 =
    // 215.
    EXPECT_EQ(F(26, 5), (0 + 900 - 40) >> 2);      // 215
    // Rows are rewritten in place from the bottom up: (3 x 215 - 40) = 605, and 605 >> 2 = 151.
    EXPECT_EQ(F(25, 5), (0 + 3 * 215 - 40) >> 2);  // 151: the row below already updated
    EXPECT_EQ(F(26, 1), 215);
    // Columns 0 and 57 are never written, so they stay 0.
    for (int r = 0; r < 27; ++r) {
        EXPECT_EQ(F(r, 0), 0);
        EXPECT_EQ(F(r, 57), 0);
    }
    // Edge cells next to the never-written columns get less heat.
    EXPECT_LT(F(20, 1), F(20, 20));
}

TEST(Cursor, FlamesAddSaturatedRampColoursInsideTheFrames) {
    Cursor cursor(Constant(0));
    cursor.SetCursorStyle(1);
    const int s = 61, x = 20, y = 19;
    TMemBlock back(BackBufferSizeFor(8), BackBufferSizeFor(8));
    // Green 250 is close to saturation, so an added ramp value clips it.
    back.Fill(MakePixel(100, 250, 10));
    // Fire all zero: only the outer frame changes.
    TMemBlock plain = back;
    cursor.DrawCursorCell(back, x, y, s, true);
    // The expected result is the same outer frame, blended one pixel in from the cell's edges.
    BlendFrameRect(plain, x + 1, y + 1, x + s - 1, y + s - 1, cursor.GetCursorColour(), 1);
    EXPECT_EQ(back, plain);
    // The restore runs before the next draw, so that draw starts from the plain fill.
    cursor.RestoreCursorCell(back, x, y);

    // One hot cell: row 0, column 3 is shown by the top band at cell (5, s - 26).
    cursor.FlameBuffer()[3] = 300;  // above 255: ramp entry 255
    const Pixel before = back.At(x + 5, y + s - 26);
    cursor.DrawCursorCell(back, x, y, s, true);
    const Pixel ramp = cursor.FlameRamp1()[255];
    const Pixel got = back.At(x + 5, y + s - 26);
    // Each ramp channel above 75 is added with saturation. Red gives 100 + (204 - 75) = 229, and
    // green gives 250 + 63, which clips to 255.
    EXPECT_EQ(RedOf(got), std::min(255, RedOf(before) + std::max(0, RedOf(ramp) - 75)));
    EXPECT_EQ(GreenOf(got), 255);            // saturated
    EXPECT_EQ(BlueOf(got), BlueOf(before));  // 61 - 75 < 0 adds nothing
    EXPECT_EQ(RedOf(got), 229);
}

TEST(Cursor, DrawThenRestoreLeavesTheBufferUnchanged) {
    for (int n : {8, 10}) {
        const BoardGeometry g = BoardGeometry::For(n);
        for (int style : {0, 1}) {
            // A fixed random value and 30 flame steps give style 1 a lit fire, while style 0
            // checks the plain frames.
            Cursor cursor(Constant(319));
            cursor.SetCursorStyle(style);
            for (int i = 0; i < 30; ++i) cursor.StepFlame();
            for (auto [sx, sy] : {std::pair{0, 0}, std::pair{n - 1, n - 1}, std::pair{3, 4}}) {
                const TMemBlock before = Noise(g.BufferSize());
                TMemBlock back = before;
                // The cell's row origin sits one row below the square's bottom buffer row.
                const int x = g.SquareLeft(sx), y = g.SquareBottom(sy) - 1;
                cursor.DrawCursorCell(back, x, y, g.S(), (sx + sy) % 2 == 0);
                // The draw must change something; otherwise the restore check would prove nothing.
                EXPECT_NE(back, before);
                cursor.RestoreCursorCell(back, x, y);
                EXPECT_EQ(back, before) << n << " style " << style << " square " << sx << "," << sy;
            }
        }
    }
}

TEST(Cursor, CellsOutsideTheBufferAndStrayRestoresDoNothing) {
    Cursor cursor(Constant(0));
    const TMemBlock before = Noise(100);
    TMemBlock back = before;
    // 60 + 61 runs past the 100-pixel width, so nothing is drawn, and the restore below has
    // nothing to put back.
    cursor.DrawCursorCell(back, 60, 10, 61, true);  // runs past the right edge
    cursor.DrawCursorCell(back, -1, 10, 49, true);
    EXPECT_EQ(back, before);
    cursor.RestoreCursorCell(back, 60, 10);
    EXPECT_EQ(back, before);
    TMemBlock empty;
    // Drawing and restoring on a buffer with no pixels must simply return.
    cursor.DrawCursorCell(empty, 0, 0, 49, true);
    cursor.RestoreCursorCell(empty, 0, 0);

    // A restore at another origin than the draw's, or a second one after the
    // square was redrawn, leaves the buffer alone.
    cursor.DrawCursorCell(back, 10, 10, 49, true);
    const TMemBlock withCursor = back;
    // A restore at a different origin from the draw's changes nothing.
    cursor.RestoreCursorCell(back, 11, 10);
    EXPECT_EQ(back, withCursor);
    cursor.RestoreCursorCell(back, 10, 10);
    EXPECT_EQ(back, before);
    back.At(20, 20) = 7;
    // After the matching restore, a further restore leaves this changed pixel as it is.
    cursor.RestoreCursorCell(back, 10, 10);
    EXPECT_EQ(back.At(20, 20), 7u);
}
