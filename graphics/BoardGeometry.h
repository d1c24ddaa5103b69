// Where the squares lie in the back buffer. The back buffer is a square of
// N x S + 40 pixels: a 20-pixel border strip on every side and the N x N
// squares inside. Buffer coordinates count rows from the bottom; screen
// coordinates (what the window shows) count rows from the top.
#pragma once

namespace reversi::graphics {

inline constexpr int BorderWidth = 20;
// The board widget draws the back buffer at this offset, inside its two
// one-pixel frames.
inline constexpr int BoardOffset = 2;
// Cell size of the picture files; the 10 x 10 field uses shrunk sheets.
inline constexpr int LargeSquareSize = 61;
inline constexpr int SmallSquareSize = 49;

// S: 61 on the 8 x 8 field, 49 on the 10 x 10 field.
constexpr int SquareSizeFor(int boardSize) {
    return boardSize == 8 ? LargeSquareSize : SmallSquareSize;
}
// Width and height of the back buffer: 528 (8 x 8) or 530 (10 x 10).
constexpr int BackBufferSizeFor(int boardSize) {
    return boardSize * SquareSizeFor(boardSize) + 2 * BorderWidth;
}
// Width and height of the board area of the window (frames included).
constexpr int BoardAreaSizeFor(int boardSize) {
    return BackBufferSizeFor(boardSize) + 2 * BoardOffset;
}

// The field size and square size of a back buffer, always a pair that
// belongs together (made by For).
class BoardGeometry {
public:
    constexpr BoardGeometry() = default;
    static constexpr BoardGeometry For(int boardSize) {
        const int n = boardSize == 8 ? 8 : 10;
        return BoardGeometry(n, SquareSizeFor(n));
    }
    // Field size and square size.
    constexpr int N() const { return n_; }
    constexpr int S() const { return s_; }
    constexpr int BufferSize() const { return n_ * s_ + 2 * BorderWidth; }
    constexpr bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < n_ && y < n_; }
    // Leftmost buffer column of the square in column x.
    constexpr int SquareLeft(int x) const { return BorderWidth + x * s_; }
    // Lowest buffer row of the square in row y (0 = top row of the field).
    constexpr int SquareBottom(int y) const { return BorderWidth + (n_ - 1 - y) * s_; }
    // Top screen row of the square in row y, measured in the back buffer.
    constexpr int SquareTop(int y) const { return BorderWidth + y * s_; }

private:
    constexpr BoardGeometry(int n, int s) : n_(n), s_(s) {}

    int n_ = 8;
    int s_ = SquareSizeFor(8);
};

}  // namespace reversi::graphics
