// gen_icon: draws the program's icon for the desktop's icon theme from the
// program's own pictures (its data folder): the middle of the 8 x 8 field at
// the start of a game, as the board painter draws it, with rounded corners.
//   gen_icon OUTDIR        writes 16.png 22.png 24.png 32.png 48.png 64.png
//                          128.png 256.png (the committed ones: desktop/icons)
//   gen_icon --check DIR   exit 1 unless DIR's pictures are, pixel for pixel,
//                          what this program draws
// The two large sizes show the four middle squares with the squares around
// them (256 pixels of the board: unscaled, and halved); the others the four
// middle squares alone (128 pixels of the board), so the discs stay large. Shrinking averages whole
// areas in integers, so the result is the same on every machine.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include <QCoreApplication>
#include <QImage>

#include "BoardPainter.h"
#include "BufferImage.h"
#include "GameState.h"
#include "JpegLoader.h"
#include "PictureSets.h"

using namespace reversi;
using namespace reversi::graphics;

namespace {

constexpr int kSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
constexpr int kLargeFrom = 128;  // this size and above show the wider cut

// A square cut of `side` pixels of the board, centred on the point where the
// four middle squares meet.
QImage MiddleCut(const QImage& board, int side) {
    const int centre = board.width() / 2;
    return board.copy(centre - side / 2, centre - side / 2, side, side);
}

// Shrinks a square picture to `side` pixels: each pixel is the mean of the
// area of the source it covers (partly covered pixels by their share).
QImage Shrink(const QImage& source, int side) {
    const int from = source.width();
    if (from == side) return source;
    // In units of 1/side of a source pixel, destination pixel X covers
    // [X * from, (X + 1) * from) and source pixel x covers [x * side, (x + 1) * side).
    auto overlap = [&](int x, int X) {
        const int lo = std::max(x * side, X * from);
        const int hi = std::min((x + 1) * side, (X + 1) * from);
        return std::max(0, hi - lo);
    };
    QImage out(side, side, QImage::Format_RGB32);
    const std::uint64_t whole = static_cast<std::uint64_t>(from) * from;
    for (int Y = 0; Y < side; ++Y) {
        for (int X = 0; X < side; ++X) {
            std::uint64_t red = 0, green = 0, blue = 0;
            const int x0 = X * from / side, x1 = std::min(from - 1, ((X + 1) * from - 1) / side);
            const int y0 = Y * from / side, y1 = std::min(from - 1, ((Y + 1) * from - 1) / side);
            for (int y = y0; y <= y1; ++y) {
                const auto wy = static_cast<std::uint64_t>(overlap(y, Y));
                for (int x = x0; x <= x1; ++x) {
                    const std::uint64_t w = wy * static_cast<std::uint64_t>(overlap(x, X));
                    const QRgb p = source.pixel(x, y);
                    red += w * static_cast<std::uint64_t>(qRed(p));
                    green += w * static_cast<std::uint64_t>(qGreen(p));
                    blue += w * static_cast<std::uint64_t>(qBlue(p));
                }
            }
            auto mean = [&](std::uint64_t sum) {
                return static_cast<int>((sum + whole / 2) / whole);
            };
            out.setPixel(X, Y, qRgb(mean(red), mean(green), mean(blue)));
        }
    }
    return out;
}

// The picture with its corners rounded off (radius side / 8): each pixel's
// opacity is the share of its 4 x 4 sample points inside the rounded square.
QImage RoundCorners(const QImage& square) {
    const int side = square.width();
    const int n = 4;
    // In units of 1/(2n) pixel: sample point (i + 0.5) / n is (2i + 1).
    const std::int64_t unit = 2 * n;
    const std::int64_t radius = static_cast<std::int64_t>(side) * unit / 8;
    const std::int64_t far = static_cast<std::int64_t>(side) * unit;
    auto inside = [&](std::int64_t px, std::int64_t py) {
        const std::int64_t cx = std::clamp(px, radius, far - radius);
        const std::int64_t cy = std::clamp(py, radius, far - radius);
        const std::int64_t dx = px - cx, dy = py - cy;
        return dx * dx + dy * dy <= radius * radius;
    };
    QImage out(side, side, QImage::Format_ARGB32);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            int count = 0;
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i)
                    if (inside(x * unit + 2 * i + 1, y * unit + 2 * j + 1)) ++count;
            const QRgb p = square.pixel(x, y);
            out.setPixel(x, y, qRgba(qRed(p), qGreen(p), qBlue(p), (count * 255 + 8) / 16));
        }
    }
    return out;
}

QImage StartBoard() {
    GameState game;
    game.BoardSize = 8;
    NewGame(game);
    BoardPainter painter;
    LoadAllPictures(painter.Pictures(), 0, 0, 0, 8);
    painter.CreateBackBuffer(8);
    painter.DrawBoard(game.Boards[0]);
    return BufferToImage(painter.BackBuffer());
}

QImage Icon(const QImage& board, int size) {
    // 256 board pixels for the large sizes; the two middle squares (122
    // pixels) and a little of their neighbours, 128 pixels, for the small.
    const QImage cut = MiddleCut(board, size >= kLargeFrom ? 256 : 128);
    return RoundCorners(Shrink(cut, size));
}

std::string FileName(int size) { return std::to_string(size) + ".png"; }

int Write(const std::filesystem::path& out, const QImage& board) {
    std::error_code error;
    std::filesystem::create_directories(out, error);
    for (const int size : kSizes) {
        const std::filesystem::path file = out / FileName(size);
        if (!Icon(board, size).save(QString::fromStdString(file.string()), "PNG")) {
            std::fprintf(stderr, "Cannot write %s\n", file.string().c_str());
            return 1;
        }
        std::printf("%s\n", file.string().c_str());
    }
    return 0;
}

int Check(const std::filesystem::path& folder, const QImage& board) {
    int failures = 0;
    for (const int size : kSizes) {
        const std::filesystem::path file = folder / FileName(size);
        const QImage committed =
            QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_ARGB32);
        const QImage drawn = Icon(board, size);
        if (committed.isNull()) {
            std::fprintf(stderr, "%s is missing or not a picture\n", file.string().c_str());
            ++failures;
        } else if (committed != drawn) {
            std::fprintf(stderr,
                         "%s differs from what gen_icon draws; run gen_icon on that folder "
                         "and commit\n",
                         file.string().c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: gen_icon OUTDIR | gen_icon --check DIR\n");
        return 2;
    }
    try {
        const QImage board = StartBoard();
        return check ? Check(argv[2], board) : Write(argv[1], board);
    } catch (const PictureError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
