// Where the program's data (pictures, sounds, the music track, the rules page)
// is read from: beside the program, or in the installed share folder.
#pragma once

#include <filesystem>

namespace reversi::graphics {

// The data folder of a program whose file lies in `programFolder`: its DATA
// folder when there is one (a build, or a copy unpacked in one place), else
// the installed data folder found from there (../share/zorel-reversi beside
// an installed bin/), and nowhere else. When neither folder exists it is the
// DATA folder beside the program, so a missing file is named where the
// program looked first.
std::filesystem::path DataFolder(const std::filesystem::path& programFolder);

// The data folder of this program (the folder of its own file).
std::filesystem::path DataFolder();

}  // namespace reversi::graphics
