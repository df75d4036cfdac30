/*
 * Wraps a POSIX descriptor in File, which keeps its flock lock until it is closed, and adds calls
 * that rename, remove, link and sync by path. Read and Write use pread and pwrite at File's own
 * m_position, so the descriptor's offset plays no part. System errors become FileError with a
 * cause, except in the noexcept helpers and the plain queries. Opening, reading, writing,
 * flushing, renaming, removing and linking first pass through InjectedFault, which counts them in
 * the shared g_faults so that a chosen call can be made to fail.
 */
#include "store/File.h"

#include "framework/FileError.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace koyo {
namespace {

struct FaultState {
    unsigned armedAt = 0; // 0: not armed
    unsigned calls = 0;
    FileFaults::Kind kind = FileFaults::Kind::DiskFull;
    bool fromThenOn = false;
    int suspended = 0;
};
FaultState g_faults;

enum class Call { Other, Read, Write };

// Counts one call of the file layer; returns the injected kind that applies to it, if any.
bool InjectedFault(Call call, FileFaults::Kind& kind) {
    // Calls made while disarmed or suspended are not counted, and kind stays unset, so callers
    // read it only after true.
    if (g_faults.armedAt == 0 || g_faults.suspended > 0)
        return false;
    // A short read or write can only happen to a read or a write, so only
    // those calls count for it.
    if ((g_faults.kind == FileFaults::Kind::ShortRead && call != Call::Read) ||
        (g_faults.kind == FileFaults::Kind::ShortWrite && call != Call::Write))
        return false;
    // With armedAt 3, calls 1 and 2 pass and call 3 fails; with fromThenOn, so do 4, 5 and later
    // ones.
    unsigned n = ++g_faults.calls;
    kind = g_faults.kind;
    return g_faults.fromThenOn ? n >= g_faults.armedAt : n == g_faults.armedAt;
}

FileCause CauseOf(FileFaults::Kind kind) {
    return kind == FileFaults::Kind::HardIO ? FileCause::HardIO : FileCause::DiskFull;
}

// Fails a call that is not a read or a write when a fault is injected there.
void CheckOtherCall(const std::string& path) {
    FileFaults::Kind kind;
    if (InjectedFault(Call::Other, kind))
        throw FileError(CauseOf(kind), path);
}

[[noreturn]] void ThrowErrno(const std::string& path, int error) {
    throw FileError(CauseFromErrno(error), path, error);
}

// Takes an flock lock without waiting. On failure it closes fd itself, so the caller must not;
// errno is saved first because close may overwrite it.
void Lock(int fd, OpenMode mode, ShareMode share, const std::string& path) {
    if (share == ShareMode::DenyNone)
        return;
    // A reader that denies writers shares with other such readers; anyone who
    // writes, or asks for the file alone, must be alone with it.
    bool shared = share == ShareMode::DenyWrite && mode == OpenMode::Read;
    if (::flock(fd, (shared ? LOCK_SH : LOCK_EX) | LOCK_NB) != 0) {
        int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            throw FileError(FileCause::SharingViolation, path, error);
        ThrowErrno(path, error);
    }
}

} // namespace

File::~File() { Close(); }

File::File(File&& other) noexcept
    : m_fd(other.m_fd), m_path(std::move(other.m_path)), m_position(other.m_position) {
    // The emptied source must not close the descriptor, and with it the lock, that now belongs
    // here.
    other.m_fd = -1;
}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        Close();
        m_fd = other.m_fd;
        m_path = std::move(other.m_path);
        m_position = other.m_position;
        other.m_fd = -1;
    }
    return *this;
}

void File::Open(const std::string& path, OpenMode mode, ShareMode share, unsigned permissions) {
    // The old file is closed even if the new one then fails to open; the members are set last, so
    // a failure leaves this object closed.
    Close();
    CheckOtherCall(path);
    int flags = O_CLOEXEC | (mode == OpenMode::Read ? O_RDONLY : O_RDWR);
    if (mode == OpenMode::Create)
        flags |= O_CREAT; // cut only once the lock is held, never under another holder
    int fd = ::open(path.c_str(), flags, permissions);
    if (fd < 0)
        ThrowErrno(path, errno);
    // Opening a folder read-only succeeds on POSIX systems, so it has to be refused here.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        throw FileError(FileCause::AccessDenied, path, EISDIR);
    }
    Lock(fd, mode, share, path);
    if (mode == OpenMode::Create && ::ftruncate(fd, 0) != 0) {
        int error = errno;
        ::close(fd);
        ThrowErrno(path, error);
    }
    m_fd = fd;
    m_path = path;
    m_position = 0;
}

void File::CreateUnique(const std::string& folder, const std::string& prefix,
                        const std::string& suffix) {
    Close();
    std::string pattern = (std::filesystem::path(folder) / (prefix + "XXXXXX" + suffix)).string();
    CheckOtherCall(pattern);
    // mkstemps replaces the six X's in place, so it needs a writable, terminated copy; the suffix
    // length tells it where they end.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemps(name.data(), static_cast<int>(suffix.size())); // mode 0600
    if (fd < 0)
        ThrowErrno(pattern, errno);
    std::string path(name.data());
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        ::close(fd);
        ::unlink(path.c_str());
        ThrowErrno(path, error);
    }
    m_fd = fd;
    m_path = path;
    m_position = 0;
}

void File::Close() noexcept {
    if (m_fd >= 0)
        ::close(m_fd); // also releases the lock
    m_fd = -1;
}

// Returns fewer bytes than asked only when the file ends first or a short read is injected.
// m_position moves with each piece, so after an error it stands behind what was read.
std::size_t File::Read(void* buffer, std::size_t size) {
    FileFaults::Kind kind;
    if (InjectedFault(Call::Read, kind)) {
        if (kind != FileFaults::Kind::ShortRead)
            throw FileError(CauseOf(kind), m_path);
        size /= 2; // the file seems to end early
    }
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::pread(m_fd, bytes + done, size - done, static_cast<off_t>(m_position));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(m_path, errno);
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
        m_position += static_cast<std::uint64_t>(n);
    }
    return done;
}

void File::Write(const void* buffer, std::size_t size) {
    FileFaults::Kind kind;
    bool injected = InjectedFault(Call::Write, kind);
    if (injected && kind != FileFaults::Kind::ShortWrite)
        throw FileError(CauseOf(kind), m_path);
    // A short write puts down part of the data, then the disk is full.
    std::size_t limit = injected ? size / 2 : size;
    const auto* bytes = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < limit) {
        ssize_t n = ::pwrite(m_fd, bytes + done, limit - done, static_cast<off_t>(m_position));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(m_path, errno);
        }
        done += static_cast<std::size_t>(n);
        m_position += static_cast<std::uint64_t>(n);
    }
    // An injected short write of 1000 bytes has put down 500 and moved m_position by 500 before it
    // fails here.
    if (injected)
        throw FileError(FileCause::DiskFull, m_path, ENOSPC);
}

std::uint64_t File::Length() const {
    struct stat st {};
    if (::fstat(m_fd, &st) != 0)
        ThrowErrno(m_path, errno);
    return static_cast<std::uint64_t>(st.st_size);
}

void File::Flush() {
    CheckOtherCall(m_path);
    if (::fsync(m_fd) != 0)
        ThrowErrno(m_path, errno);
}

// Failures are ignored: the file then keeps its own mode, such as the 0600 from CreateUnique. The
// mask strips the file type bits from st_mode.
void File::CopyPermissionsFrom(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        ::fchmod(m_fd, st.st_mode & 07777);
}

// The open descriptor and its lock follow the file through the rename. m_path changes only if
// RenameFile did not throw.
void File::RenameTo(const std::string& newPath) {
    RenameFile(m_path, newPath);
    m_path = newPath;
}

void RenameFile(const std::string& from, const std::string& to) {
    CheckOtherCall(to);
    if (::rename(from.c_str(), to.c_str()) != 0)
        ThrowErrno(to, errno);
}

void RemoveFile(const std::string& path) {
    CheckOtherCall(path);
    if (::unlink(path.c_str()) != 0)
        ThrowErrno(path, errno);
}

void RemoveFileQuietly(const std::string& path) noexcept {
    if (path.empty())
        return;
    FileFaults::Suspend recovery; // part of recovering from a failure
    try {
        RemoveFile(path);
    } catch (const FileError&) {
    }
}

bool LinkFile(const std::string& existing, const std::string& newName) {
    CheckOtherCall(newName);
    if (::link(existing.c_str(), newName.c_str()) == 0)
        return true;
    int error = errno;
    // These errors mean that the link cannot be made on this file system or for this file, so
    // false lets the caller go another way; others, such as EEXIST for a name already taken,
    // throw.
    if (error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == EXDEV ||
        error == EMLINK)
        return false;
    ThrowErrno(existing, error);
}

// Syncing the folder is what makes a rename or a new name in it last through a power failure. It
// is best effort: errors go unreported.
void SyncFolder(const std::string& folder) noexcept {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

bool FileExists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

bool IsWritableFile(const std::string& path) { return ::access(path.c_str(), W_OK) == 0; }

std::string FolderOf(const std::string& path) {
    auto parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

std::string TempFolder() {
    std::error_code error;
    auto folder = std::filesystem::temp_directory_path(error);
    return error ? std::string("/tmp") : folder.string();
}

void FileFaults::Arm(unsigned nthCall, Kind kind, bool fromThenOn) {
    // Arming restarts the count, so nthCall counts from here; 0 leaves faults off.
    g_faults.armedAt = nthCall;
    g_faults.calls = 0;
    g_faults.kind = kind;
    g_faults.fromThenOn = fromThenOn;
}

void FileFaults::Disarm() { g_faults.armedAt = 0; }

unsigned FileFaults::CallsSinceArm() { return g_faults.calls; }

// A counter, not a flag, so that with nested Suspend objects faults resume only when the last one
// is gone.
FileFaults::Suspend::Suspend() { ++g_faults.suspended; }
FileFaults::Suspend::~Suspend() { --g_faults.suspended; }

} // namespace koyo
