#pragma once

#include "store/BackupSchedule.h"
#include "store/BlockOwners.h"
#include "store/BlockReadAhead.h"
#include "store/DiaryEntry.h"
#include "store/DataKey.h"
#include "store/DiaryHeader.h"
#include "store/StoreError.h"
#include "file/File.h"
#include "store/YearList.h"
#include "text/XorPattern.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace koyo {

class FileError;

// What a look at the start of a file tells: its kind (KIND_DIARY or
// KIND_ANNIV), its format version (0 for the old anniversary text) and, for
// a diary with a password, that password as stored: the hash of a
// container's header (PasswordCheck compares it), or the password line of an
// old version-1.1 text diary, whose text lines may also be scrambled with it
// (lineKey).
struct FileProbe {
    std::uint16_t kind = 0;
    std::uint16_t version = 0;
    bool hasPassword = false;
    std::string password;
    bool lineKey = false;
};

// The text of an entry as a window shows it: empty for an entry without
// one; whole is false when it could not be read whole (an error), so the
// window must not take edits that would replace it.
struct EntryText {
    std::string text;
    bool whole = true;
};

// Where a key stands in a text, in bytes.
struct TextMatch {
    std::size_t start;
    std::size_t end;
};

// A day whose text holds what FindInTexts looked for.
struct FoundText {
    std::uint16_t year;
    DaySlot slot;
    TextMatch match;
};

// One stored day as ScanEntryHeads hands it over.
struct StoredDay {
    std::uint16_t year;
    DaySlot slot;
    std::uint16_t headBlock;
    const BlockImage& head;
};

// A container file: a 4096-byte header and numbered 1024-byte blocks. While
// open, every change goes to a working copy in the working copies' folder,
// made when the store first writes (until then it reads the file itself);
// Save puts the working copy in place of the file.
//
// The store tells no one what went wrong: every operation records its errors
// in order, as the messages the user is to see, and its caller takes them
// (TakeErrors) and reports them once. An operation records and returns false
// (or 0, nullptr, nullopt): no file error leaves it, except from ReadText
// called inside a ScanEntryHeads visit, which ends the scan. An operation may
// also record damage it went past and still succeed.
class CDiaryFile {
public:
    explicit CDiaryFile(std::uint16_t kind);
    virtual ~CDiaryFile();
    CDiaryFile(const CDiaryFile&) = delete;
    CDiaryFile& operator=(const CDiaryFile&) = delete;

    // The errors recorded since the last call, oldest first; the store
    // forgets them.
    StoreErrors TakeErrors() { return std::exchange(m_errors, {}); }

    // --- container -------------------------------------------------------
    bool Create();
    bool Open(const std::string& path, bool readOnly);
    bool Save(const std::string& path, bool keepPrevious, bool force);
    // What the file is, or why it cannot be used.
    static StoreResult<FileProbe> ProbeFile(const std::string& path);
    // Puts a working copy left by an earlier run of the same diary in place of
    // this store's own, as changes not yet saved; false after a failure.
    bool TakeWorkCopy(const std::string& copyPath);

    // --- backup ----------------------------------------------------------
    // The schedule and folder that a save of the diary over its own file
    // follows; the document sets them before it saves.
    void SetBackupSettings(const BackupSettings& settings) { m_backup = settings; }
    // Makes the verified backup copy of the saved diary. A writable store
    // records the time as the last backup, in the copy as in the diary, but
    // only once the copy is complete.
    bool CopyToBackup();

    // The path of the previous-version copy: the last character replaced by "$".
    static std::string PreviousVersionPath(const std::string& path);

    // --- old text formats ------------------------------------------------
    // Convert the text file at path into a container of that name, keeping
    // the text as path + ".OLD"; on failure the folder is as it was. What went
    // wrong is added to errors, also damage the conversion went past.
    static bool ImportAnnivText(const std::string& path, StoreErrors& errors);
    static bool ImportOldDiary(const std::string& path, const FileProbe& probed,
                               StoreErrors& errors);

    // --- password --------------------------------------------------------
    // Protects the diary (flag 1) with a new password, or keeps the one it
    // has when text is empty; flag 0 removes the protection and its hash.
    // False for a read-only store or when the hash cannot be made. The file
    // changes with the next save.
    bool SetPassword(int flag, std::string_view text);
    bool HasPassword() const { return header.passwordSet != 0; }
    // Whether text is the diary's password (the time of one hash).
    bool CheckPassword(std::string_view text) const;

    // --- encryption ------------------------------------------------------
    // An encrypted diary keeps every text sealed under a random data key,
    // which the password field holds wrapped under the password. Its texts
    // can be read and written only after Unlock.
    bool IsEncrypted() const { return header.formatVersion == kEncryptedFormatVersion; }
    bool IsLocked() const { return IsEncrypted() && !m_key; }
    // Takes the data key with the password; false when it is not the one.
    // For a diary that is not encrypted, whether it is its password.
    bool Unlock(std::string_view password);
    // Takes the data key that the password opened before the diary was opened.
    void AdoptKey(DataKey key) { m_key = std::move(key); }
    // Seals every text under a new key wrapped under the password; the
    // password protects the diary from then on.
    bool Encrypt(std::string_view password);
    // Wraps the same key under a new password; the texts stay as they are.
    bool ChangeEncryptionPassword(std::string_view password);
    // Opens every text and keeps it plain; the password goes with the key.
    bool Decrypt();
    // The longest text a day takes: sealing needs room of its own.
    std::size_t MaxTextLength() const;

    // --- entries ---------------------------------------------------------
    // A new record of the day, or nullptr when reading failed.
    std::unique_ptr<CDiaryEntry> GetEntry(std::uint16_t year, std::uint8_t month,
                                          std::uint8_t day);
    // The entry's text, unscrambled; nullopt when there is none or it could
    // not be read. complete tells whether all of it could be read
    // (a damaged file cuts it short).
    std::optional<std::string> ReadEntryText(std::uint16_t headBlock, bool* complete = nullptr);
    bool ReadText(std::uint16_t headBlock, const BlockImage& head, std::string& text,
                  bool* complete = nullptr);
    // The text to show for the entry (nullptr: none).
    EntryText ShowEntryText(const CDiaryEntry* entry);
    bool WriteEntryText(CDiaryEntry& entry, std::string_view text);
    // Whether no block is left for a new head or continuation.
    bool IsFull() const;
    bool WriteMarks(CDiaryEntry& entry);
    bool NextWrittenDay(std::uint16_t& year, DaySlot& slot) const;
    bool PrevWrittenDay(std::uint16_t& year, DaySlot& slot) const;

    // --- whole-diary reading ---------------------------------------------
    // The head block the year's index gives the slot; 0 for none.
    std::uint16_t HeadBlockOf(std::uint16_t year, DaySlot slot) const;
    // Visits the head of every stored day of the years first..last, in the
    // order of the blocks in the file (not in date order). The file is read
    // in a few large pieces, and ReadText called from visit takes the
    // continuation blocks from them where they lie there. A head that cannot
    // be read whole, or is not the day's own, is skipped (one error for all).
    // False when a read failed and the scan stopped there.
    bool ScanEntryHeads(std::uint16_t first, std::uint16_t last,
                        const std::function<void(const StoredDay&)>& visit);
    // Runs find over the text of every stored day of the years first..last,
    // as ReadText gives it, and hands the days where it found something to
    // found (in no particular order). A read-only store whose chains are
    // not yet claimed reads the file once for the claims and the texts.
    // Damage is recorded as by ScanEntryHeads. False when a read failed and
    // the search stopped there.
    // find is given the text as bytes XORed with a pattern (all zeros for a
    // text given plain), so that a text the file holds whole in one block
    // is searched where it lies.
    using TextFinder =
        std::function<std::optional<TextMatch>(std::string_view bytes, const XorPattern& pattern)>;
    bool FindInTexts(std::uint16_t first, std::uint16_t last, const TextFinder& find,
                     const std::function<void(const FoundText&)>& found);
    // The total length of the text whose head this is.
    static std::size_t TextLength(const BlockImage& head);
    // The first bytes of the text, at most maxBytes of those the head block
    // itself holds, unscrambled.
    static std::string ReadHeadText(const BlockImage& head, std::size_t maxBytes);

    // --- state -----------------------------------------------------------
    std::uint16_t Kind() const { return kind; }
    // A file or a new store is open.
    bool IsOpen() const { return isOpen; }
    // Opened for reading only: nothing is written, the file is read in place.
    bool IsReadOnly() const { return readOnly; }
    // Created and never saved: there is no file yet.
    bool IsUntitled() const { return untitled; }
    // Changed since it was opened, created or last saved.
    bool IsModified() const { return modified; }
    // Successful saves since the store was opened or created.
    int SaveCount() const { return saveCount; }
    // The diary's file; empty for an untitled store.
    const std::string& Path() const { return path; }
    // The working copy; empty when there is none (read-only, or nothing
    // written since the file was opened).
    const std::string& WorkPath() const { return workPath; }
    // The length of the open file (throws FileError).
    std::uint64_t FileLength() const { return file.Length(); }
    // The number the next appended block gets.
    std::uint16_t NextBlock() const { return nextBlock; }
    const DiaryHeader& Header() const { return header; }

private:
    // Puts a store into the states only a failing disk or a hostile file
    // brings about, for the tests.
    friend class DiaryFileTestAccess;

    // The block primitives and the steps of the operations above. A block
    // primitive records a file failure and throws it on.
    bool Load();
    // Block 0 is the header (4096 bytes); a buffer too small for the block
    // is never overrun: nothing is read and 0 returned.
    std::size_t ReadBlock(std::uint16_t block, std::span<std::uint8_t> buffer);
    std::uint16_t AppendBlock(const BlockImage& image);
    bool WriteBlock(std::uint16_t block, const BlockImage& image);
    bool FreeBlock(std::uint16_t block);
    bool WriteHeader(bool alsoToFile);
    // Makes the working copy: the source's bytes (none for a new store),
    // recorded with the diary's name for recovery. Throws FileError, and
    // then nothing of the copy is left.
    void MakeWorkCopy(File* source);
    // Removes the working copy and its record, if there is one.
    void DropWorkCopy() noexcept;
    // Whether a backup is due (or forced) and the user confirmed it.
    bool ConfirmBackup(bool force);
    // Writes the diary file as it is on disk, with the given header, to the
    // target through a temporary file beside it that is flushed, read back and
    // compared before it replaces the file there. On failure the
    // file at the target is as it was.
    bool WriteVerifiedCopy(const std::string& target, const HeaderImage& header);
    std::uint16_t FindEntryHead(std::uint16_t year, DaySlot slot, BlockImage& head, bool& torn);
    std::uint16_t EnsureYearBlock(std::uint16_t year);
    std::uint16_t CreateEntryHead(std::uint16_t year, DaySlot slot, const BlockImage& head);
    void DeleteEntry(std::uint16_t year, DaySlot slot);

    std::uint16_t kind;
    bool isOpen = false;
    bool readOnly = false;
    bool untitled = true;
    bool modified = false;
    int saveCount = 0;
    std::string path;
    std::string workPath;
    File file;
    File workFile;
    std::uint16_t nextBlock = 0;
    DiaryHeader header;
    CYearList<BlockImage> years;

    // What the store reads: the working copy once there is one, else the
    // file, which holds the same bytes until the first write.
    File& Source() { return workFile.IsOpen() ? workFile : file; }
    void Note(StoreError error) { m_errors.push_back(std::move(error)); }
    // A file failure, told about the file the user knows (the diary rather
    // than its working copy or a file beside it).
    void NoteFileError(const std::string& name, const FileError& error);
    // Damage found in the named file.
    void NoteBroken(const std::string& name);
    // ScanEntryHeads, letting a failing read's file error through.
    void VisitEntryHeads(std::uint16_t first, std::uint16_t last,
                         const std::function<void(const StoredDay&)>& visit);
    using DayTexts = std::vector<std::pair<std::unique_ptr<CDiaryEntry>, std::string>>;
    // Every text of the diary in its days' order, as it reads now.
    bool ReadAllTexts(DayTexts& texts);
    bool WriteAllTexts(DayTexts& texts);
    bool WipeFreeBlocks();
    bool OpenSealedText(std::uint16_t headBlock, std::string& text, bool* complete);
    std::optional<DataKey> m_key;
    // Encryption was turned on since the last save: the file and its previous
    // version still hold the texts in the clear.
    bool m_clearCopyBehind = false;
    // The number after the last block: nextBlock, or for a read-only store
    // what the file's length holds.
    std::uint16_t BlockLimit() const { return readOnly ? m_fileBlocks : nextBlock; }
    bool IsBlockInFile(std::uint16_t block) const { return block >= 1 && block < BlockLimit(); }
    bool CountBlocks();
    bool LoadYear(unsigned year);
    bool ClaimDayBlocks();
    void ClaimHeads();
    // Claims the continuation blocks the head names for the owner; the days
    // that owned one of them before go to named. Returns the first place in
    // the chain whose number lies beyond the file, kNoneBeyond when none does.
    static constexpr std::size_t kNoneBeyond = static_cast<std::size_t>(-1);
    std::size_t ClaimChain(const BlockImage& head, BlockOwners::Owner owner,
                           std::vector<BlockOwners::Owner>& named);
    bool ClaimChains();
    // Every read of a text or a head's ownership comes after the chains are claimed.
    void EnsureChainsClaimed();
    void ForgetChainClaims();
    // The day's text run through find.
    std::optional<TextMatch> FindInText(std::uint16_t headBlock, const BlockImage& head,
                                        std::string& text, const TextFinder& find);
    // The scrambled bytes of a text that lies whole in its head block;
    // nullopt for an empty text or one that goes on in other blocks.
    static std::optional<std::string_view> TextInHead(const BlockImage& head);
    // ReadText once the chains are claimed.
    bool ReadChain(std::uint16_t headBlock, const BlockImage& head, std::string& text,
                   bool* complete);
    struct PendingHead {
        std::uint16_t block;
        std::uint16_t year;
        DaySlot slot;
    };
    // The head of every stored day of the years first..last, in block order.
    std::vector<PendingHead> HeadsInBlockOrder(std::uint16_t first, std::uint16_t last) const;
    template <typename Visit>
    void ReadHeadsInPieces(const std::vector<PendingHead>& heads, Visit&& visit);
    void FindWhileClaiming(std::uint16_t first, std::uint16_t last, const TextFinder& find,
                           const std::function<void(const FoundText&)>& found);
    // The repairs of numbers beyond the file: a chain cut at a place, a
    // year's slots that name such a head emptied (true when there were any).
    void CutChainBeyondTheFile(std::uint16_t block, const BlockImage& head, std::size_t at);
    bool DropHeadsBeyondTheFile(std::uint16_t block, BlockImage& year);
    // Writes a repair, which alone leaves nothing to save.
    void WriteRepair(std::uint16_t block, const BlockImage& image);
    void TakeYearsIntoRange(std::uint16_t year);
    // Whether the head and its chain belong to the day alone: blocks of the
    // file, none of them the header, a year block, another day's or named twice.
    bool HeadIsSound(const CDiaryEntry& entry, const BlockImage& head) const;
    bool ChainIsSound(const CDiaryEntry& entry, const BlockImage& head) const;
    std::uint16_t AppendOwnedBlock(const BlockImage& image, BlockOwners::Owner owner);
    void FreeOwnedBlock(std::uint16_t block, BlockOwners::Owner owner);
    // The entry operations; these let the block primitives' file errors through.
    std::optional<std::string> LoadEntryText(std::uint16_t headBlock, bool* complete);
    bool StoreEntryText(CDiaryEntry& entry, std::string_view text);
    bool StoreMarks(CDiaryEntry& entry);
    void WriteAt(std::uint16_t block, const std::uint8_t* bytes, std::size_t size);
    // Holds the blocks first .. first + count - 1 for the following ReadBlock calls.
    void ReadAhead(std::uint16_t first, std::size_t count);
    void MissedReadAhead(std::uint16_t block);
    // The block where the blocks held have it, else read into the buffer;
    // nullptr when it cannot be read whole (reported). Throws FileError.
    const BlockImage* HeldBlock(std::uint16_t block, BlockImage& buffer);
    // While one lives, a block read that misses the blocks held reads the
    // next 256 blocks with it; at its end nothing is held any more.
    class ReadAheadScope {
    public:
        explicit ReadAheadScope(CDiaryFile& store, bool onMiss);
        ~ReadAheadScope();
        ReadAheadScope(const ReadAheadScope&) = delete;
        ReadAheadScope& operator=(const ReadAheadScope&) = delete;

    private:
        CDiaryFile& m_store;
    };
    bool PutCopyInPlaceOf(const std::string& target, bool holdsTarget, bool keepPrevious,
                          File& placed);
    enum class Replacement { Written, Failed, OwnerNotKept };
    Replacement WriteReplacement(const std::string& target, File& replacement);
    bool WriteInPlace(const std::string& target, File& held, bool keepPrevious, File& placed);
    std::string MakePreviousVersion(const std::string& target, bool& linked);
    void RestoreAfterFailedSwap(const std::string& target, const std::string& previous,
                                bool linked);
    void HoldDiaryAgain(const std::string& target);
    void RemoveExpiredBackups(const std::string& target) const;
    BackupSettings m_backup;
    bool WriteTextChain(CDiaryEntry& entry, BlockImage& head, std::string& text);
    static bool ImportText(const std::string& path, std::uint16_t targetKind,
                           const std::string& protectWith, std::string_view lineKey,
                           StoreErrors& errors);

    std::uint16_t m_fileBlocks = 0;
    // The last block of a read-only store's file when the file ends inside
    // it, else 0 (a working copy is filled up to whole blocks).
    std::uint16_t m_tornBlock = 0;
    // The last block of a writable store's file when the file ends inside
    // it, else 0, and how many of its bytes the file still held: the working
    // copy reads the lost rest as zeros, which is no text of anybody's.
    std::uint16_t m_cutBlock = 0;
    std::size_t m_cutKept = 0;
    // Of n bytes at offset at of the block, how many the file really held.
    std::size_t KeptBytes(std::uint16_t block, std::size_t at, std::size_t n) const;
    // Whether the working copy has been pushed to the disk since it was made.
    bool m_workSynced = true;
    BlockOwners m_owners;
    // The heads are claimed but not yet their continuation blocks.
    bool m_chainsPending = false;
    // Years whose index block is damaged: unreadable, and never written.
    std::set<std::uint16_t> m_damagedYears;
    BlockReadAhead m_readAhead;
    bool m_readAheadOnMiss = false;
    StoreErrors m_errors;
};

// Copies a whole file into another from the start, then flushes it to disk.
// Throws FileError, also when the source ends before its length.
void CopyWholeFile(File& source, File& destination);
// Whether a file holds the header image followed by the bytes of the diary
// after its header. Throws FileError.
bool MatchesDiary(File& copy, File& diary, const HeaderImage& header);

} // namespace koyo
