// The file layer on POSIX systems: advisory locks (flock) keep the sharing
// rules between processes.

#include "file/File.h"

#include "file/FileError.h"
#include "file/FileFaultPoints.h"

#include <cerrno>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__linux__)
#include <linux/fs.h>
#endif

namespace koyo {
namespace {

using file_faults::CheckOtherCall;

[[noreturn]] void ThrowErrno(const std::string& path, int error) {
    throw FileError(CauseFromErrno(error), path, error);
}

// Takes the lock the sharing asks for; false when it asks for none.
bool Lock(int fd, OpenMode mode, ShareMode share, const std::string& path) {
    // Readers need no lock (saves replace the file whole); a writer that
    // shares must be the only writer.
    if (share == ShareMode::DenyNone || mode == OpenMode::Read)
        return false;
    file_faults::BeforeLock();
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            throw FileError(FileCause::SharingViolation, path, error);
        ThrowErrno(path, error);
    }
    return true;
}

// Whether the path still names the open file: between the open and the lock
// another process's save may have renamed a new file over it.
bool StillNamed(int fd, const std::string& path) {
    struct stat held {}, named {};
    return ::fstat(fd, &held) == 0 && ::stat(path.c_str(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// Opens the path, refusing anything but a regular file.
int OpenRegular(const std::string& path, int flags, unsigned permissions) {
    int fd = ::open(path.c_str(), flags, permissions);
    if (fd < 0)
        ThrowErrno(path, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        int error = errno;
        ::close(fd);
        if (S_ISDIR(st.st_mode))
            throw FileError(FileCause::AccessDenied, path, EISDIR);
        if (st.st_mode != 0)
            throw FileError(FileCause::NotRegularFile, path);
        ThrowErrno(path, error);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// How often an open is tried again when the file it locked was replaced.
constexpr int kLockAttempts = 5;

int Fd(std::intptr_t handle) { return static_cast<int>(handle); }

// Errors that say only that this way of copying is not offered here.
bool CopyNotOffered(int error) {
    return error == EXDEV || error == ENOSYS || error == EOPNOTSUPP || error == ENOTSUP ||
           error == EINVAL || error == ENOTTY || error == EBADF || error == EPERM;
}

} // namespace

void File::Open(const std::string& path, OpenMode mode, ShareMode share, unsigned permissions) {
    Close();
    CheckOtherCall(path);
    // Without blocking, so that a pipe given as a file is refused at once
    // instead of waiting for a writer.
    int flags = O_CLOEXEC | O_NONBLOCK | (mode == OpenMode::Read ? O_RDONLY : O_RDWR);
    if (mode == OpenMode::Create)
        flags |= O_CREAT; // cut only once the lock is held, never under another holder
    int fd = OpenRegular(path, flags, permissions);
    for (int attempt = 1; Lock(fd, mode, share, path) && !StillNamed(fd, path); ++attempt) {
        ::close(fd);
        if (attempt == kLockAttempts)
            throw FileError(FileCause::SharingViolation, path);
        fd = OpenRegular(path, flags, permissions);
    }
    if (mode == OpenMode::Create && ::ftruncate(fd, 0) != 0) {
        int error = errno;
        ::close(fd);
        ThrowErrno(path, error);
    }
    m_handle = fd;
    m_path = path;
    m_position = 0;
}

void File::CreateUnique(const std::string& folder, const std::string& prefix,
                        const std::string& suffix) {
    Close();
    std::string pattern = (std::filesystem::path(folder) / (prefix + "XXXXXX" + suffix)).string();
    CheckOtherCall(pattern);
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
    m_handle = fd;
    m_path = path;
    m_position = 0;
}

void File::Close() noexcept {
    if (m_handle != kNoHandle)
        ::close(Fd(m_handle)); // also releases the lock
    m_handle = kNoHandle;
}

std::size_t File::ReadAt(void* buffer, std::size_t size) {
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::pread(Fd(m_handle), bytes + done, size - done,
                            static_cast<off_t>(m_position + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(m_path, errno);
        }
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

void File::WriteAt(const void* buffer, std::size_t size) {
    const auto* bytes = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::pwrite(Fd(m_handle), bytes + done, size - done,
                             static_cast<off_t>(m_position + done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowErrno(m_path, errno);
        }
        done += static_cast<std::size_t>(n);
    }
}

std::uint64_t File::Length() const {
    struct stat st {};
    if (::fstat(Fd(m_handle), &st) != 0)
        ThrowErrno(m_path, errno);
    return static_cast<std::uint64_t>(st.st_size);
}

bool File::CopyInKernel(File& source, std::uint64_t length) {
#if defined(__linux__)
    // A clone shares the blocks until either file changes them: instant,
    // whatever the diary's size, on file systems that can (btrfs, XFS). It
    // replaces the whole file, so only an empty one takes it.
    if (Length() == 0) {
        if (::ioctl(Fd(m_handle), FICLONE, Fd(source.m_handle)) == 0)
            return true;
        if (!CopyNotOffered(errno))
            ThrowErrno(m_path, errno);
    }
    loff_t in = 0, out = 0;
    while (static_cast<std::uint64_t>(in) < length) {
        const ssize_t n = ::copy_file_range(Fd(source.m_handle), &in, Fd(m_handle), &out,
                                            static_cast<std::size_t>(length - in), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && in == 0 && CopyNotOffered(errno))
            return false;
        if (n < 0)
            ThrowErrno(m_path, errno);
        if (n == 0) // the source ended before its length: never pass on a cut copy
            throw FileError(FileCause::EndOfFile, source.Path());
    }
    return true;
#else
    (void)source;
    (void)length;
    return false;
#endif
}

void File::Flush() {
    CheckOtherCall(m_path);
    if (::fsync(Fd(m_handle)) != 0)
        ThrowErrno(m_path, errno);
}

void File::CopyPermissionsFrom(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0)
        ::fchmod(Fd(m_handle), st.st_mode & 07777);
}

bool File::CopyOwnerFrom(const std::string& path) {
    struct stat from {}, own {};
    if (::stat(path.c_str(), &from) != 0 || ::fstat(Fd(m_handle), &own) != 0)
        return false;
    return (from.st_uid == own.st_uid && from.st_gid == own.st_gid) ||
           ::fchown(Fd(m_handle), from.st_uid, from.st_gid) == 0;
}

void File::SetLength(std::uint64_t length) {
    CheckOtherCall(m_path);
    if (::ftruncate(Fd(m_handle), static_cast<off_t>(length)) != 0)
        ThrowErrno(m_path, errno);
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

bool LinkFile(const std::string& existing, const std::string& newName) {
    CheckOtherCall(newName);
    if (::link(existing.c_str(), newName.c_str()) == 0)
        return true;
    int error = errno;
    if (error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == EXDEV ||
        error == EMLINK)
        return false;
    ThrowErrno(existing, error);
}

bool IsHeldOpen(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

bool ReplacingNeedsClosedTarget() { return false; }

void SyncFolder(const std::string& folder) noexcept {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

bool FileExists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

bool IsWritableFile(const std::string& path) { return ::access(path.c_str(), W_OK) == 0; }

} // namespace koyo
