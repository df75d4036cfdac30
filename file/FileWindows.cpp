// The file layer on Windows: the system's share modes keep the sharing rules
// between processes. Paths are UTF-8 and go to the wide-character calls.

#include "file/File.h"

#include "file/FileError.h"
#include "file/FileFaultPoints.h"

#include <algorithm>
#include <random>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace koyo {
namespace {

using file_faults::CheckOtherCall;

// The first call measures, the second fills. The length is passed explicitly, so n counts no
// terminator; the wstring adds its own. Two UTF-8 bytes for "é" give n = 1. Empty text returns
// early because the system call rejects a length of 0.
std::wstring Wide(const std::string& utf8) {
    if (utf8.empty())
        return {};
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return wide;
}

// The counterpart of CauseFromErrno for Windows error numbers. Several fold into one cause;
// ThrowLastError and LinkFile keep the number itself in the exception's OsError.
FileCause CauseFromWindowsError(DWORD error) {
    switch (error) {
    case ERROR_SUCCESS:
        return FileCause::None;
    case ERROR_FILE_NOT_FOUND:
        return FileCause::FileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
        return FileCause::BadPath;
    case ERROR_TOO_MANY_OPEN_FILES:
        return FileCause::TooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return FileCause::AccessDenied;
    case ERROR_INVALID_HANDLE:
        return FileCause::InvalidFile;
    case ERROR_CURRENT_DIRECTORY:
        return FileCause::RemoveCurrentDir;
    case ERROR_CANNOT_MAKE:
        return FileCause::DirectoryFull;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK:
        return FileCause::BadSeek;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
    case ERROR_IO_DEVICE:
        return FileCause::HardIO;
    case ERROR_SHARING_VIOLATION:
        return FileCause::SharingViolation;
    case ERROR_LOCK_VIOLATION:
        return FileCause::LockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return FileCause::DiskFull;
    case ERROR_HANDLE_EOF:
        return FileCause::EndOfFile;
    default:
        return FileCause::Generic;
    }
}

[[noreturn]] void ThrowLastError(const std::string& path) {
    // Must run directly after the failed call, since another system call in between may replace
    // the error number.
    DWORD error = GetLastError();
    throw FileError(CauseFromWindowsError(error), path, static_cast<int>(error));
}

HANDLE Handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

// A read or write at a given position, leaving the handle's own position alone.
OVERLAPPED At(std::uint64_t position) {
    OVERLAPPED at{};
    // The offset goes in two halves of 32 bits: 4 GiB + 16 becomes Offset 16 and OffsetHigh 1.
    at.Offset = static_cast<DWORD>(position);
    at.OffsetHigh = static_cast<DWORD>(position >> 32);
    return at;
}

// One call moves at most 1 GiB, well inside what a DWORD counts.
DWORD Chunk(std::size_t rest) { return static_cast<DWORD>(std::min<std::size_t>(rest, 1u << 30)); }

// Who else may open the file meanwhile. Deleting and renaming stay allowed,
// so that a save can put a new file in place of one held open. Readers keep
// nobody out and writers let readers in, as the advisory locks do elsewhere.
DWORD ShareFlags(OpenMode mode, ShareMode share) {
    // DenyWrite and Exclusive come out the same here: a second open for writing fails with a
    // sharing violation, while a reader gets in because it accepts writers in its own flags.
    if (share == ShareMode::DenyNone || mode == OpenMode::Read)
        return FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    return FILE_SHARE_READ | FILE_SHARE_DELETE;
}

HANDLE OpenHandle(const std::string& path, OpenMode mode, ShareMode share, DWORD creation) {
    DWORD access = mode == OpenMode::Read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
    // A failure is returned as INVALID_HANDLE_VALUE, not thrown, so that CreateUnique can try
    // another name.
    return CreateFileW(Wide(path).c_str(), access, ShareFlags(mode, share), nullptr, creation,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

void File::Open(const std::string& path, OpenMode mode, ShareMode share, unsigned) {
    Close();
    CheckOtherCall(path);
    // CREATE_ALWAYS empties an existing file within the open itself. The share check belongs to
    // the same call, so a file held by another writer is refused before it is cut.
    DWORD creation = mode == OpenMode::Create ? CREATE_ALWAYS : OPEN_EXISTING;
    HANDLE h = OpenHandle(path, mode, share, creation);
    if (h == INVALID_HANDLE_VALUE)
        ThrowLastError(path);
    if (GetFileType(h) != FILE_TYPE_DISK) { // a pipe or a device
        CloseHandle(h);
        throw FileError(FileCause::NotRegularFile, path);
    }
    // The members are set only after the checks, so an Open that throws leaves this File closed.
    m_handle = reinterpret_cast<std::intptr_t>(h);
    m_path = path;
    m_position = 0;
}

void File::CreateUnique(const std::string& folder, const std::string& prefix,
                        const std::string& suffix) {
    Close();
    static std::mt19937 random{std::random_device{}()};
    CheckOtherCall(folder);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string path = folder;
        // A separator is added only where one is missing. An empty folder gets none, which keeps
        // the name relative to the current folder.
        if (!path.empty() && path.back() != '\\' && path.back() != '/')
            path += '\\';
        path += prefix + std::to_string(random() % 1000000) + suffix;
        // CREATE_NEW fails when the name is taken, so two processes cannot end up with the same
        // file. The handle kept open is what makes IsHeldOpen answer true for it.
        HANDLE h = OpenHandle(path, OpenMode::ReadWrite, ShareMode::Exclusive, CREATE_NEW);
        if (h != INVALID_HANDLE_VALUE) {
            m_handle = reinterpret_cast<std::intptr_t>(h);
            m_path = path;
            m_position = 0;
            return;
        }
        // Only a taken name is worth another try; an error such as a missing folder would come
        // back for the next name too.
        if (GetLastError() != ERROR_FILE_EXISTS)
            ThrowLastError(path);
    }
    throw FileError(FileCause::DirectoryFull, folder);
}

void File::Close() noexcept {
    // Closing also ends the share restrictions. Resetting the handle below makes a second Close do
    // nothing, so the destructor may follow an explicit one.
    if (m_handle != kNoHandle)
        CloseHandle(Handle(m_handle));
    m_handle = kNoHandle;
}

std::size_t File::ReadAt(void* buffer, std::size_t size) {
    auto* bytes = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        // Built anew in each round because the offset moves with done. A read of 3 GiB takes at
        // least three rounds, starting at 0, 1 GiB and 2 GiB when the chunks come back full.
        OVERLAPPED at = At(m_position + done);
        const DWORD chunk = Chunk(size - done);
        DWORD n = 0;
        if (!ReadFile(Handle(m_handle), bytes + done, chunk, &n, &at)) {
            // With an explicit offset, a read at or past the end fails with this error instead of
            // giving 0 bytes. Both mean the end, and the bytes read so far are returned.
            if (GetLastError() == ERROR_HANDLE_EOF)
                break;
            ThrowLastError(m_path);
        }
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

void File::WriteAt(const void* buffer, std::size_t size) {
    const auto* bytes = static_cast<const char*>(buffer);
    std::size_t done = 0;
    while (done < size) {
        OVERLAPPED at = At(m_position + done);
        const DWORD chunk = Chunk(size - done);
        DWORD n = 0;
        // A failure in a later round leaves the earlier chunks in the file, while m_position has
        // not moved, as Write advances it only afterwards.
        if (!WriteFile(Handle(m_handle), bytes + done, chunk, &n, &at))
            ThrowLastError(m_path);
        done += n;
    }
}

std::uint64_t File::Length() const {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(Handle(m_handle), &size))
        ThrowLastError(m_path);
    return static_cast<std::uint64_t>(size.QuadPart);
}

// The portable copy by reads and writes is the one used here.
bool File::CopyInKernel(File&, std::uint64_t) { return false; }

void File::Flush() {
    CheckOtherCall(m_path);
    // The system flushes only a handle opened for writing, so this fails on a file opened with
    // OpenMode::Read.
    if (!FlushFileBuffers(Handle(m_handle)))
        ThrowLastError(m_path);
}

void File::CopyPermissionsFrom(const std::string& path) {
    DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    // Best effort: attributes that cannot be read or set are passed over. Read-only is left out
    // because RemoveFile and a later open for writing would fail on such a file.
    if (attributes != INVALID_FILE_ATTRIBUTES)
        SetFileAttributesW(Wide(m_path).c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
}

// Files on Windows keep their owner when written; a new file takes the
// folder's inherited rights, as the old one had.
bool File::CopyOwnerFrom(const std::string&) { return true; }

void File::SetLength(std::uint64_t length) {
    CheckOtherCall(m_path);
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(length);
    HANDLE h = reinterpret_cast<HANDLE>(m_handle);
    // SetEndOfFile cuts at the handle's own pointer, so that is moved first. Reads and writes are
    // not disturbed, since they bring their own offset; m_position stays as it was, even beyond
    // the new end.
    if (!SetFilePointerEx(h, at, nullptr, FILE_BEGIN) || !SetEndOfFile(h))
        ThrowLastError(m_path);
}

void RenameFile(const std::string& from, const std::string& to) {
    CheckOtherCall(to);
    // Copying is not among the flags, so a move to another volume fails instead of turning into a
    // slow copy that can be cut short.
    if (!MoveFileExW(Wide(from).c_str(), Wide(to).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        ThrowLastError(to);
}

void RemoveFile(const std::string& path) {
    CheckOtherCall(path);
    // Works on a file this layer still holds open, since ShareFlags allows deletion;
    // OverwriteInPlace removes its copy that way.
    if (!DeleteFileW(Wide(path).c_str()))
        ThrowLastError(path);
}

bool LinkFile(const std::string& existing, const std::string& newName) {
    CheckOtherCall(newName);
    if (CreateHardLinkW(Wide(newName).c_str(), Wide(existing).c_str(), nullptr))
        return true;
    DWORD error = GetLastError();
    // No links on this file system, or the file is held open: a copy serves.
    if (error == ERROR_INVALID_FUNCTION || error == ERROR_NOT_SUPPORTED ||
        error == ERROR_NOT_SAME_DEVICE || error == ERROR_TOO_MANY_LINKS ||
        error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED)
        return false;
    // Uses the number saved above and names the existing file. A new name that is already taken
    // ends here, as AccessDenied.
    throw FileError(CauseFromWindowsError(error), existing, static_cast<int>(error));
}

bool IsHeldOpen(const std::string& path) {
    // Sharing nothing makes the open fail when anyone has the file open, even for reading. Other
    // failures, such as a missing file, count as not held.
    HANDLE h = CreateFileW(Wide(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_SHARING_VIOLATION;
    CloseHandle(h);
    return false;
}

bool ReplacingNeedsClosedTarget() { return true; }

void SyncFolder(const std::string&) noexcept {
    // MOVEFILE_WRITE_THROUGH has already made the rename durable.
}

bool FileExists(const std::string& path) {
    // True for a folder as well, since folders have attributes too.
    return GetFileAttributesW(Wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsWritableFile(const std::string& path) {
    DWORD attributes = GetFileAttributesW(Wide(path).c_str());
    // Looks at the read-only attribute alone; access rights that forbid writing show only when
    // Open throws.
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_READONLY);
}

} // namespace koyo
