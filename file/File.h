#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace koyo {

enum class OpenMode {
    Read,      // existing file, reading only
    ReadWrite, // existing file, reading and writing
    Create,    // created or cut to zero length, reading and writing
};

// How a writer shares the file with other writers while it holds it. Kept
// with advisory locks, so another running copy of the program is kept out.
// Readers take no lock and keep nobody out: a save replaces the file whole
// by renaming a new one over it, so a reader always sees a whole saved state.
enum class ShareMode {
    DenyNone,
    DenyWrite, // others may read but not write
    Exclusive, // no other writer either; readers still may read
};

// An open file. Every failure throws FileError with the cause and the file name.
class File {
public:
    File() = default;
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Permissions of a created file (before the umask).
    void Open(const std::string& path, OpenMode mode, ShareMode share, unsigned permissions = 0600);
    // Creates a new file with a unique name "<prefix>XXXXXX<suffix>" in the
    // folder, readable and writable only by the user, held exclusively.
    void CreateUnique(const std::string& folder, const std::string& prefix,
                      const std::string& suffix);
    void Close() noexcept;

    bool IsOpen() const { return m_handle != kNoHandle; }
    const std::string& Path() const { return m_path; }

    // Reads up to size bytes at the current position; fewer only at the end of the file.
    std::size_t Read(void* buffer, std::size_t size);
    // Writes all bytes at the current position.
    void Write(const void* buffer, std::size_t size);
    void Seek(std::uint64_t position) { m_position = position; }
    void SeekToEnd() { m_position = Length(); }
    std::uint64_t Length() const;
    // Pushes the data to the disk and checks that it arrived.
    void Flush();
    // Puts the whole source at the start of this file, without pushing it to
    // the disk and without cutting the file: into an empty file the file
    // system shares the blocks where it can clone them, else the kernel
    // copies them, else large reads and writes do. Leaves the position after
    // the copied bytes. Throws FileError, also when the source ends before
    // its length.
    void CopyFrom(File& source);
    // Gives the file the permissions of another one.
    void CopyPermissionsFrom(const std::string& path);
    // Gives the file the owner and group of another one; false when the
    // system does not allow it (the file is not ours to give away).
    bool CopyOwnerFrom(const std::string& path);
    // Cuts or extends the file to the length.
    void SetLength(std::uint64_t length);
    // Gives the open file a new name, replacing any file of that name at once.
    void RenameTo(const std::string& newPath);

private:
    // The system's handle: a file descriptor, or a Windows HANDLE.
    static constexpr std::intptr_t kNoHandle = -1;

    // Reads or writes at the current position, whole (a read stops only at
    // the end of the file), without moving it.
    std::size_t ReadAt(void* buffer, std::size_t size);
    void WriteAt(const void* buffer, std::size_t size);
    // The copy inside the kernel, where the system and file system offer
    // one; false when they do not and nothing was copied.
    bool CopyInKernel(File& source, std::uint64_t length);
    void CopyByReading(File& source, std::uint64_t length);

    std::intptr_t m_handle = kNoHandle;
    std::string m_path;
    std::uint64_t m_position = 0;
};

// Folder operations of the file layer; all throw FileError.
void RenameFile(const std::string& from, const std::string& to);
void RemoveFile(const std::string& path);
// Removes what a failed step left behind, if anything; never fails.
void RemoveFileQuietly(const std::string& path) noexcept;
// A second name for a file; false when the file system has no hard links.
bool LinkFile(const std::string& existing, const std::string& newName);
// Whether a file held open must be closed before another file is renamed
// over it (Windows); elsewhere the open file simply loses its name.
bool ReplacingNeedsClosedTarget();
// Makes the folder's entries durable; best effort, never throws.
void SyncFolder(const std::string& folder) noexcept;

// Copies the whole source over the start of the destination from offset 0
// and flushes it; the destination is not cut. Throws FileError, also when
// the source ends before its length.
void CopyFileContents(File& source, File& destination);
// Writes the source over the open file in place, so that the file keeps its
// identity: its other names, its owner. A flushed copy of the old contents
// is made first, under the name keepOldAs when one is given (a previous
// version), and written back when the write fails; a copy without a name is
// removed afterwards.
void OverwriteInPlace(File& file, File& source, const std::string& keepOldAs);
// The file a save of the path must change: the end of its symbolic links.
std::string LinkTarget(const std::string& path);
// Removes the temporary files beside the file (HiddenSiblingPrefix, a
// unique part, the suffix) that no running process holds: what a run that
// died while saving left behind. Never fails.
void RemoveStaleSiblings(const std::string& path, const std::string& suffix) noexcept;
// Whether the file has more names than this one (hard links).
bool HasOtherNames(const std::string& path);

// Whether a running process holds the file alone, as every file made by
// CreateUnique is held while its maker lives: a file no one holds was left by
// a run that ended without removing it.
bool IsHeldOpen(const std::string& path);

bool FileExists(const std::string& path);
bool IsWritableFile(const std::string& path);
std::string FolderOf(const std::string& path);
// The start of a hidden name beside the file for a temporary file of its own:
// "." + the file name + ".", the name cut (never inside a UTF-8 character)
// so that the start, a unique part and a suffix stay within the file
// system's 255 bytes.
std::string HiddenSiblingPrefix(const std::string& path);
std::string TempFolder();

// Test mode of the file layer: fail the Nth call (open, read, write, flush,
// rename, remove, link) counted from Arm(), once or from then on. A short
// read or write hits the Nth read or write.
class FileFaults {
public:
    enum class Kind { DiskFull, HardIO, ShortWrite, ShortRead };

    static void Arm(unsigned nthCall, Kind kind, bool fromThenOn);
    static void Disarm();
    static unsigned CallsSinceArm();
    // Runs once, the next time an open has the file but not yet its lock:
    // what another process may do in that moment (replace the file).
    static void BeforeNextLock(std::function<void()> step);

    // Recovery after a failure runs with faults suspended: the test mode
    // simulates one failing step, not a failing rollback.
    class Suspend {
    public:
        Suspend();
        ~Suspend();
        Suspend(const Suspend&) = delete;
        Suspend& operator=(const Suspend&) = delete;
    };
};

} // namespace koyo
