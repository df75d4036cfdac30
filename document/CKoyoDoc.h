#pragma once

#include "calendar/Calendar.h"
#include "document/DiaryDate.h"
#include "framework/CommandTarget.h"
#include "framework/SdiDocument.h"
#include "store/DiaryEntry.h"
#include "store/DiaryFile.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace koyo {

class DocumentHost;
struct PasswordChoice;

// The open diary and the date it shows: the entries of that month and day in
// the current year and the two years before. Moves the date by day, by year,
// to a written day, to today or to a chosen date, and saves through the store.
// Views read the date and the entries; only the document changes them.
class CKoyoDoc : public SdiDocument, public CommandTarget {
public:
    explicit CKoyoDoc(DocumentHost& host);

    // --- document machinery ------------------------------------------------
    // A new untitled diary at today's date.
    bool OnNewDocument() override;
    // Opens a diary at today's date. A refused file leaves the document as it
    // was; a diary that fails to load leaves it empty and flagged modified, so
    // the machinery replaces it by a new diary.
    bool OnOpenDocument(const std::string& path) override;
    bool OnSaveDocument(const std::string& path) override;
    void DeleteContents() override;
    // A diary whose file cannot be written is open for reading only.
    bool IsReadOnly() const override;

    // --- commands ----------------------------------------------------------
    bool OnCommand(unsigned id) override;
    bool OnUpdateCommand(unsigned id, CommandState& state) override;

    // The longest text the current year's day takes (less in an encrypted diary).
    std::size_t MaxTextLength() const;

    // --- operations --------------------------------------------------------
    // Makes today the current date and loads its entries.
    bool GoToday();
    // Replaces the three entries by fresh ones for the current date.
    void LoadEntries();
    // Stores the text the host reports typed into the current year's row. False
    // when the text could not be stored, or only in part because the diary
    // is full (reported once); the edit still holds it.
    bool CommitEdit();
    bool HasDiary() const { return store != nullptr; }
    // The entry of year - k (k < kShownYears) for the current month and day;
    // null when not loaded or unreadable. Only the document changes it.
    const CDiaryEntry* Entry(std::size_t k) const;
    // The text a view shows for one of the entries; nullopt without a diary.
    std::optional<EntryText> TextOf(const CDiaryEntry* entry) const;
    // Sets the current year's mark (0 none, 1..12). False when the day takes
    // no marks or the store failed (reported).
    bool SetWeather(std::uint8_t mark);
    bool SetFeeling(std::uint8_t mark);
    bool SaveDiary(const std::string& path, bool force);
    // Whether the file may be opened as a diary; refusals are reported.
    bool CheckBeforeOpen(const std::string& path);

    // The current date (year 0 before the first diary) and its slot.
    DiaryDate Date() const { return {year, month, day}; }
    DaySlot Slot() const { return slot; }

    // The years a date is shown in: the current year and the two before.
    static constexpr std::size_t kShownYears = 3;

private:
    // Tests read the store and bring about the states of a failing disk.
    friend class DocumentTestAccess;

    // entries[k] is the day in year - k; nullptr when not loaded or unreadable.
    std::array<std::unique_ptr<CDiaryEntry>, kShownYears> entries;
    std::unique_ptr<CDiaryFile> store;
    // Only the document moves the date, so slot stays the slot of month and
    // day and the entries belong to it.
    std::uint16_t year = 0;
    std::uint8_t month = 0;
    std::uint8_t day = 0;
    DaySlot slot = 0;

    // Where a navigation command leads.
    struct DayPosition {
        std::uint16_t year;
        DaySlot slot;
        bool operator==(const DayPosition&) const = default;
    };

    // Whether the command is enabled; nullopt for commands the document does not handle.
    std::optional<bool> IsCommandEnabled(unsigned id) const;
    static bool IsStepCommand(unsigned id);
    // The day a step command leads to; nullopt where it cannot go.
    std::optional<DayPosition> StepDestination(unsigned id) const;
    std::optional<DayPosition> WrittenDay(bool forward) const;
    bool CanForceBackup() const;
    void OfferRecovery(const std::string& path);

    // Asks for the password of a protected file; true when it was given.
    bool AskOpenPassword(const std::string& path, FileProbe& probed);
    void OnPassword();
    bool ApplyPasswordChoice(const PasswordChoice& choice);
    void OnJump();
    void OnEntryList(bool search);
    void OnPrint(bool toPdf);
    void OnSaveAndQuit();
    enum class CommitResult { Stored, Failed, Cut };
    CommitResult Commit();
    // Stores the text being edited, then shows the day.
    void MoveTo(DayPosition position);
    bool SetMark(std::uint8_t CDiaryEntry::*mark, std::uint8_t value);
    void OpenForWriting(const std::string& path);

    DocumentHost& m_host;
    // The text of the shown day that the full diary could hold only in part.
    std::optional<std::string> m_cutText;
    // The key the password opened while the diary was being asked for.
    std::optional<DataKey> m_openedKey;
};

} // namespace koyo
