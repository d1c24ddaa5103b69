/*
 * Turns a match into bytes and back and moves it between files and the match record. EncodeMatch
 * always writes version 2: a four-byte signature, the field size, the move count, each move as
 * destination, mover, opponent and board, then the computer's side, the flags and the depth.
 * DecodeMatch accepts every signature in MatchSignatures, and its version decides which tail
 * fields are present; every value is checked before the match is handed back. ReadMatchFile reads
 * a capped regular file and decodes it, TakeMatch loads a decoded match into the record and game
 * state, and SaveToFile gathers both back into a file. Fields that an older version lacks stay
 * empty optionals, and TakeMatch then keeps the game's own values.
 */
#include "SavedGame.h"

#include <cstring>

#include "GameState.h"
#include "FileNameText.h"
#include "RegularFile.h"
#include "RegularFileWrite.h"

namespace reversi {

namespace {

// ---- bytes ------------------------------------------------------------------

void PutInt(std::vector<std::uint8_t>& out, std::int32_t value) {
    // Little-endian two's complement: 258 gives 02 01 00 00, and -1 gives FF FF FF FF.
    const auto u = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>(u >> shift));
    }
}

// Reads fields from the front of a byte span; any read past the end marks the
// reader short and answers zeros.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool Short() const { return short_; }

    std::int32_t Int() {
        if (!Take(4)) return 0;
        std::uint32_t u = 0;
        // Rebuilds the value from the four bytes just taken, highest byte first, so 02 01 00 00
        // gives 258 again.
        for (int i = 3; i >= 0; --i) u = (u << 8) | bytes_[pos_ - 4 + i];
        return static_cast<std::int32_t>(u);
    }
    // Any byte other than zero reads as true.
    bool Flag() { return Take(1) && bytes_[pos_ - 1] != 0; }
    void Board(tBoard& board) {
        // On a short read the board is left exactly as it was.
        if (!Take(board.size())) return;
        std::memcpy(board.data(), bytes_.data() + pos_ - board.size(), board.size());
    }

private:
    bool Take(std::size_t n) {
        // Written as size minus position rather than position plus n, so a huge n cannot overflow
        // the sum. Once short, every later read fails too, so one check after a run of reads is
        // enough.
        if (short_ || bytes_.size() - pos_ < n) {
            short_ = true;
            return false;
        }
        pos_ += n;
        return true;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    bool short_ = false;
};

// ---- checks -----------------------------------------------------------------

bool IsColour(int c) { return c == CellWhite || c == CellBlack; }

// An empty text when the board is sound for the field size.
std::string BoardProblem(const tBoard& board, int boardsize) {
    // Each playing square must hold a value from CellEmpty to CellBlack and each other byte
    // CellOutside; the first byte that breaks this is the one reported.
    for (int i = 0; i < static_cast<int>(board.size()); ++i) {
        const int cell = board[i];
        if (IsPlayingSquare(i, boardsize)) {
            if (cell < CellEmpty || cell > CellBlack) {
                return "square " + SquareName(i, boardsize) + " holds " + std::to_string(cell);
            }
        } else if (cell != CellOutside) {
            return "border byte " + std::to_string(i) + " holds " + std::to_string(cell);
        }
    }
    return {};
}

DecodeResult Invalid(std::string problem) {
    DecodeResult r;
    r.status = DecodeStatus::Invalid;
    r.problem = std::move(problem);
    return r;
}

// ---- files ------------------------------------------------------------------

// Names in messages are shown readably, whatever bytes the system gave.
std::string CannotOpen(const std::string& name, const RegularFileBytes& read) {
    return CannotOpenMessage(name, read.refusal, read.error);
}

// The longest file worth reading: a version 2 file of the longest game.
// Anything after it would be ignored anyway.
constexpr std::size_t MaxReadBytes = MatchFileSize(MaxMoves(10));

// Saving writes a regular file or creates one: anything else of that name
// is refused and left as it was (see RegularFileWrite.h).
FileResult WriteMatchFile(const std::string& FileName, const std::vector<std::uint8_t>& bytes) {
    const RegularFileWrite write = WriteRegularFile(FileName, bytes);
    if (write.Ok()) return FileResult::Success();
    // A failure while writing gets a fixed message; any refusal before writing names the file and
    // the reason.
    if (write.refusal == WriteRefusal::CannotWrite)
        return FileResult::Failure("Stream write error");
    return FileResult::Failure("Cannot create file \"" + ReadableFileName(FileName) + "\". " +
                               WriteRefusalReason(write));
}

}  // namespace

// ---- format -----------------------------------------------------------------

std::optional<int> MatchFileVersion(std::span<const std::uint8_t> bytes) {
    // The version is the index of the signature that matches. Only the first four bytes are
    // compared, and fewer than four bytes give no version.
    if (bytes.size() < 4) return std::nullopt;
    for (std::size_t v = 0; v < MatchSignatures.size(); ++v) {
        if (std::memcmp(bytes.data(), MatchSignatures[v].data(), 4) == 0) {
            return static_cast<int>(v);
        }
    }
    return std::nullopt;
}

FileResult CheckMatchFile(const std::string& FileName) {
    // Only as many bytes as a signature holds are read, whatever the size of the file.
    const RegularFileBytes head = ReadRegularFile(FileName, MatchSignatures[0].size());
    if (!head.Ok()) return FileResult::Failure(CannotOpen(FileName, head));
    // A regular file that can be read but carries no known signature is NoMatch rather than a
    // failure.
    return MatchFileVersion(head.bytes) ? FileResult::Success() : FileResult::NoMatch();
}

bool FileHasMatchSignature(const std::string& FileName) { return CheckMatchFile(FileName).Ok(); }

std::vector<std::uint8_t> EncodeMatch(const SavedMatch& match) {
    std::vector<std::uint8_t> out;
    out.reserve(MatchFileSize(static_cast<int>(match.moves.size())));
    // Saving always writes version 2, whichever version the match was loaded from.
    const auto& signature = MatchSignatures[2];
    out.insert(out.end(), signature.begin(), signature.end());
    PutInt(out, match.boardsize);
    PutInt(out, static_cast<std::int32_t>(match.moves.size()));
    for (const TMove& m : match.moves) {
        PutInt(out, m.dest);
        PutInt(out, m.who);
        PutInt(out, m.opp);
        out.insert(out.end(), m.board.begin(), m.board.end());
    }
    PutInt(out, match.ComputerSide);
    out.push_back(match.VsComputer ? 1 : 0);
    // Values the match does not carry are written as false and depth 1.
    out.push_back(match.PracticeGame.value_or(false) ? 1 : 0);
    out.push_back(match.BabyLevel.value_or(false) ? 1 : 0);
    out.push_back(match.AdvancedEngine.value_or(false) ? 1 : 0);
    PutInt(out, match.Depth.value_or(1));
    return out;
}

DecodeResult DecodeMatch(std::span<const std::uint8_t> bytes) {
    DecodeResult r;
    ByteReader in(bytes);
    const auto version = MatchFileVersion(bytes);
    if (!version) {
        // Fewer than four bytes cannot hold a signature, so that is a short file; four or more
        // with no known signature is not a match at all.
        r.status = bytes.size() < 4 ? DecodeStatus::Short : DecodeStatus::NotAMatch;
        return r;
    }
    // Steps over the four signature bytes already checked above.
    in.Int();  // the signature
    SavedMatch& m = r.match;
    m.version = *version;

    m.boardsize = in.Int();
    // Every failure returns an empty match, so a caller never sees half-decoded moves.
    if (in.Short()) return {DecodeStatus::Short, {}, {}};
    if (m.boardsize != 8 && m.boardsize != 10) {
        return Invalid("the field size is " + std::to_string(m.boardsize));
    }
    const std::int32_t count = in.Int();
    if (in.Short()) return {DecodeStatus::Short, {}, {}};
    if (count < 0 || count > MaxMoves(m.boardsize)) {
        return Invalid("the move count is " + std::to_string(count));
    }
    // A count that the file cannot hold is a short file; say so before
    // allocating anything for it.
    const std::size_t tail = m.version == 0 ? 5 : m.version == 1 ? 6 : 12;
    // Twelve bytes of header (signature, size, count), 156 per move, then a tail of 5 bytes for
    // version 0 (side and one flag), 6 for version 1 (one more flag) or 12 for version 2 (two more
    // flags and the depth). A version 2 file of 3 moves needs at least 12 + 468 + 12 = 492 bytes.
    if (bytes.size() < 12 + 156 * static_cast<std::size_t>(count) + tail) {
        return {DecodeStatus::Short, {}, {}};
    }

    // Allocated only after the length check, so the vector never grows past what the file can
    // hold.
    m.moves.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        TMove& move = m.moves[i];
        move.dest = in.Int();
        move.who = in.Int();
        move.opp = in.Int();
        in.Board(move.board);
        const std::string where = "move " + std::to_string(i + 1);
        if (!IsPlayingSquare(move.dest, m.boardsize)) {
            return Invalid(where + " is on square " + std::to_string(move.dest));
        }
        if (!IsColour(move.who) || !IsColour(move.opp) || move.who == move.opp) {
            return Invalid(where + " has colours " + std::to_string(move.who) + " and " +
                           std::to_string(move.opp));
        }
        if (auto problem = BoardProblem(move.board, m.boardsize); !problem.empty()) {
            return Invalid("the board before " + where + " is damaged: " + problem);
        }
    }
    m.ComputerSide = in.Int();
    m.VsComputer = in.Flag();
    // A version 0 file has no practice flag, so that field stays empty.
    if (m.version >= 1) m.PracticeGame = in.Flag();
    if (m.version >= 2) {
        m.BabyLevel = in.Flag();
        m.AdvancedEngine = in.Flag();
        m.Depth = in.Int();
    }
    // One check covers every tail read above, since a reader that runs short answers zeros from
    // then on.
    if (in.Short()) return {DecodeStatus::Short, {}, {}};
    if (!IsColour(m.ComputerSide)) {
        return Invalid("the computer's colour is " + std::to_string(m.ComputerSide));
    }
    // The depth is checked only when the file carries one, that is from version 2 on.
    if (m.Depth && (*m.Depth < 1 || *m.Depth > 9)) {
        return Invalid("the level is " + std::to_string(*m.Depth));
    }
    return r;
}

// ---- the record's file operations --------------------------------------------

FileResult OBoardTracker::SaveToFile(const GameState& g, const std::string& FileName) const {
    SavedMatch match;
    match.boardsize = boardsize_;
    match.moves = moves_;
    match.ComputerSide = g.ComputerSide;
    match.VsComputer = g.VsComputer;
    match.PracticeGame = g.PracticeGame;
    match.BabyLevel = g.BabyLevel;
    match.AdvancedEngine = g.AdvancedEngine;
    match.Depth = g.Depth;
    return WriteMatchFile(FileName, EncodeMatch(match));
}

FileResult ReadMatchFile(const std::string& FileName, SavedMatch& match) {
    // A pipe, a device or a folder is refused before anything waits on it.
    const RegularFileBytes read = ReadRegularFile(FileName, MaxReadBytes);
    // On any failure the caller's match is left as it was.
    if (!read.Ok()) return FileResult::Failure(CannotOpen(FileName, read));

    DecodeResult decoded = DecodeMatch(read.bytes);
    switch (decoded.status) {
        case DecodeStatus::Short:
            return FileResult::Failure("Stream read error: the file \"" +
                                       ReadableFileName(FileName) +
                                       "\" ends before the match is complete.");
        case DecodeStatus::Invalid:
            return FileResult::Failure("The file \"" + ReadableFileName(FileName) +
                                       "\" is not a valid Zorel Reversi match: " + decoded.problem +
                                       ".");
        case DecodeStatus::NotAMatch:
            // The bytes were read but hold no match, which is not reported as an error.
            return FileResult::NoMatch();
        case DecodeStatus::Ok:
            break;
    }
    match = std::move(decoded.match);
    return FileResult::Success();
}

void OBoardTracker::TakeMatch(GameState& g, SavedMatch&& m) {
    boardsize_ = m.boardsize;
    moves_ = std::move(m.moves);
    // The record is positioned after its last move, at the end of the loaded game.
    current_ = count();
    g.ComputerSide = m.ComputerSide;
    g.VsComputer = m.VsComputer;
    // Only the values the file carried are applied; a match from an older version keeps the game's
    // current practice flag, level and engine.
    if (m.PracticeGame) g.PracticeGame = *m.PracticeGame;
    if (m.BabyLevel) g.BabyLevel = *m.BabyLevel;
    if (m.AdvancedEngine) g.AdvancedEngine = *m.AdvancedEngine;
    if (m.Depth) g.Depth = *m.Depth;
    FillList(0);
}

}  // namespace reversi
