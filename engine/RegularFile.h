// Opening and reading a file from outside the program (a saved match, a
// picture, a sound, a music track, the rules page, the settings) only when it
// is a regular file, without ever waiting on it: a named pipe, a device, a
// socket or a folder is refused before a read could block on it. Every
// reader of such a file asks here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace reversi {

enum class FileRefusal {
    None,        // read
    Missing,     // nothing of that name
    Folder,      // a folder
    NotRegular,  // a named pipe, a device or a socket
    CannotOpen,  // a regular file that cannot be opened (error says why)
    CannotRead,  // opened, but the read failed (error says why)
    TooLarge,    // longer than the caller takes (see LongerFile)
};

// What a file longer than the bytes asked for gives: its start, or a refusal.
enum class LongerFile { ReadStart, Refuse };

struct RegularFileBytes {
    FileRefusal refusal = FileRefusal::None;
    int error = 0;            // the system's error number for CannotOpen and CannotRead
    std::uintmax_t size = 0;  // the file's size when it was opened
    std::vector<std::uint8_t> bytes;

    bool Ok() const { return refusal == FileRefusal::None; }
};

// True when path (links followed) names a regular file. Looks at the file's
// status only; nothing is opened.
bool IsRegularFile(const std::filesystem::path& path);

// A regular file open for reading, or why it is not. Its status is looked at
// before it is opened (a device is never opened), it is opened without
// blocking (a pipe put in its place meanwhile cannot hold the open), and the
// open file's own status is looked at again. Reads on it then block as on
// any regular file. The descriptor is closed with the value unless taken.
class RegularFileHandle {
public:
    RegularFileHandle() = default;
    RegularFileHandle(FileRefusal refusal, int error) : refusal_(refusal), error_(error) {}
    RegularFileHandle(int fd, std::uintmax_t size)
        : fd_(fd), refusal_(FileRefusal::None), size_(size) {}
    ~RegularFileHandle();
    RegularFileHandle(RegularFileHandle&& other) noexcept;
    RegularFileHandle& operator=(RegularFileHandle&& other) noexcept;
    RegularFileHandle(const RegularFileHandle&) = delete;
    RegularFileHandle& operator=(const RegularFileHandle&) = delete;

    bool Ok() const { return fd_ >= 0; }
    FileRefusal Refusal() const { return refusal_; }
    int Error() const { return error_; }
    std::uintmax_t Size() const { return size_; }
    int Descriptor() const { return fd_; }
    // Hands the descriptor over to the caller, who closes it.
    int Release();

private:
    int fd_ = -1;
    FileRefusal refusal_ = FileRefusal::CannotOpen;
    int error_ = 0;
    std::uintmax_t size_ = 0;
};

RegularFileHandle OpenRegularFile(const std::filesystem::path& path);

// Reads at most maxBytes from the start of the regular file at path. The
// file's status is looked at before it is opened, and again on the opened
// file (opened without blocking), so a pipe put in its place meanwhile is
// refused as well. The bytes are read at the file's own size: the cap is a
// limit, never an allocation, and a file that grows or shrinks while it is
// read gives what it held (up to the cap).
RegularFileBytes ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes,
                                 LongerFile longer = LongerFile::ReadStart);

// The reason of a refusal in words, as the system says it ("No such file or
// directory", "Is a directory", "Permission denied", "Not a regular file", ...).
std::string RefusalReason(FileRefusal refusal, int error);
std::string RefusalReason(const RegularFileBytes& read);

// The player's message for a file that cannot be read, whatever the reason:
// "Cannot open file "<path>". <reason>", the path shown readably.
std::string CannotOpenMessage(const std::filesystem::path& path, FileRefusal refusal, int error);

}  // namespace reversi
