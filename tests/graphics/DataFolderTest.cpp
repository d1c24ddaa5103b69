// Where the program looks for its data: beside its own file first, then the
// installed share folder, and reading the pictures from either.
#include <fstream>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "DataFolder.h"
#include "JpegLoader.h"
#include "PictureSets.h"
#include "TestPictures.h"

namespace reversi::graphics {
namespace {

using test::TempProgramFolder;

// What Make puts at a candidate path: nothing, a folder, or a plain file that has the path's name
// but is not a folder.
enum class Entry { None, Folder, File };
// Which of the two candidates the lookup is expected to return for a layout.
enum class Found { Beside, Installed };

// One layout of the two candidates, and the folder the lookup should pick for it.
struct LookupCase {
    const char* name;
    Entry beside;     // <prefix>/bin/DATA
    Entry installed;  // <prefix>/share/zorel-reversi
    Found found;
};
// Makes gtest print a failing case by its name rather than as raw bytes.
void PrintTo(const LookupCase& c, std::ostream* out) { *out << c.name; }

// The parent is created whatever the entry, so even a missing candidate has its parent folder in
// place. A File entry writes text so the path exists on disk yet is not a directory.
void Make(const std::filesystem::path& path, Entry entry) {
    std::filesystem::create_directories(path.parent_path());
    if (entry == Entry::Folder) std::filesystem::create_directories(path);
    if (entry == Entry::File) std::ofstream(path) << "not a folder";
}

class DataFolderLookup : public ::testing::TestWithParam<LookupCase> {};

// The lookup is given the bin folder, standing for where the program's own file lies, and must
// find the data either beside it or under the prefix's share folder.
TEST_P(DataFolderLookup, BesideTheProgramFirstThenInstalled) {
    const LookupCase& c = GetParam();
    TempProgramFolder prefix;  // stands for the installation's prefix
    const std::filesystem::path bin = prefix.Path() / "bin";
    std::filesystem::create_directories(bin);
    Make(bin / "DATA", c.beside);
    Make(prefix.Path() / "share" / "zorel-reversi", c.installed);

    const std::filesystem::path want =
        c.found == Found::Beside ? bin / "DATA" : prefix.Path() / "share" / "zorel-reversi";
    // Across the table, a folder beside the program wins whenever it is there. A plain file in
    // either place counts as nothing, and with no folder anywhere the answer falls back to the one
    // beside the program.
    EXPECT_EQ(DataFolder(bin), want);
}

// Each case's name also names its test instance through the lambda at the end.
INSTANTIATE_TEST_SUITE_P(
    Layouts, DataFolderLookup,
    ::testing::Values(LookupCase{"BothBuildWins", Entry::Folder, Entry::Folder, Found::Beside},
                      LookupCase{"OnlyBeside", Entry::Folder, Entry::None, Found::Beside},
                      LookupCase{"OnlyInstalled", Entry::None, Entry::Folder, Found::Installed},
                      LookupCase{"BesideIsAFile", Entry::File, Entry::Folder, Found::Installed},
                      // Neither is there: the folder beside the program, which the message
                      // of the first missing file then names.
                      LookupCase{"Neither", Entry::None, Entry::None, Found::Beside},
                      LookupCase{"InstalledIsAFile", Entry::None, Entry::File, Found::Beside}),
    [](const ::testing::TestParamInfo<LookupCase>& param) { return param.param.name; });

// The pictures are written into the usual data folder and then moved under share, so only the
// installed candidate holds them.
TEST(DataFolderPictures, AnInstalledProgramLoadsItsPicturesFromTheShareFolder) {
    TempProgramFolder prefix;
    prefix.WriteAllPictures();
    std::filesystem::create_directories(prefix.Path() / "share");
    std::filesystem::rename(prefix.Data(), prefix.Path() / "share" / "zorel-reversi");
    const std::filesystem::path bin = prefix.Path() / "bin";
    std::filesystem::create_directories(bin);

    PictureSets sets;
    // No throw means every picture was found through the bin folder's fallback to the share
    // folder.
    EXPECT_NO_THROW(LoadAllPictures(sets, 0, 0, 0, 8, bin));
    EXPECT_EQ(sets.FigureImageWidth(), 915);
}

TEST(DataFolderPictures, WithNoDataFolderTheMessageNamesTheFileBesideTheProgram) {
    TempProgramFolder prefix;
    // With the data folder removed, neither candidate exists and loading must fail.
    std::filesystem::remove(prefix.Data());
    const std::filesystem::path bin = prefix.Path() / "bin";
    std::filesystem::create_directories(bin);

    PictureSets sets;
    try {
        LoadAllPictures(sets, 0, 0, 0, 8, bin);
        // Reached only if loading did not throw.
        ADD_FAILURE() << "the pictures loaded from nowhere";
    } catch (const PictureError& e) {
        // The message must carry the full path of the first missing picture under bin/DATA, the
        // folder chosen when nothing is found.
        EXPECT_NE(std::string(e.what()).find((bin / "DATA" / "Lineh1.jpg").string()),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace reversi::graphics
