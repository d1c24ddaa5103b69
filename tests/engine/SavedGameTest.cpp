/*
 * Tests the match-file writer and reader: the exact byte layout of saved matches, round trips,
 * older signature versions, rejection of bad files without any change to the game, the failure
 * messages, and what a save does to each kind of target path. FileBuilder writes expected files
 * independently of the writer, and ReadAll and WriteAll move raw bytes in and out of the test's
 * own temporary folder. SavedGameTest starts an 8 x 8 game per test, and Play drives legal moves
 * through the tracker so that saved records are real. OpenMatch reads the file and hands it to the
 * tracker only on success. Snapshot captures the tracker and settings so that failed loads can be
 * shown to change nothing.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "EngineUnit.h"
#include "FileNameText.h"
#include "FakeMoveList.h"
#include "SavedGame.h"

using namespace reversi;
using reversi::testing::FakeMoveList;
using reversi::testing::TrackerFixture;
namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds a file byte by byte, independently of the writer under test.
struct FileBuilder {
    // The file image as built so far, in write order.
    Bytes bytes;
    // Appends the characters of `s` as raw bytes, with no length and no terminator, as the
    // signature is stored.
    FileBuilder& Text(const std::string& s) {
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    // Appends `v` as four bytes, low byte first: Int(8) gives 08 00 00 00, and Int(0xFFFFFFFF)
    // gives four FF bytes, which the reader sees as -1.
    FileBuilder& Int(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    // Appends one byte, as the flag fields of the tail are stored.
    FileBuilder& Byte(std::uint8_t b) {
        bytes.push_back(b);
        return *this;
    }
    // Appends one move record: dest, who and opp as four-byte integers, then the whole board. The
    // tests count 12 + 144 = 156 bytes per record.
    FileBuilder& Move(const TMove& m) {
        Int(m.dest).Int(m.who).Int(m.opp);
        bytes.insert(bytes.end(), m.board.begin(), m.board.end());
        return *this;
    }
};

// Returns the file's bytes unchanged (binary mode, no newline translation), or nothing when the
// file cannot be opened.
Bytes ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Opens a match file the way the window does: read and checked whole, then,
// when it is a sound match, taken into the record.
FileResult OpenMatch(GameState& game, const std::string& name) {
    SavedMatch match;
    const FileResult result = ReadMatchFile(name, match);
    // Only a successful read reaches TakeMatch, so a failed read fills only the local `match` and
    // leaves the game as it was.
    if (result.Ok()) game.Tracker->TakeMatch(game, std::move(match));
    return result;
}

// Truncates first, so a shorter image replaces a longer file completely and leaves none of the old
// bytes behind it.
void WriteAll(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Each test gets its own folder, named after the process id and the test name, so runs in parallel
// processes or of other tests never share files.
struct SavedGameTest : TrackerFixture {
    fs::path dir;

    // Takes out what an earlier run may have left in the same folder, then starts a fresh 8 x 8
    // game for every test.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::temp_directory_path() /
              ("reversi-savedgame-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        StartGame(8);
    }
    // Uses the error_code overload so that a failed cleanup reports nothing and throws nothing out
    // of TearDown.
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Plays n moves, each the first legal square by index (a side without a
    // move passes).
    void Play(int n) {
        // With `pass` 0 the side to move tries every square. When it has no move, its turn is
        // flipped and `pass` 1 tries the other side. If neither side can move, the assertion below
        // stops the test.
        auto& g = game();
        for (int i = 0; i < n; ++i) {
            bool played = false;
            for (int pass = 0; pass < 2 && !played; ++pass) {
                const int me = g.SideToMove;
                // Runs over all 144 cells of the board array, and only the playing squares of the
                // current size are tried.
                for (int sq = 0; sq < 144 && !played; ++sq) {
                    if (IsPlayingSquare(sq, g.BoardSize) &&
                        CanMove(g, g.Boards[0], sq, me, 5 - me)) {
                        // The move goes into the record before the board changes: the disc is
                        // placed, then MakeMove turns the flanked discs.
                        Tracker().AddMove(g, sq, me, 5 - me);
                        g.Boards[0][sq] = static_cast<std::uint8_t>(me);
                        MakeMove(g, g.Boards[0], sq, me, 5 - me);
                        played = true;
                    }
                }
                // Flips the turn after each try, whether or not a move was played. After a move
                // the other side is to move, and after a failed try the second pass tries the
                // other side.
                g.SideToMove = 5 - me;
            }
            ASSERT_TRUE(played);
        }
    }

    // Sets the six values the file's tail stores, so that tests can pick distinct values and see
    // which ones a load brings back.
    void SetSettings(int computerSide, bool vs, bool practice, bool baby, bool advanced,
                     int depth) {
        auto& g = game();
        g.ComputerSide = computerSide;
        g.VsComputer = vs;
        g.PracticeGame = practice;
        g.BabyLevel = baby;
        g.AdvancedEngine = advanced;
        g.Depth = depth;
    }

    fs::path File(const std::string& name) const { return dir / name; }
};

// Everything a failed load must leave alone.
struct Snapshot {
    // Tracker state, then the game's settings and position. Fields are listed in the order that
    // Take's brace list fills them.
    int count, current, boardsize;
    std::vector<TMove> moves;
    tBoard board;
    int side, computerSide, depth, boardSize;
    bool gameOver, vs, practice, baby, advanced;

    // The aggregate initialisation depends on the field order above, and a reordered field would
    // silently get another value.
    static Snapshot Take(const GameState& g) {
        const auto& t = *g.Tracker;
        return {t.count(),    t.current(),    t.boardsize(), t.moves(),       g.Boards[0],
                g.SideToMove, g.ComputerSide, g.Depth,       g.BoardSize,     g.GameOver,
                g.VsComputer, g.PracticeGame, g.BabyLevel,   g.AdvancedEngine};
    }
    // Compares moves by dest and board only. who and opp are checked in the round-trip test
    // instead.
    void ExpectSame(const Snapshot& o) const {
        EXPECT_EQ(count, o.count);
        EXPECT_EQ(current, o.current);
        EXPECT_EQ(boardsize, o.boardsize);
        ASSERT_EQ(moves.size(), o.moves.size());
        for (std::size_t i = 0; i < moves.size(); ++i) {
            EXPECT_EQ(moves[i].dest, o.moves[i].dest);
            EXPECT_EQ(moves[i].board, o.moves[i].board);
        }
        EXPECT_EQ(board, o.board);
        EXPECT_EQ(side, o.side);
        EXPECT_EQ(computerSide, o.computerSide);
        EXPECT_EQ(depth, o.depth);
        EXPECT_EQ(boardSize, o.boardSize);
        EXPECT_EQ(gameOver, o.gameOver);
        EXPECT_EQ(vs, o.vs);
        EXPECT_EQ(practice, o.practice);
        EXPECT_EQ(baby, o.baby);
        EXPECT_EQ(advanced, o.advanced);
    }
};

}  // namespace

// An empty match is the 12-byte header plus the 12-byte tail: signature, field size, count,
// computer side, four flag bytes (vs, practice, baby, advanced), then the depth.
TEST_F(SavedGameTest, EmptyMatchIs24Bytes) {
    SetSettings(3, true, true, false, true, 7);
    ASSERT_TRUE(Tracker().SaveToFile(game(), File("empty.kzv").string()).Ok());
    // Traced from SetSettings(3, true, true, false, true, 7): computer side 3 0 0 0, flags 1 1 0
    // 1, depth 7 0 0 0.
    const Bytes expected{'2', 'V', 'Z', 'K', 8, 0, 0, 0, 0, 0, 0, 0,
                         3,   0,   0,   0,   1, 1, 0, 1, 7, 0, 0, 0};
    EXPECT_EQ(ReadAll(File("empty.kzv")), expected);
}

TEST_F(SavedGameTest, SavedMovesAreByteExactAndIncludeUndoneMoves) {
    // Two undos leave the record at move 3 of 5. The file still holds all five moves, so a save
    // writes the whole record and not just up to the current move.
    Play(5);
    ASSERT_TRUE(Tracker().Undo(game()));
    ASSERT_TRUE(Tracker().Undo(game()));
    SetSettings(2, false, false, true, false, 1);
    ASSERT_TRUE(Tracker().SaveToFile(game(), File("five.kzv").string()).Ok());

    FileBuilder b;
    b.Text("2VZK").Int(8).Int(5);
    for (const TMove& m : Tracker().moves()) b.Move(m);
    // Tail for SetSettings(2, false, false, true, false, 1): side 2, flags 0 0 1 0, depth 1.
    b.Int(2).Byte(0).Byte(0).Byte(1).Byte(0).Int(1);
    const Bytes bytes = ReadAll(File("five.kzv"));
    // 24 bytes of header and tail plus 156 bytes for each of the five moves, 804 in all.
    ASSERT_EQ(bytes.size(), 24u + 156u * 5u);
    EXPECT_EQ(bytes, b.bytes);
    // Spot checks against the field offsets: first move's dest at 12, its
    // board's first playing square at 24 + 11, the computer's colour at 12 + 156 c.
    EXPECT_EQ(bytes[12], Tracker().moves()[0].dest);
    // who of the first move is at 16 and opp at 20, so the first move is made by side 2 against
    // side 3.
    EXPECT_EQ(bytes[16], 2);
    EXPECT_EQ(bytes[20], 3);
    EXPECT_EQ(bytes[24 + 11], 1);
    EXPECT_EQ(bytes[24 + 44], 2);
    // The tail starts after the last move record: 12 + 156 * 5 = 792 holds the computer side,
    // which is 2.
    EXPECT_EQ(bytes[12 + 156 * 5], 2);

    // Loading restores all five with the record at its last move.
    StartGame(8);
    // The loaded record is set to its last move (5), not to where the saved game stood after the
    // undos (3).
    ASSERT_TRUE(OpenMatch(game(), File("five.kzv").string()).Ok());
    EXPECT_EQ(Tracker().count(), 5);
    EXPECT_EQ(Tracker().current(), 5);
}

TEST_F(SavedGameTest, RoundTripOnBothFieldSizes) {
    // 20 moves on 8 x 8 and 40 on 10 x 10 stay within the 60 and 96 moves that each size allows.
    for (const int size : {8, 10}) {
        SCOPED_TRACE(size);
        StartGame(size);
        Play(size == 8 ? 20 : 40);
        const tBoard finalPosition = game().Boards[0];
        const std::vector<TMove> moves = Tracker().moves();
        SetSettings(3, true, true, true, true, 9);
        const std::string name = File("round" + std::to_string(size) + ".kzv").string();
        ASSERT_TRUE(Tracker().SaveToFile(game(), name).Ok());

        // Load into a game of the other size with other settings.
        StartGame(size == 8 ? 10 : 8);
        // Every setting differs from the saved one, so the checks below show that each value comes
        // from the file.
        SetSettings(2, false, false, false, false, 4);
        const FileResult r = OpenMatch(game(), name);
        ASSERT_TRUE(r.Ok()) << r.message;
        EXPECT_EQ(Tracker().boardsize(), size);
        ASSERT_EQ(Tracker().count(), static_cast<int>(moves.size()));
        EXPECT_EQ(Tracker().current(), Tracker().count());
        for (std::size_t i = 0; i < moves.size(); ++i) {
            EXPECT_EQ(Tracker().moves()[i].dest, moves[i].dest);
            EXPECT_EQ(Tracker().moves()[i].who, moves[i].who);
            EXPECT_EQ(Tracker().moves()[i].opp, moves[i].opp);
            EXPECT_EQ(Tracker().moves()[i].board, moves[i].board);
        }
        const auto& g = game();
        EXPECT_EQ(g.ComputerSide, 3);
        EXPECT_TRUE(g.VsComputer);
        EXPECT_TRUE(g.PracticeGame);
        EXPECT_TRUE(g.BabyLevel);
        EXPECT_TRUE(g.AdvancedEngine);
        EXPECT_EQ(g.Depth, 9);

        // The list is rebuilt with line 0 selected.
        EXPECT_EQ(list.lines.size(), moves.size() + 1);
        // One line per move plus a closing end-of-list marker.
        EXPECT_EQ(list.lines.back(), "*FLAG:EOL*");
        EXPECT_EQ(list.lines[0], OBoardTracker::MoveListLine(1, "Yellow", moves[0].dest, size));
        EXPECT_EQ(list.selected, 0);

        // What the window does next: take the size, start over and replay.
        game().BoardSize = Tracker().boardsize();
        // Board size, engine, fresh boards and a replay of every redo from the start must reach
        // the position the game had when it was saved.
        SelectEngine(game());
        InitBoards(game());
        Tracker().GoToStart(game());
        while (Tracker().Redo(game(), false)) {
        }
        EXPECT_EQ(game().Boards[0], finalPosition);
    }
}

TEST_F(SavedGameTest, LoadsVersionZeroAndOneFiles) {
    Play(2);
    const std::vector<TMove> moves = Tracker().moves();
    struct Case {
        const char* signature;
        int version;
    };
    for (const auto& c : {Case{"0VZK", 0}, Case{"1VZK", 1}}) {
        SCOPED_TRACE(c.signature);
        StartGame(8);
        SetSettings(2, false, false, true, true, 6);
        FileBuilder b;
        // Version 0 ends after the computer side and the vs byte. Version 1 adds the practice
        // byte. Neither has the baby, advanced or depth fields, so 17 or 18 bytes plus two records
        // of 156.
        b.Text(c.signature).Int(8).Int(2).Move(moves[0]).Move(moves[1]).Int(3).Byte(7);
        if (c.version == 1) b.Byte(1);
        ASSERT_EQ(b.bytes.size(), c.version == 0 ? 17u + 312u : 18u + 312u);
        WriteAll(File("old.kzv"), b.bytes);

        const FileResult r = OpenMatch(game(), File("old.kzv").string());
        ASSERT_TRUE(r.Ok()) << r.message;
        EXPECT_EQ(Tracker().count(), 2);
        EXPECT_EQ(game().ComputerSide, 3);
        EXPECT_TRUE(game().VsComputer);  // any byte other than 0 is set
        // The practice flag changes only in version 1. For version 0 it keeps the false set by
        // SetSettings above.
        EXPECT_EQ(game().PracticeGame, c.version == 1);
        // Values the version does not hold keep what they were.
        EXPECT_TRUE(game().BabyLevel);
        EXPECT_TRUE(game().AdvancedEngine);
        EXPECT_EQ(game().Depth, 6);
    }
}

TEST_F(SavedGameTest, BytesAfterTheLastFieldAreIgnored) {
    Play(1);
    SetSettings(2, true, false, false, false, 3);
    ASSERT_TRUE(Tracker().SaveToFile(game(), File("a.kzv").string()).Ok());
    Bytes bytes = ReadAll(File("a.kzv"));
    // 100 extra bytes after a complete file. The reader stops after the depth, and the load still
    // succeeds.
    bytes.insert(bytes.end(), 100, 0xEE);
    WriteAll(File("a.kzv"), bytes);
    StartGame(8);
    EXPECT_TRUE(OpenMatch(game(), File("a.kzv").string()).Ok());
    EXPECT_EQ(Tracker().count(), 1);
    EXPECT_EQ(game().Depth, 3);
}

TEST_F(SavedGameTest, WithoutASignatureNothingChanges) {
    Play(3);
    // The record is moved back to move 1 and the depth changed, so that a load which reset either
    // value would show in the snapshot.
    ASSERT_TRUE(Tracker().GoToMove(game(), 1));
    game().Depth = 5;
    const Snapshot before = Snapshot::Take(game());
    // Signature digit 3 is not a known version, so the file is refused as not a match at all
    // before any other field is looked at.
    WriteAll(File("other.kzv"),
             FileBuilder{}.Text("3VZK").Int(8).Int(0).Int(2).Int(0).Int(0).bytes);
    // Cleared so that any call on the move list during the failed load shows below.
    list.calls.clear();

    const FileResult r = OpenMatch(game(), File("other.kzv").string());
    // NotAMatch is a separate status from Failed, which the damaged-file test expects for files
    // that carry a known signature.
    EXPECT_EQ(r.status, FileStatus::NotAMatch);
    Snapshot::Take(game()).ExpectSame(before);
    EXPECT_TRUE(list.calls.empty()) << "the move list was touched";
    EXPECT_FALSE(FileHasMatchSignature(File("other.kzv").string()));
}

TEST_F(SavedGameTest, DamagedFilesChangeNothing) {
    // A sound two-move file to damage; offsets below refer to it.
    Play(2);
    const std::vector<TMove> moves = Tracker().moves();
    SetSettings(3, true, false, false, false, 4);
    ASSERT_TRUE(Tracker().SaveToFile(game(), File("good.kzv").string()).Ok());
    const Bytes good = ReadAll(File("good.kzv"));
    ASSERT_EQ(good.size(), 24u + 2u * 156u);

    // Each helper takes the sound image by value and returns a damaged copy, so every case starts
    // from the same `good` bytes.
    const auto setInt = [](Bytes b, std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
        return b;
    };
    const auto setByte = [](Bytes b, std::size_t at, std::uint8_t v) {
        b[at] = v;
        return b;
    };
    const auto cut = [](Bytes b, std::size_t size) {
        b.resize(size);
        return b;
    };
    // 12 bytes of header plus one record of 156 bytes: the second move's record starts at 168, and
    // its board at 180.
    const std::size_t move2 = 12 + 156;  // the second move's dest
    const std::size_t board2 = move2 + 12;
    const std::size_t tail = 12 + 2 * 156;  // ComputerSide

    struct Case {
        const char* what;
        Bytes bytes;
        bool readError;
    };
    // Cut files must fail as read errors. Files that are complete but hold values out of range
    // must fail as not valid. On 8 x 8 the cases use 11 and 88 as playing squares and 0, 19, 89
    // and 143 as border cells. Level 0 and level 10 fall on either side of the depths 1 to 9 used
    // elsewhere.
    const Case cases[] = {
        {"empty file", {}, true},
        {"half a signature", cut(good, 2), true},
        {"no field size", cut(good, 6), true},
        {"no move count", cut(good, 10), true},
        {"half a move", cut(good, 12 + 156 + 80), true},
        {"last byte missing", cut(good, good.size() - 1), true},
        {"version 1 without its flag", cut(setByte(good, 0, '1'), tail + 5), true},
        {"count beyond the file", setInt(good, 8, 3), true},
        {"field size 9", setInt(good, 4, 9), false},
        {"field size 0", setInt(good, 4, 0), false},
        {"negative count", setInt(good, 8, 0xFFFFFFFF), false},
        {"huge count", setInt(good, 8, 0x7FFFFFFF), false},
        {"61 moves on 8 x 8", setInt(good, 8, 61), false},
        {"dest on the first border byte", setInt(good, move2, 0), false},
        {"dest between two columns", setInt(good, move2, 19), false},
        {"dest past the field", setInt(good, move2, 89), false},
        {"dest is the pass value", setInt(good, move2, 1000), false},
        {"dest negative", setInt(good, move2, 0xFFFFFFF5), false},
        {"who is empty", setInt(good, move2 + 4, 1), false},
        {"who equals opp", setInt(good, move2 + 4, 2), false},
        {"opp is 5", setInt(good, move2 + 8, 5), false},
        {"border byte 0 set", setByte(good, board2 + 0, 1), false},
        {"border byte 19 set", setByte(good, board2 + 19, 2), false},
        {"border byte 143 set", setByte(good, board2 + 143, 3), false},
        {"playing square 0", setByte(good, board2 + 11, 0), false},
        {"playing square 4", setByte(good, board2 + 88, 4), false},
        {"computer colour 0", setInt(good, tail, 0), false},
        {"level 0", setInt(good, tail + 8, 0), false},
        {"level 10", setInt(good, tail + 8, 10), false},
    };

    // After the cases are built from the two-move file, the game is given a different state (three
    // moves with one undone, different settings, game over). A damaged load must leave this state
    // as it was.
    StartGame(8);
    Play(3);
    ASSERT_TRUE(Tracker().Undo(game()));
    SetSettings(2, false, true, true, true, 6);
    game().GameOver = true;
    const Snapshot before = Snapshot::Take(game());
    const auto linesBefore = list.lines;

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = File("bad.kzv");
        WriteAll(path, c.bytes);
        list.calls.clear();
        const FileResult r = OpenMatch(game(), path.string());
        EXPECT_EQ(r.status, FileStatus::Failed);
        // Every message names the file.
        EXPECT_NE(r.message.find("\"" + path.string() + "\""), std::string::npos) << r.message;
        if (c.readError) {
            // rfind(..., 0) == 0 checks that the message starts with the phrase, not only that it
            // contains it.
            EXPECT_EQ(r.message.rfind("Stream read error", 0), 0u) << r.message;
        } else {
            EXPECT_NE(r.message.find("\"" + path.string() + "\""), std::string::npos) << r.message;
            // Cases such as "61 moves on 8 x 8" and "huge count" would also run past the end of
            // the file, yet they expect a validity message. So the count bound is checked before
            // the moves are read.
            EXPECT_NE(r.message.find("not a valid"), std::string::npos) << r.message;
        }
        Snapshot::Take(game()).ExpectSame(before);
        EXPECT_TRUE(list.calls.empty());
        EXPECT_EQ(list.lines, linesBefore);
    }
}

// Each record repeats the same move on a board with every playing square empty. Counts of 96 and
// 60 load, which shows that the reader checks ranges and bounds and does not replay the moves.
TEST_F(SavedGameTest, TenByTenAllowsNinetySixMoves) {
    // The count bound follows the stored field size: 96 on 10 x 10, 60 on 8 x 8.
    for (const auto& [size, count, ok] :
         {std::tuple{10, 96, true}, std::tuple{10, 97, false}, std::tuple{8, 60, true}}) {
        SCOPED_TRACE(count);
        tBoard b{};
        // 1 marks a playing square as empty, and the border cells stay 0, as the reader requires.
        for (int sq = 0; sq < 144; ++sq) {
            if (IsPlayingSquare(sq, size)) b[sq] = 1;
        }
        FileBuilder f;
        f.Text("2VZK").Int(size).Int(count);
        for (int i = 0; i < count; ++i) f.Move(TMove{SquareIndex(0, 0, size), 2, 3, b});
        f.Int(2).Byte(0).Byte(0).Byte(0).Byte(0).Int(1);
        WriteAll(File("long.kzv"), f.bytes);
        const FileResult r = OpenMatch(game(), File("long.kzv").string());
        EXPECT_EQ(r.Ok(), ok) << r.message;
        if (ok) {
            EXPECT_EQ(Tracker().count(), count);
        }
    }
}

TEST_F(SavedGameTest, MissingFileNamesTheFileAndTheReason) {
    const std::string name = File("missing.kzv").string();
    const Snapshot before = Snapshot::Take(game());
    const FileResult r = OpenMatch(game(), name);
    EXPECT_EQ(r.status, FileStatus::Failed);
    // The message ends with the system's text for the failed open, after the quoted name.
    EXPECT_EQ(r.message, "Cannot open file \"" + name + "\". No such file or directory");
    Snapshot::Take(game()).ExpectSame(before);

    fs::create_directories(File("folder.kzv"));
    const FileResult folder = OpenMatch(game(), File("folder.kzv").string());
    EXPECT_EQ(folder.status, FileStatus::Failed);
    // Only the prefix is checked, since the reason given for opening a folder may differ between
    // systems.
    EXPECT_EQ(folder.message.rfind("Cannot open file \"" + File("folder.kzv").string() + "\". ", 0),
              0u)
        << folder.message;
    Snapshot::Take(game()).ExpectSame(before);
}

TEST_F(SavedGameTest, SavingReplacesTheFileAndLeavesNothingElse) {
    // 1000 bytes of junk, longer than the match, so any leftover bytes would show in the size
    // check.
    WriteAll(File("match.kzv"), Bytes(1000, 0xAB));
    Play(2);
    ASSERT_TRUE(Tracker().SaveToFile(game(), File("match.kzv").string()).Ok());
    EXPECT_EQ(ReadAll(File("match.kzv")).size(), 24u + 2u * 156u);
    EXPECT_TRUE(FileHasMatchSignature(File("match.kzv").string()));
    int files = 0;
    // One entry: the match file itself. The save left no temporary or backup file beside it.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(SavedGameTest, SavingWhereNoFileCanBeCreatedReportsIt) {
    // The parent folder does not exist, so the file cannot be created.
    const std::string name = (dir / "no-such-folder" / "match.kzv").string();
    const FileResult r = Tracker().SaveToFile(game(), name);
    EXPECT_EQ(r.status, FileStatus::Failed);
    EXPECT_EQ(r.message, "Cannot create file \"" + name + "\". No such file or directory");

    // A folder in the way: the old content is kept.
    fs::create_directories(File("taken.kzv") / "inside");
    const FileResult taken = Tracker().SaveToFile(game(), File("taken.kzv").string());
    EXPECT_EQ(taken.status, FileStatus::Failed);
    EXPECT_NE(taken.message.find("Cannot create file"), std::string::npos);
    EXPECT_TRUE(fs::exists(File("taken.kzv") / "inside"));
    int files = 0;
    // The only entry is the folder taken.kzv. The failed saves created nothing else.
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++files;
    EXPECT_EQ(files, 1);
}

// What stands at a path, read without following a link at the path itself.
struct Standing {
    // From symlink_status, so a link reports as a link and not as its target.
    fs::file_type type = fs::file_type::not_found;
    Bytes content;  // of a regular file, or of the file a link points to
    fs::path linkTo;
    // Compares type, content and link target together, so one comparison shows that a refused
    // target is unchanged.
    bool operator==(const Standing&) const = default;
};

Standing StandingAt(const fs::path& path) {
    Standing s;
    std::error_code ec;
    s.type = fs::symlink_status(path, ec).type();
    if (s.type == fs::file_type::symlink) s.linkTo = fs::read_symlink(path, ec);
    // is_regular_file follows links, so for a link to a regular file this reads the linked file's
    // bytes.
    if (fs::is_regular_file(path, ec)) s.content = ReadAll(path);
    return s;
}

TEST_F(SavedGameTest, SaveTargetsTable) {
    Play(3);
    // The reference bytes that every target that accepts the save must hold afterwards.
    ASSERT_TRUE(Tracker().SaveToFile(game(), File("reference.kzv").string()).Ok());
    const Bytes match = ReadAll(File("reference.kzv"));
    const Bytes old(100, 0x5A);
    // Running as root changes which rows can be set up.
    const bool root = ::geteuid() == 0;

    struct Row {
        const char* name;
        std::function<void(const fs::path&)> make;  // puts the target in place
        bool saved;
        const char* reason;  // of a refusal: "Cannot create file "<name>". <reason>"
        fs::file_type typeAfter;
        bool holdsMatch;  // the file (or the link's file) then holds the match
    };
    const fs::path elsewhere = dir / "elsewhere";
    fs::create_directories(elsewhere);
    // A regular file, a link to one and a dangling link are written, and the dangling link's
    // target is created. Pipes, devices, folders, read-only files and loops are refused with the
    // reason shown after "Cannot create file".
    const std::vector<Row> rows = {
        {"new.kzv", [](const fs::path&) {}, true, "", fs::file_type::regular, true},
        {"old.kzv", [&](const fs::path& p) { WriteAll(p, old); }, true, "", fs::file_type::regular,
         true},
        {"pipe.kzv", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, false,
         "Not a regular file", fs::file_type::fifo, false},
        {"device.kzv",
         [](const fs::path& p) { ASSERT_EQ(::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0); },
         false, "Not a regular file", fs::file_type::character, false},
        {"folder.kzv", [](const fs::path& p) { fs::create_directories(p); }, false,
         "Is a directory", fs::file_type::directory, false},
        {"readonly.kzv",
         [&](const fs::path& p) {
             // The file is made read-only for everyone, which should make the save fail with
             // "Permission denied". The row also runs when `root` is true.
             WriteAll(p, old);
             fs::permissions(p, fs::perms::owner_read | fs::perms::group_read);
         },
         false, "Permission denied", fs::file_type::regular, false},
        {"link.kzv",
         [&](const fs::path& p) {
             WriteAll(elsewhere / "linked.kzv", old);
             fs::create_symlink(elsewhere / "linked.kzv", p);
         },
         true, "", fs::file_type::symlink, true},
        {"relative-link.kzv",
         [&](const fs::path& p) {
             WriteAll(elsewhere / "relative.kzv", old);
             // A relative target is resolved against the link's own folder, `dir`.
             fs::create_symlink("elsewhere/relative.kzv", p);
         },
         true, "", fs::file_type::symlink, true},
        {"dangling.kzv",
         [&](const fs::path& p) { fs::create_symlink(elsewhere / "created.kzv", p); }, true, "",
         fs::file_type::symlink, true},
        {"link-to-pipe.kzv",
         [&](const fs::path& p) {
             ASSERT_EQ(::mkfifo((elsewhere / "pipe").c_str(), 0644), 0);
             fs::create_symlink(elsewhere / "pipe", p);
         },
         false, "Not a regular file", fs::file_type::symlink, false},
        {"link-to-device.kzv", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, false,
         "Not a regular file", fs::file_type::symlink, false},
        {"loop.kzv", [](const fs::path& p) { fs::create_symlink(p, p); }, false,
         "Too many levels of symbolic links", fs::file_type::symlink, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path target = File(row.name);
        // Creating a character device fails for an ordinary user, so the row is skipped.
        if (std::string(row.name) == "device.kzv" && !root) continue;  // mknod needs root
        row.make(target);
        const Standing before = StandingAt(target);
        // A save that waited on a pipe or a device would never end: it runs
        // on its own thread, and a reader frees it past the deadline.
        auto saving = std::async(std::launch::async,
                                 [&] { return Tracker().SaveToFile(game(), target.string()); });
        // The readers stay open until the save has returned, so that its
        // write neither waits again nor meets a pipe without a reader.
        std::vector<int> readers;
        // Past the deadline, each pipe is opened for reading without blocking, so that a writer
        // waiting on it can get past its open.
        if (saving.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
            ADD_FAILURE() << "the save blocked";
            for (const fs::path& pipe : {target, elsewhere / "pipe"}) {
                const int fd = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
                if (fd >= 0) readers.push_back(fd);
            }
        }
        // Waits for the save to finish whether or not it blocked. The readers are closed only
        // after that.
        const FileResult result = saving.get();
        for (const int fd : readers) ::close(fd);
        const Standing after = StandingAt(target);
        EXPECT_EQ(after.type, row.typeAfter);
        // Holds for all rows: the save writes through a link and never replaces the link itself.
        EXPECT_EQ(after.linkTo, before.linkTo) << "a link stays as it was";
        if (row.saved) {
            EXPECT_TRUE(result.Ok()) << result.message;
        } else {
            EXPECT_EQ(result.status, FileStatus::Failed);
            EXPECT_EQ(result.message,
                      "Cannot create file \"" + target.string() + "\". " + row.reason);
            // For a refused row the type, link and content are all unchanged.
            EXPECT_EQ(after, before) << "a refused target stays as it was";
        }
        if (row.holdsMatch) {
            // For a link row this compares the linked file's content, as StandingAt reads it
            // through the link.
            EXPECT_EQ(after.content, match);
        } else {
            EXPECT_NE(after.content, match);
        }
    }
    // The read-only file keeps its mode; nothing else was left beside the
    // targets (no temporary files).
    EXPECT_EQ(fs::status(File("readonly.kzv")).permissions(),
              fs::perms::owner_read | fs::perms::group_read);
    // No name containing ".tmp" is left in either folder, even after the failed saves.
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    for (const auto& e : fs::directory_iterator(elsewhere))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST_F(SavedGameTest, NamesThatAreNoUtf8AreKeptAndShownReadably) {
    // The Latin-1 name "café.kzv": the bytes stay the file's name.
    const std::string latin1 = (dir / "caf\xe9.kzv").string();
    SetSettings(CellBlack, true, false, false, false, 1);
    Play(2);
    ASSERT_TRUE(Tracker().SaveToFile(game(), latin1).Ok());
    ASSERT_TRUE(fs::is_regular_file(latin1));
    // The UTF-8 form of the same name must not exist, so the save did not convert the name's
    // bytes.
    EXPECT_FALSE(fs::exists(dir / "caf\xc3\xa9.kzv"));
    const Snapshot saved = Snapshot::Take(game());
    StartGame(8);
    const FileResult loaded = OpenMatch(game(), latin1);
    ASSERT_TRUE(loaded.Ok()) << loaded.message;
    EXPECT_EQ(Tracker().count(), saved.count);

    // In messages the name reads "café".
    fs::create_directories(dir / "caf\xe9-folder.kzv");
    // The folder gives a failure whose message can be checked.
    const FileResult r = Tracker().SaveToFile(game(), (dir / "caf\xe9-folder.kzv").string());
    // The file keeps its raw byte name, but the message quotes the UTF-8 form.
    EXPECT_EQ(r.message, "Cannot create file \"" + (dir / "caf\xc3\xa9-folder.kzv").string() +
                             "\". Is a directory");
    // ReadableFileName is checked against exact UTF-8 results, so any change in how stray single
    // bytes or a malformed sequence are shown fails here.
    EXPECT_EQ(ReadableFileName("a\x80z\xff"), "a\xef\xbf\xbdz\xc3\xbf");
    EXPECT_EQ(ReadableFileName("\xc3\xa9\xed\xa0\x80"), "\xc3\xa9\xc3\xad\xc2\xa0\xef\xbf\xbd");
}

TEST(SavedGameFormatTest, SignatureVersions) {
    // Wraps a string as bytes, since MatchFileVersion reads the start of a byte buffer.
    const auto version = [](const std::string& s) {
        return MatchFileVersion(Bytes(s.begin(), s.end()));
    };
    EXPECT_EQ(version("0VZK"), 0);
    // Bytes after the four-byte signature do not affect the version.
    EXPECT_EQ(version("1VZKxx"), 1);
    EXPECT_EQ(version("2VZK"), 2);
    EXPECT_FALSE(version("3VZK"));
    // The letters must match in case, and a known digit followed by three letters (as in "2VZ") is
    // still refused.
    EXPECT_FALSE(version("2vzk"));
    EXPECT_FALSE(version("2VZ"));
    EXPECT_FALSE(version(""));
}
