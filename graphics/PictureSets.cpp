/*
 * Loads the board's pictures from JPEG files in the data folder into pixel buffers. Each loader
 * reads into locals and moves them into the sets only after every read has returned, so a throwing
 * read leaves the sets untouched. LoadAllPictures applies the same rule one level up: it fills a
 * fresh PictureSets and moves it over the caller's only at the end. Figure and help sheets are
 * read at 61-pixel cells and shrunk for the 10 x 10 field.
 */
#include "PictureSets.h"

#include <QCoreApplication>

#include "BoardGeometry.h"
#include "DataFolder.h"
#include "Downscale.h"
#include "JpegLoader.h"

namespace reversi::graphics {

namespace {

std::filesystem::path DataFile(const std::filesystem::path& programFolder, const char* name) {
    return DataFolder(programFolder) / name;
}

// Loads a sheet of cols x rows cells of 61 pixels, shrunk to 49-pixel cells
// when small.
TMemBlock LoadSheet(const std::filesystem::path& file, int cols, int rows, bool small) {
    // Example: the figure sheet is read at 915 x 488 and, when small, shrunk to 735 x 392.
    TMemBlock full = LoadJpegToBuffer(file, cols * LargeSquareSize, rows * LargeSquareSize);
    if (!small) return full;
    return DownscaleImage(full, cols * SmallSquareSize, rows * SmallSquareSize);
}

}  // namespace

std::filesystem::path ProgramFolder() {
    // Without a Qt application object, the current working directory is used as the program
    // folder.
    if (QCoreApplication::instance() == nullptr) return std::filesystem::current_path();
    return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString());
}

void LoadLineImages(PictureSets& sets, int borderStyle,
                    const std::filesystem::path& programFolder) {
    // Any border style other than 1 uses the first pair of files.
    const bool second = borderStyle == 1;
    TMemBlock h = LoadJpegToBuffer(DataFile(programFolder, second ? "Lineh2.jpg" : "Lineh1.jpg"),
                                   LineHWidth, LineHHeight);
    TMemBlock v = LoadJpegToBuffer(DataFile(programFolder, second ? "Linev2.jpg" : "Linev1.jpg"),
                                   LineVWidth, LineVHeight);
    sets.LineHImage = std::move(h);
    sets.LineVImage = std::move(v);
}

ColourNames FigureColourNames(int /*figuresStyle*/) { return {"Yellow", "Green"}; }

void LoadFigureImage(PictureSets& sets, int figuresStyle, bool small,
                     const std::filesystem::path& programFolder) {
    (void)figuresStyle;  // only style 0 has pictures
    sets.FigureImage =
        LoadSheet(DataFile(programFolder, "Figs1.jpg"), FigureSheetColumns, FigureSheetRows, small);
}

void LoadHelpImage(PictureSets& sets, int helpStyle, bool small,
                   const std::filesystem::path& programFolder) {
    (void)helpStyle;  // only style 0 has pictures
    sets.HelpImage =
        LoadSheet(DataFile(programFolder, "Help1.jpg"), HelpSheetColumns, HelpSheetRows, small);
}

void LoadAllPictures(PictureSets& sets, int borderStyle, int figuresStyle, int helpStyle,
                     int boardSize, const std::filesystem::path& programFolder) {
    PictureSets fresh;
    // Any size other than 8 means the 10 x 10 field, matching BoardGeometry::For.
    const bool small = boardSize != 8;
    LoadLineImages(fresh, borderStyle, programFolder);
    LoadFigureImage(fresh, figuresStyle, small, programFolder);
    LoadHelpImage(fresh, helpStyle, small, programFolder);
    // Reached only when all three loaders returned; otherwise the exception leaves the caller's
    // sets as they were.
    sets = std::move(fresh);
}

}  // namespace reversi::graphics
