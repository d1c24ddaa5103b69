// The data folder's lookup: beside the program first, then the installed one.
#include "DataFolder.h"

#include <system_error>

#include "PictureSets.h"

namespace reversi::graphics {

namespace {

bool IsFolder(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

}  // namespace

std::filesystem::path DataFolder(const std::filesystem::path& programFolder) {
    const std::filesystem::path beside = programFolder / "DATA";
    if (IsFolder(beside)) return beside;
    // The install rules put the data here, relative to the installed program.
    const std::filesystem::path installed =
        (programFolder / REVERSI_INSTALLED_DATA_FOLDER).lexically_normal();
    if (IsFolder(installed)) return installed;
    return beside;
}

std::filesystem::path DataFolder() { return DataFolder(ProgramFolder()); }

}  // namespace reversi::graphics
