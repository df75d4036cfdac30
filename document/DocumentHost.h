#pragma once

#include "document/DiaryDate.h"

#include <optional>
#include <string>

namespace koyo {

class CDiaryFile;
class COptionData;
class PasswordCheck;

// What the password settings window was closed with: whether the diary is to
// be protected, and a new password (CP932) when one was typed.
struct PasswordChoice {
    bool usePassword = false;
    std::string newPassword;
    bool encrypt = false; // the texts sealed under the password, not only the lock
};

// Everything the document needs from the views, the dialogs and the
// application around it. The document reaches nothing else, so it runs
// without a toolkit; the application implements this, the tests fake it.
class DocumentHost {
public:
    virtual ~DocumentHost() = default;

    // Refreshes every view from the document; hint 0 after a date change,
    // option-change bits after the options were applied.
    virtual void UpdateAllViews(unsigned hint) = 0;

    // The text (CP932) the user changed in the current year's row since the
    // view last filled it; nullopt when unchanged or while there is no row.
    virtual std::optional<std::string> TypedTodayText() const = 0;

    // Asks for a date to show, starting from preset; nullopt when cancelled.
    virtual std::optional<DiaryDate> AskJumpDate(const DiaryDate& preset) = 0;

    // Shows the anniversary window for the month and day of date; hosts
    // without that window ignore it.
    virtual void ShowAnniversaryWindow(const DiaryDate&) {}

    // Runs the entry list window on the diary, from the date shown; with
    // search set it asks for a word first. The date chosen there to show, or
    // nullopt when it was closed; hosts without that window give nullopt.
    virtual std::optional<DiaryDate> AskEntryListDate(CDiaryFile&, bool /*search*/,
                                                      const DiaryDate& /*current*/) {
        return std::nullopt;
    }

    // Prints days of the diary from the date shown, or writes them to a PDF
    // file, asking which days first; hosts without printing ignore it.
    virtual void PrintDiary(CDiaryFile&, bool /*toPdf*/, const DiaryDate& /*shown*/) {}

    // The document machinery's plain save: under the current path, asking for
    // one first when the diary is untitled. True when saved.
    // Asks for the password of the file before it opens (three tries against
    // the check); true when it was given. Without a window nothing opens.
    virtual bool AskOpenPassword(const std::string& /*fileTitle*/, const PasswordCheck&) {
        return false;
    }
    // The password settings window for the open diary; nullopt when cancelled.
    virtual std::optional<PasswordChoice> AskPasswordSettings(const std::string& /*fileTitle*/,
                                                              bool /*protectedNow*/,
                                                              bool /*encryptedNow*/) {
        return std::nullopt;
    }

    virtual bool SaveThroughFramework() = 0;
    // Asks the main window to close, as its own close command does.
    virtual void PostClose() = 0;

    // Whether a recent file's name contains the default name and a dot ("vu.").
    virtual bool IsDefaultNameInRecentFiles() const = 0;

    // The application's option data.
    virtual COptionData& Options() = 0;
};

} // namespace koyo
