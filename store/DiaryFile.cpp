#include "store/DiaryFile.h"

#include "store/KeyEnvelope.h"

#include "calendar/Clock.h"
#include "file/FileError.h"
#include "store/DiaryStrings.h"
#include "store/ByteOrder.h"
#include "store/WorkCopies.h"
#include "text/Cp932.h"
#include "file/PathCompare.h"
#include "store/LegacyLineReader.h"
#include "store/PasswordField.h"
#include "store/PasswordLine.h"
#include "store/PasswordScramble.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace koyo {
namespace {

constexpr std::uint16_t kNoMoreBlocks = 0xFFFF;
constexpr std::uint16_t kOldDiary10 = 0x0100;
constexpr std::uint16_t kOldDiary11 = 0x0101;
constexpr std::uint16_t kAnnivTextVersion = 0;
// A version line whose numbers no text of ours ever had.
constexpr std::uint16_t kUnknownOldVersion = 0xFFFF;
// Containers began with version 2.0; lower numbers name the text formats.
constexpr std::uint16_t kFirstContainerVersion = 0x0200;

// The old text formats: "百葉記KOYO <major>.<minor>" on the first line.
// The format version of such a text; nullopt for any other text.
// The numbers are read with strtol, which tells an overflow; a number beyond
// a byte gives a version no text of ours has, where major * 256 + minor would
// wrap round onto a real one ("0.257" is no 1.1).
std::optional<std::uint16_t> OldDiaryVersion(const std::string& text) {
    std::vector<char> word(text.size() + 1);
    int consumed = 0;
    if (std::sscanf(text.c_str(), "%s %n", word.data(), &consumed) != 1 ||
        word.data() != Utf8ToCp932("百葉記KOYO"))
        return std::nullopt;
    const auto number = [](const char*& at) -> std::optional<long> {
        char* end = nullptr;
        errno = 0;
        const long value = std::strtol(at, &end, 10);
        if (end == at)
            return std::nullopt;
        at = end;
        return errno == ERANGE ? -1 : value;
    };
    const char* at = text.c_str() + consumed;
    const std::optional<long> major = number(at);
    if (!major || *at++ != '.')
        return std::nullopt;
    const std::optional<long> minor = number(at);
    if (!minor)
        return std::nullopt;
    const auto isByte = [](long n) { return n >= 0 && n <= 0xFF; };
    if (!isByte(*major) || !isByte(*minor))
        return kUnknownOldVersion;
    return static_cast<std::uint16_t>(*major * 256 + *minor);
}

// Reads the password line of a version-1.1 text diary, the second line of
// the file, into the probe. False when it does not decode, or names a line
// key that cannot be used.
bool ProbePasswordLine(const std::string& text, FileProbe& probed) {
    LegacyLineReader lines(LegacyLineReader::SourceOver(text));
    lines.Next();
    std::optional<std::string> second = lines.Next();
    std::optional<PasswordLine> values = DecodePasswordLine(second.value_or(std::string()));
    if (second)
        WipeSecret(*second);
    if (!values || (values->lineKeyFlag != 0 && values->password.size() > kMaxScrambleKey))
        return false;
    probed.hasPassword = values->passwordFlag != 0;
    probed.lineKey = values->lineKeyFlag != 0;
    probed.password.swap(values->password);
    return true;
}

bool IsAnniversaryText(const std::string& text) {
    int month = 0, day = 0;
    return std::sscanf(text.c_str(), ".@%d/%d", &month, &day) == 2 && month >= 1 &&
           month <= 12 && day >= 1 && day <= 31;
}

// A failure about the file the user knows, whichever file failed (the
// working copy, for example); an empty name stands for an untitled diary.
StoreError FileFailure(const std::string& name, const FileError& error) {
    return StoreError::FromFile(error.About(name), name);
}

} // namespace

void CDiaryFile::NoteFileError(const std::string& name, const FileError& error) {
    Note(FileFailure(name, error));
}

void CDiaryFile::NoteBroken(const std::string& name) {
    Note(StoreError::Naming(ids::BrokenFile, name));
}

CDiaryFile::CDiaryFile(std::uint16_t storeKind) : kind(storeKind) {
    header.kind = storeKind;
    header.magic = kMagic;
    header.formatVersion = kFormatVersion;
    double now = Now().ToOleDate();
    header.created = now;
    header.saved = now;
}

CDiaryFile::~CDiaryFile() {
    file.Close();
    // Also after a failed Open or Create: a working copy made before the
    // failure holds diary text and must not stay in the working copies' folder.
    DropWorkCopy();
}

void CDiaryFile::MakeWorkCopy(File* source) {
    try {
        workFile.CreateUnique(WorkCopyFolder(), "DYR", ".TMP");
        if (source)
            workFile.CopyFrom(*source);
        // Named only once it holds the whole diary: recovery offers a
        // recorded copy back, never one cut short by a crash while copying.
        RecordWorkCopy(workFile.Path(), path);
    } catch (const FileError&) {
        DropWorkCopy();
        throw;
    }
    workPath = workFile.Path();
    // Not pushed to the disk here: until it changes, the copied file holds
    // the same, and the first change syncs it (WriteAt). A new store has no
    // diary to be offered back to.
    m_workSynced = source == nullptr;
}

void CDiaryFile::DropWorkCopy() noexcept {
    if (!workFile.IsOpen())
        return;
    const std::string copy = workFile.Path();
    workFile.Close();
    RemoveWorkCopy(copy);
    workPath.clear();
}

bool CDiaryFile::TakeWorkCopy(const std::string& copyPath) {
    if (readOnly || !isOpen)
        return false;
    try {
        File copy;
        copy.Open(copyPath, OpenMode::Read, ShareMode::DenyNone);
        // A working copy of its own, which a repair at open may have made,
        // gives way to the one taken.
        DropWorkCopy();
        MakeWorkCopy(&copy);
    } catch (const FileError& error) {
        NoteFileError(copyPath, error);
        return false;
    }
    years.RemoveAll();
    m_owners.Clear();
    m_chainsPending = false;
    m_damagedYears.clear();
    if (!CountBlocks() || !Load())
        return false;
    modified = true;
    return true;
}

bool CDiaryFile::Create() {
    path.clear();
    try {
        MakeWorkCopy(nullptr);
    } catch (const FileError& error) {
        NoteFileError(path, error);
        return false;
    }
    isOpen = true;
    readOnly = false;
    nextBlock = 1;
    untitled = true;
    modified = false;
    saveCount = 0;
    return WriteHeader(false);
}

StoreResult<FileProbe> CDiaryFile::ProbeFile(const std::string& path) {
    File probe;
    std::string bytes(kHeaderSize, '\0');
    std::size_t n = 0;
    try {
        probe.Open(path, OpenMode::Read, ShareMode::DenyWrite);
        n = probe.Read(bytes.data(), kHeaderSize);
    } catch (const FileError& error) {
        return FileFailure(path, error);
    }
    probe.Close();
    bytes.resize(n);
    const StoreError notKoyo = StoreError::Naming(ids::NotKoyoFile, path);
    if (n <= 6)
        return notKoyo;
    const auto* raw = reinterpret_cast<const std::uint8_t*>(bytes.data());
    std::uint16_t first = le::GetU16(raw);
    if (n == kHeaderSize && (first == KIND_DIARY || first == KIND_ANNIV) &&
        le::GetU32(raw + 4) == kMagic) {
        HeaderImage image;
        std::copy(raw, raw + kHeaderSize, image.begin());
        DiaryHeader h = DiaryHeader::FromImage(image);
        if (h.formatVersion < kFirstContainerVersion) {
            // Damage: taken for a text format, the container would be
            // converted into an empty one.
            return StoreError::Naming(ids::BrokenFile, path);
        }
        FileProbe probed{first, h.formatVersion, h.passwordSet != 0, {}};
        if (probed.hasPassword) {
            auto end = std::find(h.password.begin(), h.password.end(), 0);
            // A key envelope is binary and keeps its zeros; a hash ends at its NUL.
            if (KeyEnvelope::IsEnvelope(h.password))
                end = h.password.end();
            probed.password.assign(h.password.begin(), end);
        }
        return probed;
    }
    if (const std::optional<std::uint16_t> old = n >= 19 ? OldDiaryVersion(bytes) : std::nullopt) {
        FileProbe probed{KIND_DIARY, *old, false, {}};
        if (*old == kOldDiary10 || (*old == kOldDiary11 && ProbePasswordLine(bytes, probed)))
            return probed;
        return notKoyo;
    }
    if (n >= 8 && IsAnniversaryText(bytes))
        return FileProbe{KIND_ANNIV, kAnnivTextVersion, false, {}};
    return notKoyo;
}

bool CDiaryFile::Open(const std::string& openPath, bool openReadOnly) {
    StoreResult<FileProbe> probed = ProbeFile(openPath);
    if (!probed) {
        Note(probed.Error());
        return false;
    }
    if (probed->kind != kind) {
        Note(StoreError::Naming(probed->kind == KIND_ANNIV ? ids::AnnivAsDiary : ids::DiaryAsAnniv,
                                openPath));
        return false;
    }
    const std::uint16_t version = probed->version;
    const bool converted = version == kAnnivTextVersion ? ImportAnnivText(openPath, m_errors)
                           : version == kOldDiary10 || version == kOldDiary11
                               ? ImportOldDiary(openPath, *probed, m_errors)
                               : true;
    WipeSecret(probed->password);
    if (!converted)
        return false;
    path = openPath;
    try {
        // A read-only store never writes, so it does not ask for write access.
        file.Open(openPath, openReadOnly ? OpenMode::Read : OpenMode::ReadWrite,
                  ShareMode::DenyWrite);
    } catch (const FileError& error) {
        NoteFileError(openPath, error);
        return false;
    }
    // Diaries offer a killed run's changes back when the document opens
    // them; of the anniversary files' copies, those that hold nothing the
    // file lacks go here. The working copy is made by the first write: the
    // diary stays open, kept from other writers, so it is of the bytes read.
    if (!openReadOnly && kind != KIND_DIARY)
        OrphanedWorkCopies(openPath);
    readOnly = openReadOnly;
    nextBlock = 0;
    untitled = false;
    modified = false;
    saveCount = 0;
    isOpen = true;
    if (!CountBlocks())
        return false;
    return Load();
}

// A torn last block counts as a whole one, and the working copy (made for
// it) is filled up to it, so that no append ever lands on a block a day may
// still name.
bool CDiaryFile::CountBlocks() {
    File& source = Source();
    try {
        const std::uint64_t length = std::max<std::uint64_t>(source.Length(), kHeaderSize);
        const std::uint64_t blocks = (length - kHeaderSize + kBlockSize - 1) / kBlockSize + 1;
        // A file longer than the largest block number counts as full, so that
        // no append wraps around onto existing blocks.
        m_fileBlocks = static_cast<std::uint16_t>(std::min<std::uint64_t>(blocks, kNoMoreBlocks));
        m_tornBlock = 0;
        if (readOnly) {
            if (length < BlockOffset(m_fileBlocks))
                m_tornBlock = static_cast<std::uint16_t>(m_fileBlocks - 1);
            return true;
        }
        nextBlock = m_fileBlocks;
        const std::uint64_t whole = BlockOffset(nextBlock);
        m_cutBlock = 0;
        if (length < whole) {
            m_cutBlock = static_cast<std::uint16_t>(m_fileBlocks - 1);
            m_cutKept = static_cast<std::size_t>(length - BlockOffset(m_cutBlock));
            const std::vector<std::uint8_t> zeros(whole - length, 0);
            if (!workFile.IsOpen())
                MakeWorkCopy(&file);
            workFile.Seek(length);
            workFile.Write(zeros.data(), zeros.size());
        }
        return true;
    } catch (const FileError& error) {
        NoteFileError(path, error);
        return false;
    }
}

bool CDiaryFile::Load() {
    HeaderImage image{};
    try {
        if (ReadBlock(0, image) < kHeaderSize)
            return false;
    } catch (const FileError&) {
        return false;
    }
    header = DiaryHeader::FromImage(image);
    if (header.firstYear == 0 && header.lastYear == 0)
        return true;
    // Only years the index can hold are read, whatever a damaged header says.
    unsigned first = std::max<unsigned>(header.firstYear, kIndexFirstYear);
    unsigned last = std::min<unsigned>(header.lastYear, kIndexFirstYear + kIndexYears - 1);
    bool sound = true;
    m_owners.Reserve(BlockLimit());
    try {
        for (unsigned y = first; y <= last; ++y)
            if (!LoadYear(y))
                m_damagedYears.insert(static_cast<std::uint16_t>(y));
        sound = ClaimDayBlocks();
        // A file cut inside its last block has lost what that block held,
        // which the working copy of a writable diary reads as zeros.
        if (m_cutBlock != 0)
            sound = false;
    } catch (const FileError&) {
        return false; // recorded by ReadBlock
    }
    // One damaged year costs that year, not the diary.
    if (!sound || !m_damagedYears.empty())
        NoteBroken(path);
    return true;
}

// False when the year's index block is damaged: beyond the file, another
// year's, or not a year block of this year.
bool CDiaryFile::LoadYear(unsigned year) {
    const std::uint16_t block = header.YearBlockOf(year);
    if (block == 0)
        return true;
    if (!IsBlockInFile(block) || m_owners.Of(block) != BlockOwners::kNone)
        return false;
    auto image = std::make_unique<BlockImage>();
    if (ReadBlock(block, *image) < kBlockSize || le::GetU16(image->data()) != TAG_YEAR ||
        le::GetU16(image->data() + 2) != year)
        return false;
    m_owners.Claim(block, BlockOwners::kYear);
    years.Insert(static_cast<std::uint16_t>(year), std::move(image));
    return true;
}

std::size_t CDiaryFile::ReadBlock(std::uint16_t block, std::span<std::uint8_t> buffer) {
    MissedReadAhead(block);
    if (m_readAhead.Holds(block) && buffer.size() >= kBlockSize) {
        const BlockImage& held = m_readAhead.Block(block);
        std::copy(held.begin(), held.end(), buffer.begin());
        return kBlockSize;
    }
    File& source = Source();
    const std::size_t size = block == 0 ? kHeaderSize : kBlockSize;
    std::fill(buffer.begin(), buffer.end(), 0);
    if (buffer.size() < size) {
        // Only a damaged block number asks for this: the header into a block's buffer.
        NoteBroken(path);
        return 0;
    }
    std::size_t n = 0;
    try {
        source.Seek(BlockOffset(block));
        n = source.Read(buffer.data(), size);
    } catch (const FileError& error) {
        NoteFileError(path, error);
        throw;
    }
    if (n < size)
        NoteBroken(path);
    return n;
}

void CDiaryFile::ReadAhead(std::uint16_t first, std::size_t count) {
    try {
        m_readAhead.Load(Source(), first, count);
    } catch (const FileError& error) {
        NoteFileError(path, error);
        throw;
    }
}

void CDiaryFile::WriteAt(std::uint16_t block, const std::uint8_t* bytes, std::size_t size) {
    m_readAhead.Clear();
    try {
        if (!workFile.IsOpen())
            MakeWorkCopy(&file);
        workFile.Seek(BlockOffset(block));
        workFile.Write(bytes, size);
        // What the user typed must survive a crash of the system for the
        // recovery of working copies, so the copy reaches the disk once,
        // when it first differs from the diary.
        if (!m_workSynced) {
            workFile.Flush();
            m_workSynced = true;
        }
    } catch (const FileError& error) {
        NoteFileError(path, error);
        throw;
    }
    modified = true;
}

std::uint16_t CDiaryFile::AppendBlock(const BlockImage& image) {
    if (IsFull()) {
        Note({ids::FileFull, {}, path});
        return 0;
    }
    // Written at the place its number names, so that even a file with a torn
    // last block keeps numbers and offsets in step.
    std::uint16_t block = nextBlock;
    WriteAt(block, image.data(), kBlockSize);
    nextBlock = static_cast<std::uint16_t>(block + 1);
    return block;
}

bool CDiaryFile::IsFull() const { return nextBlock >= kNoMoreBlocks; }

bool CDiaryFile::WriteBlock(std::uint16_t block, const BlockImage& image) {
    if (!IsBlockInFile(block)) {
        // A block number from a damaged file: writing there would grow the
        // working copy past its blocks.
        FileError error(FileCause::BadSeek, workPath);
        NoteFileError(path, error);
        throw error;
    }
    WriteAt(block, image.data(), kBlockSize);
    if (block == m_cutBlock)
        m_cutBlock = 0; // whole again
    return true;
}

std::size_t CDiaryFile::KeptBytes(std::uint16_t block, std::size_t at, std::size_t n) const {
    if (block != m_cutBlock || block == 0)
        return n;
    return at >= m_cutKept ? 0 : std::min(n, m_cutKept - at);
}

bool CDiaryFile::FreeBlock(std::uint16_t block) {
    if (!IsBlockInFile(block))
        return true; // nothing of ours stands there
    std::uint8_t tag[2];
    le::PutU16(tag, TAG_FREE);
    WriteAt(block, tag, sizeof tag);
    return true;
}

bool CDiaryFile::WriteHeader(bool alsoToFile) {
    if (!isOpen || readOnly)
        return false;
    HeaderImage image = header.ToImage();
    try {
        WriteAt(0, image.data(), kHeaderSize);
    } catch (const FileError&) {
        return false;
    }
    if (alsoToFile && !untitled && !readOnly) {
        try {
            file.Seek(0);
            file.Write(image.data(), kHeaderSize);
            file.Flush();
        } catch (const FileError& error) {
            NoteFileError(path, error);
            return false;
        }
    }
    return true;
}

void CopyWholeFile(File& source, File& destination) {
    CopyFileContents(source, destination);
}

std::string CDiaryFile::PreviousVersionPath(const std::string& diaryPath) {
    // Replaces the whole last character, also when it takes several bytes.
    std::string old = diaryPath;
    while (!old.empty() && (static_cast<unsigned char>(old.back()) & 0xC0) == 0x80)
        old.pop_back();
    if (!old.empty())
        old.back() = '$';
    return old;
}

} // namespace koyo
