/*
 * Does the platform-independent part of the file layer: sequential reads and writes, copying,
 * overwriting in place with a way back, and names for temporary siblings. Read and Write first ask
 * Injected whether to fail, then pass the work to the platform's ReadAt and WriteAt and move
 * m_position themselves. Copies start in CopyFrom, which falls back from the kernel to those two
 * methods. The armed fault and the lock step are process-wide globals, shared by all File objects.
 */
#include "file/File.h"

#include "file/FileError.h"
#include "file/FileFaultPoints.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <utility>
#include <vector>

namespace koyo {
namespace {

// Few, large reads: a diary of thirty years takes a dozen.
constexpr std::size_t kCopyChunk = 1 << 20;

// Arm fills all but suspended, which counts nested Suspend objects and so outlives a new Arm.
struct FaultState {
    unsigned armedAt = 0; // 0: not armed
    unsigned calls = 0;
    FileFaults::Kind kind = FileFaults::Kind::DiskFull;
    bool fromThenOn = false;
    int suspended = 0;
};
FaultState g_faults;
std::function<void()> g_beforeLock;

// The short kinds do not get here: Injected reports them only to Read and Write, which deal with
// them before asking for a cause.
FileCause CauseOf(FileFaults::Kind kind) {
    return kind == FileFaults::Kind::HardIO ? FileCause::HardIO : FileCause::DiskFull;
}

} // namespace

namespace file_faults {

bool Injected(Call call, FileFaults::Kind& kind) {
    if (g_faults.armedAt == 0 || g_faults.suspended > 0)
        return false;
    // A short read or write can only happen to a read or a write, so only
    // those calls count for it.
    if ((g_faults.kind == FileFaults::Kind::ShortRead && call != Call::Read) ||
        (g_faults.kind == FileFaults::Kind::ShortWrite && call != Call::Write))
        return false;
    // Calls turned away above are not counted, so recovery work does not shift the Nth call. Armed
    // at 3, the third counted call fails; with fromThenOn the fourth and later ones fail too.
    unsigned n = ++g_faults.calls;
    kind = g_faults.kind;
    return g_faults.fromThenOn ? n >= g_faults.armedAt : n == g_faults.armedAt;
}

void CheckOtherCall(const std::string& path) {
    FileFaults::Kind kind;
    if (Injected(Call::Other, kind))
        throw FileError(CauseOf(kind), path);
}

void BeforeLock() {
    // The slot is emptied before the step runs, so a step that itself opens and locks a file does
    // not start itself again.
    if (auto step = std::exchange(g_beforeLock, nullptr))
        step();
}

bool Armed() { return g_faults.armedAt != 0 && g_faults.suspended == 0; }

} // namespace file_faults

File::~File() { Close(); }

File::File(File&& other) noexcept
    : m_handle(other.m_handle), m_path(std::move(other.m_path)), m_position(other.m_position) {
    // Only one File may own the handle; otherwise the other's destructor would close it under the
    // new owner.
    other.m_handle = kNoHandle;
}

File& File::operator=(File&& other) noexcept {
    // Without this test a self-assignment would close the very handle it is about to take over.
    if (this != &other) {
        Close();
        m_handle = other.m_handle;
        m_path = std::move(other.m_path);
        m_position = other.m_position;
        other.m_handle = kNoHandle;
    }
    return *this;
}

std::size_t File::Read(void* buffer, std::size_t size) {
    FileFaults::Kind kind;
    if (file_faults::Injected(file_faults::Call::Read, kind)) {
        if (kind != FileFaults::Kind::ShortRead)
            throw FileError(CauseOf(kind), m_path);
        // A request for 100 bytes then gets at most 50, which a caller sees as the end of the
        // file.
        size /= 2; // the file seems to end early
    }
    std::size_t done = ReadAt(buffer, size);
    // Moved only after success: when ReadAt throws, the position is still where the read began.
    m_position += done;
    return done;
}

void File::Write(const void* buffer, std::size_t size) {
    FileFaults::Kind kind;
    bool injected = file_faults::Injected(file_faults::Call::Write, kind);
    if (injected && kind != FileFaults::Kind::ShortWrite)
        throw FileError(CauseOf(kind), m_path);
    // A short write puts down part of the data, then the disk is full.
    std::size_t limit = injected ? size / 2 : size;
    // With a short write of 1000 bytes, 500 reach the file and the position moves by 500 before
    // DiskFull is thrown.
    WriteAt(buffer, limit);
    m_position += limit;
    if (injected)
        throw FileError(FileCause::DiskFull, m_path, ENOSPC);
}

void File::CopyFrom(File& source) {
    const std::uint64_t length = source.Length();
    // Armed is asked first because a kernel copy passes by Read and Write and would miss a fault
    // injected there.
    if (file_faults::Armed() || !CopyInKernel(source, length))
        CopyByReading(source, length);
    // The kernel copy does not touch m_position, so it is set here for both ways. The source's
    // position depends on the way taken; Seek before reading on from it.
    m_position = length;
}

void File::CopyByReading(File& source, std::uint64_t length) {
    std::vector<std::uint8_t> buffer(kCopyChunk);
    source.Seek(0);
    Seek(0);
    std::uint64_t copied = 0;
    while (copied < length) {
        // A length of 2.5 MiB gives requests of 1, 1 and 0.5 MiB. The minimum is taken in 64 bits,
        // before narrowing to size_t.
        const auto want = static_cast<std::size_t>(std::min<std::uint64_t>(kCopyChunk, length - copied));
        const std::size_t got = source.Read(buffer.data(), want);
        if (got == 0) // the source ended before its length: never pass on a cut copy
            throw FileError(FileCause::EndOfFile, source.Path());
        // Writes what was read, not what was wanted; after a short read the next round asks for
        // the rest.
        Write(buffer.data(), got);
        copied += got;
    }
}

void File::RenameTo(const std::string& newPath) {
    // When the rename throws, m_path still holds the old name, which OverwriteInPlace needs to
    // remove its copy.
    RenameFile(m_path, newPath);
    m_path = newPath;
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

std::string FolderOf(const std::string& path) {
    // A bare "diary.dat" has no parent and gives ".", so the result can be used as a folder as it
    // is.
    auto parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

void CopyFileContents(File& source, File& destination) {
    destination.CopyFrom(source);
    destination.Flush();
}

void OverwriteInPlace(File& file, File& source, const std::string& keepOldAs) {
    File old;
    old.CreateUnique(FolderOf(file.Path()), HiddenSiblingPrefix(file.Path()), ".old");
    try {
        old.CopyPermissionsFrom(file.Path());
        CopyFileContents(file, old);
        if (!keepOldAs.empty())
            old.RenameTo(keepOldAs); // the previous version stands before the file changes
    } catch (const FileError&) {
        // Nothing has been written to the file yet, so dropping the copy is all the undoing
        // needed.
        RemoveFileQuietly(old.Path());
        throw;
    }
    try {
        CopyFileContents(source, file);
        // The copy does not cut: 300 bytes written over 500 would leave 200 old ones at the end.
        // The flush inside CopyFileContents came before this cut, hence the second one.
        file.SetLength(source.Length());
        file.Flush();
    } catch (const FileError&) {
        FileFaults::Suspend recovery;
        try {
            // The nameless copy is removed only once the old contents are back and flushed. One
            // kept under keepOldAs stays in either case.
            CopyFileContents(old, file);
            file.SetLength(old.Length());
            file.Flush();
            if (keepOldAs.empty())
                RemoveFileQuietly(old.Path());
        } catch (const FileError&) {
            // The old contents stay beside the file for the user to take back.
        }
        // Passes on the failure of the save itself, even when the rollback failed as well.
        throw;
    }
    if (keepOldAs.empty())
        RemoveFileQuietly(old.Path());
}

std::string LinkTarget(const std::string& path) {
    std::error_code error;
    // The error-code overloads keep a failed lookup from throwing; the path then comes back as
    // given.
    if (!std::filesystem::is_symlink(path, error))
        return path;
    auto target = std::filesystem::weakly_canonical(path, error);
    return error ? path : target.string();
}

void RemoveStaleSiblings(const std::string& path, const std::string& suffix) noexcept {
    constexpr std::size_t kUniquePart = 6; // as CreateUnique makes it
    const std::string prefix = HiddenSiblingPrefix(path);
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(FolderOf(path), error)) {
        const std::string name = item.path().filename().string();
        // The length test comes first, so that the subtraction for the suffix cannot go below
        // zero. IsHeldOpen comes last, as it has to open the file.
        if (name.size() == prefix.size() + kUniquePart + suffix.size() &&
            name.compare(0, prefix.size(), prefix) == 0 &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
            !IsHeldOpen(item.path().string()))
            RemoveFileQuietly(item.path().string());
    }
}

bool HasOtherNames(const std::string& path) {
    std::error_code error;
    const auto links = std::filesystem::hard_link_count(path, error);
    return !error && links > 1;
}

std::string HiddenSiblingPrefix(const std::string& path) {
    // Room for "." before, "." after, a unique part of up to 8 and a suffix of
    // up to 8 bytes.
    constexpr std::size_t kLongestName = 255 - 2 - 8 - 8;
    std::string name = std::filesystem::path(path).filename().string();
    if (name.size() > kLongestName) {
        // The limit is 237 bytes. name[cut] is the first byte dropped; while it is a UTF-8
        // continuation byte, the cut moves back. A three-byte character at 236 to 238 moves it to
        // 236, so the character goes whole.
        std::size_t cut = kLongestName;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    return "." + name + ".";
}

std::string TempFolder() {
    std::error_code error;
    auto folder = std::filesystem::temp_directory_path(error);
    return error ? std::string("/tmp") : folder.string();
}

void FileFaults::Arm(unsigned nthCall, Kind kind, bool fromThenOn) {
    // Starts a new count but leaves a step set by BeforeNextLock in place.
    g_faults.armedAt = nthCall;
    g_faults.calls = 0;
    g_faults.kind = kind;
    g_faults.fromThenOn = fromThenOn;
}

// The count is kept, so CallsSinceArm can still be read after disarming.
void FileFaults::Disarm() { g_faults.armedAt = 0; }

unsigned FileFaults::CallsSinceArm() { return g_faults.calls; }

void FileFaults::BeforeNextLock(std::function<void()> step) { g_beforeLock = std::move(step); }

// A counter, not a flag: the rollback in OverwriteInPlace calls RemoveFileQuietly, which suspends
// again. The count goes 1, 2, 1, 0, and the inner end does not switch faults back on for the outer
// one.
FileFaults::Suspend::Suspend() { ++g_faults.suspended; }
FileFaults::Suspend::~Suspend() { --g_faults.suspended; }

} // namespace koyo
