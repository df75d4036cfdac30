#include "document/CKoyoDoc.h"

#include "calendar/DateTime.h"
#include "document/DocumentHost.h"
#include "calendar/Clock.h"
#include "document/DiaryCommands.h"
#include "file/File.h"
#include "framework/Messages.h"
#include "framework/StringTable.h"
#include "store/DiaryStrings.h"
#include "store/WorkCopies.h"
#include "framework/WaitCursor.h"
#include "options/BackupOptions.h"
#include "options/COptionData.h"
#include "store/PasswordCheck.h"
#include "store/PasswordField.h"
#include "store/StoreError.h"
#include "framework/SaveLoadReport.h"

namespace koyo {
namespace {

DiaryDate Today() {
    const DateTime now = Now();
    return {static_cast<std::uint16_t>(now.GetYear()), static_cast<std::uint8_t>(now.GetMonth()),
            static_cast<std::uint8_t>(now.GetDay())};
}

} // namespace

CKoyoDoc::CKoyoDoc(DocumentHost& host) : m_host(host) {}

// --- document machinery ------------------------------------------------------

bool CKoyoDoc::OnNewDocument() {
    DeleteContents();
    SetModifiedFlag(false);
    auto created = std::make_unique<CDiaryFile>(KIND_DIARY);
    const bool made = created->Create();
    ReportErrorsOf(*created);
    if (!made)
        return false;
    store = std::move(created);
    GoToday();
    // The first save proposes the title as file name; it must not meet a
    // diary already saved under the default name.
    if (m_host.IsDefaultNameInRecentFiles())
        SetTitle(std::string(LoadString(ids::UntitledDiary)));
    m_host.UpdateAllViews(0);
    return true;
}

bool CKoyoDoc::OnOpenDocument(const std::string& path) {
    if (!CheckBeforeOpen(path))
        return false;
    DeleteContents();
    // From here the previous diary is gone: should the open fail, the flag
    // tells the machinery to put a new diary in its place.
    SetModifiedFlag(true);
    WaitCursor wait;
    store = std::make_unique<CDiaryFile>(KIND_DIARY);
    // A diary on read-only media, or one the user may not write, can still
    // be read; it is saved under another name.
    const bool opened = store->Open(path, FileExists(path) && !IsWritableFile(path));
    ReportErrorsOf(*store);
    if (!opened) {
        DeleteContents();
        return false;
    }
    if (m_openedKey)
        store->AdoptKey(std::move(*m_openedKey));
    m_openedKey.reset();
    GoToday();
    SetModifiedFlag(false);
    OfferRecovery(path);
    m_host.UpdateAllViews(0);
    return true;
}

// A run that ended without saving (a crash, a kill) leaves its working copy
// with the text it had stored there. The newest such copy of this diary is
// offered back; taken, it is saved through the usual save at once. A copy is
// removed only after the user chose: taken and saved, or declined.
void CKoyoDoc::OfferRecovery(const std::string& path) {
    const std::vector<std::string> copies = OrphanedWorkCopies(path);
    if (copies.empty())
        return;
    if (AskYesNo(ids::RecoverWorkCopy, path) != Answer::Yes) {
        for (const std::string& copy : copies)
            RemoveWorkCopy(copy);
        return;
    }
    const bool taken = store->TakeWorkCopy(copies.front());
    ReportErrorsOf(*store);
    if (!taken) {
        // The copy could not be read whole: the diary opens as saved.
        store = std::make_unique<CDiaryFile>(KIND_DIARY);
        store->Open(path, false);
        ReportErrorsOf(*store);
        GoToday();
        return;
    }
    GoToday();
    if (SaveDiary(path, false)) {
        for (const std::string& copy : copies)
            RemoveWorkCopy(copy);
    } else {
        SetModifiedFlag(true); // the text is back, only not saved yet
    }
}

bool CKoyoDoc::OnSaveDocument(const std::string& path) { return SaveDiary(path, false); }

bool CKoyoDoc::IsReadOnly() const { return store && store->IsReadOnly(); }

void CKoyoDoc::DeleteContents() {
    for (auto& entry : entries)
        entry.reset();
    store.reset(); // also removes the working copy
}

// --- operations --------------------------------------------------------------

bool CKoyoDoc::GoToday() {
    const DiaryDate today = Today();
    year = today.year;
    month = today.month;
    day = today.day;
    slot = GetDaySlot(month, day);
    LoadEntries();
    return true;
}

void CKoyoDoc::LoadEntries() {
    m_cutText.reset();
    for (auto& entry : entries)
        entry.reset();
    if (!store)
        return;
    for (std::size_t k = 0; k < entries.size(); ++k)
        entries[k] = store->GetEntry(static_cast<std::uint16_t>(year - k), month, day);
    ReportErrorsOf(*store);
    // Only the current year's row is edited.
    for (std::size_t k = 1; k < entries.size(); ++k)
        if (entries[k])
            entries[k]->writable = false;
}

const CDiaryEntry* CKoyoDoc::Entry(std::size_t k) const {
    return k < entries.size() ? entries[k].get() : nullptr;
}

std::optional<EntryText> CKoyoDoc::TextOf(const CDiaryEntry* entry) const {
    if (!store)
        return std::nullopt;
    EntryText shown = store->ShowEntryText(entry);
    ReportErrorsOf(*store);
    return shown;
}

bool CKoyoDoc::CommitEdit() { return Commit() == CommitResult::Stored; }

CKoyoDoc::CommitResult CKoyoDoc::Commit() {
    CDiaryEntry* entry = entries[0].get();
    // A day that does not exist or a read-only diary takes no text.
    if (!store || !entry || !entry->writable)
        return CommitResult::Stored;
    const std::optional<std::string> typed = m_host.TypedTodayText();
    if (!typed)
        return CommitResult::Stored;
    const std::string& text = *typed;
    // The full diary kept what fits of this very text already and said so;
    // writing it again would only say so again.
    if (m_cutText == text)
        return CommitResult::Cut;
    const bool stored = store->WriteEntryText(*entry, text);
    ReportErrorsOf(*store);
    m_cutText.reset();
    if (!stored && store->IsFull())
        m_cutText = text;
    // Even a failed write may have changed the working copy, and the text is
    // not saved yet either way.
    SetModifiedFlag(true);
    return stored ? CommitResult::Stored : CommitResult::Failed;
}

bool CKoyoDoc::SetWeather(std::uint8_t mark) { return SetMark(&CDiaryEntry::weather, mark); }

bool CKoyoDoc::SetFeeling(std::uint8_t mark) { return SetMark(&CDiaryEntry::feeling, mark); }

bool CKoyoDoc::SetMark(std::uint8_t CDiaryEntry::*mark, std::uint8_t value) {
    CDiaryEntry* entry = entries[0].get();
    if (!store || !entry || !entry->writable || value > kMarkCount)
        return false;
    const std::uint8_t previous = entry->*mark;
    entry->*mark = value;
    const bool written = store->WriteMarks(*entry);
    ReportErrorsOf(*store);
    SetModifiedFlag(true);
    if (!written)
        entry->*mark = previous; // the record shows what the diary holds
    return written;
}

bool CKoyoDoc::SaveDiary(const std::string& path, bool force) {
    if (!store)
        return false;
    const bool committed = CommitEdit();
    // The save and a backup copy may take a moment on a large diary.
    WaitCursor wait;
    store->SetBackupSettings(BackupSettingsOf(m_host.Options()));
    const bool saved = store->Save(path, m_host.Options().m_bIsSaveOld != 0, force);
    ReportErrorsOf(*store);
    if (!saved)
        return false;
    // A text the edit could not hand over is still unsaved.
    SetModifiedFlag(!committed);
    if (store->IsReadOnly())
        OpenForWriting(path);
    return true;
}

// A diary read from a read-only file and saved under another name goes on
// in the new file, written like any other. The read-only store holds the new
// file, so it lets go first; should opening for writing fail (reported), the
// diary is read from the new file.
void CKoyoDoc::OpenForWriting(const std::string& path) {
    if (!IsWritableFile(path))
        return;
    store.reset();
    for (bool readOnly : {false, true}) {
        store = std::make_unique<CDiaryFile>(KIND_DIARY);
        const bool opened = store->Open(path, readOnly);
        ReportErrorsOf(*store);
        if (opened)
            break;
        store.reset();
    }
    LoadEntries();
    m_host.UpdateAllViews(0);
}

bool CKoyoDoc::CheckBeforeOpen(const std::string& path) {
    StoreResult<FileProbe> probed = CDiaryFile::ProbeFile(path);
    if (!probed) {
        ReportStoreError(probed.Error());
        return false;
    }
    if (probed->kind == KIND_ANNIV) {
        ShowMessage(probed->version == 0 ? ids::OldAnnivAsDiary : ids::AnnivAsDiary, path);
        return false;
    }
    COptionData& options = m_host.Options();
    // An encrypted diary cannot be read without its password, so its question
    // is never skipped.
    const bool encrypted = probed->version == kEncryptedFormatVersion;
    if (probed->hasPassword && (!options.SkipsPasswordQuestion() || encrypted))
        return AskOpenPassword(path, *probed);
    // The setting that skips the question once is used up by every open.
    if (options.SkipsPasswordQuestion())
        options.UseUpPasswordSkip();
    return true;
}

// --- commands ----------------------------------------------------------------

bool CKoyoDoc::OnCommand(unsigned id) {
    const std::optional<bool> enabled = IsCommandEnabled(id);
    if (!enabled)
        return false;
    if (!*enabled)
        return true; // a disabled command does nothing, and goes no further
    if (IsStepCommand(id))
        MoveTo(*StepDestination(id));
    else if (id == cmd::Jump)
        OnJump();
    else if (id == cmd::SaveAndQuit)
        OnSaveAndQuit();
    else if (id == cmd::Password)
        OnPassword();
    else if (id == cmd::ForcedBackup)
        SaveDiary(store->Path(), true);
    else if (id == cmd::Anniversary)
        m_host.ShowAnniversaryWindow(DiaryDate{year, month, day});
    else if (id == cmd::EntryList || id == cmd::EditFind)
        OnEntryList(id == cmd::EditFind);
    else if (id == cmd::FilePrint || id == cmd::ExportPdf)
        OnPrint(id == cmd::ExportPdf);
    return true;
}

bool CKoyoDoc::OnUpdateCommand(unsigned id, CommandState& state) {
    const std::optional<bool> enabled = IsCommandEnabled(id);
    if (!enabled)
        return false;
    state.enabled = *enabled;
    state.checked = false;
    return true;
}

std::optional<bool> CKoyoDoc::IsCommandEnabled(unsigned id) const {
    if (IsStepCommand(id))
        return StepDestination(id).has_value();
    switch (id) {
    case cmd::Jump:
    case cmd::SaveAndQuit:
    case cmd::Anniversary:
        return true;
    case cmd::ForcedBackup:
        return CanForceBackup();
    case cmd::Password:
        return store && !store->IsReadOnly();
    case cmd::EntryList:
    case cmd::EditFind:
        return store != nullptr;
    case cmd::FilePrint:
    case cmd::ExportPdf:
        return store && store->IsOpen();
    default:
        return std::nullopt;
    }
}

bool CKoyoDoc::IsStepCommand(unsigned id) {
    switch (id) {
    case cmd::GoToday:
    case cmd::PrevDay:
    case cmd::NextDay:
    case cmd::PrevYear:
    case cmd::NextYear:
    case cmd::PrevWrittenDay:
    case cmd::NextWrittenDay:
        return true;
    default:
        return false;
    }
}

// Stepping by day walks all 366 slots of every year, so 29 February is
// visited in common years too. The date stays within 1900-01-01 .. 3000-12-31.
std::optional<CKoyoDoc::DayPosition> CKoyoDoc::StepDestination(unsigned id) const {
    if (!store)
        return std::nullopt;
    const DayPosition here{year, slot};
    switch (id) {
    case cmd::GoToday: {
        const DiaryDate today = Today();
        const DayPosition there{today.year, GetDaySlot(today.month, today.day)};
        if (there == here)
            return std::nullopt;
        return there;
    }
    case cmd::PrevDay:
        if (slot > 0)
            return DayPosition{year, static_cast<DaySlot>(slot - 1)};
        if (year > kFirstYear)
            return DayPosition{static_cast<std::uint16_t>(year - 1), kLastSlot};
        return std::nullopt;
    case cmd::NextDay:
        if (slot < kLastSlot)
            return DayPosition{year, static_cast<DaySlot>(slot + 1)};
        if (year < kLastYear)
            return DayPosition{static_cast<std::uint16_t>(year + 1), 0};
        return std::nullopt;
    case cmd::PrevYear:
        if (year > kFirstYear)
            return DayPosition{static_cast<std::uint16_t>(year - 1), slot};
        return std::nullopt;
    case cmd::NextYear:
        if (year < kLastYear)
            return DayPosition{static_cast<std::uint16_t>(year + 1), slot};
        return std::nullopt;
    case cmd::PrevWrittenDay:
        return WrittenDay(false);
    case cmd::NextWrittenDay:
        return WrittenDay(true);
    default:
        return std::nullopt;
    }
}

std::optional<CKoyoDoc::DayPosition> CKoyoDoc::WrittenDay(bool forward) const {
    DayPosition found{year, slot};
    if (!(forward ? store->NextWrittenDay(found.year, found.slot)
                  : store->PrevWrittenDay(found.year, found.slot)))
        return std::nullopt;
    // A diary may hold entries up to 3099, beyond the dates that can be shown.
    if (found.year < kFirstYear || found.year > kLastYear)
        return std::nullopt;
    return found;
}

bool CKoyoDoc::CanForceBackup() const {
    const COptionData& options = m_host.Options();
    return store && store->IsOpen() && store->Kind() == KIND_DIARY && !store->IsReadOnly() &&
           !store->IsUntitled() && options.m_bIsBackUp != 0 && !options.m_strBackUpDir.empty();
}

// The dialog starts at today, whatever day is shown.
void CKoyoDoc::OnJump() {
    const std::optional<DiaryDate> chosen = m_host.AskJumpDate(Today());
    if (!chosen || !IsValidDate(chosen->year, chosen->month, chosen->day))
        return;
    MoveTo({chosen->year, GetDaySlot(chosen->month, chosen->day)});
}

// The list reads the diary, so the text being edited is stored first. The
// diary may hold years beyond the dates that can be shown; those are not
// taken.
void CKoyoDoc::OnEntryList(bool search) {
    if (!CommitEdit())
        return;
    const std::optional<DiaryDate> chosen =
        m_host.AskEntryListDate(*store, search, DiaryDate{year, month, day});
    if (!chosen || !IsValidDate(chosen->year, chosen->month, chosen->day))
        return;
    MoveTo({chosen->year, GetDaySlot(chosen->month, chosen->day)});
}

// The text being typed is stored first, so it is printed too.
void CKoyoDoc::OnPrint(bool toPdf) {
    CommitEdit();
    m_host.PrintDiary(*store, toPdf, DiaryDate{year, month, day});
}

bool CKoyoDoc::AskOpenPassword(const std::string& path, FileProbe& probed) {
    const PasswordCheck check(probed.version, probed.password);
    WipeSecret(probed.password);
    if (!check.IsReadable()) {
        // A field that holds no hash: no password could ever match it.
        ShowMessage(ids::BrokenFile, path);
        return false;
    }
    const std::string title = FileTitle(path);
    if (!m_host.AskOpenPassword(title.empty() ? path : title, check))
        return false;
    m_openedKey = check.TakeKey();
    return true;
}

void CKoyoDoc::OnPassword() {
    const bool protectedNow = store->HasPassword();
    const bool encryptedNow = store->IsEncrypted();
    std::optional<PasswordChoice> choice =
        m_host.AskPasswordSettings(GetTitle(), protectedNow, encryptedNow);
    if (!choice)
        return;
    const bool changed = choice->usePassword != protectedNow || !choice->newPassword.empty() ||
                         (choice->usePassword && choice->encrypt != encryptedNow);
    const bool set = changed && ApplyPasswordChoice(*choice);
    ReportErrorsOf(*store);
    WipeSecret(choice->newPassword);
    if (!changed)
        return; // the modified flag stays as it was
    if (!set)
        ShowMessage(ids::PasswordNotSet);
    SetModifiedFlag(true);
}

// Puts the chosen protection in place: the password's hash alone (the lock),
// or the texts sealed under a key the password wraps.
bool CKoyoDoc::ApplyPasswordChoice(const PasswordChoice& choice) {
    const std::string& password = choice.newPassword;
    if (!choice.usePassword)
        return store->IsEncrypted() ? store->Decrypt() : store->SetPassword(0, {});
    if (store->IsEncrypted()) {
        if (!choice.encrypt) // back to the lock alone, which needs the password's hash
            return !password.empty() && store->Decrypt() && store->SetPassword(1, password);
        return password.empty() || store->ChangeEncryptionPassword(password);
    }
    if (!choice.encrypt)
        return store->SetPassword(1, password);
    // Encryption takes the password typed now; a hash alone cannot wrap a key.
    return !password.empty() && store->Encrypt(password);
}

std::size_t CKoyoDoc::MaxTextLength() const {
    return store ? store->MaxTextLength() : kMaxTextLength;
}

void CKoyoDoc::OnSaveAndQuit() {
    if (IsModified() && !m_host.SaveThroughFramework() &&
        AskYesNo(ids::ExitWithoutSave) != Answer::Yes)
        return;
    m_host.PostClose();
}

void CKoyoDoc::MoveTo(DayPosition position) {
    // A text that could not be stored stays in the edit rather than be
    // replaced by the next day's, so it can be copied out or saved under
    // another name. When the full diary cut it, the next step moves on.
    if (Commit() == CommitResult::Failed)
        return;
    year = position.year;
    slot = position.slot;
    GetMonthDay(slot, month, day);
    LoadEntries();
    m_host.UpdateAllViews(0);
}

} // namespace koyo
