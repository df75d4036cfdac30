#pragma once

#include "store/DiaryFile.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace koyo {


// Month-and-day texts are the entries of this leap year, so 29 February has
// a slot like every other day.
inline constexpr std::uint16_t kAnnivYear = 1904;
inline constexpr const char* kAnnivFileName = "MYANIV.365";
inline constexpr const char* kEncyclopediaFileName = "PUBLIC.365";

// The text of a month and day in an anniversary-kind store; nullopt when the
// day has none or it could not be read (the store keeps the error for the caller).
std::optional<std::string> ReadAnnivText(CDiaryFile& store, std::uint8_t month, std::uint8_t day);

// The application's two day-by-day files in the application folder: the
// user's own anniversary notes (MYANIV.365, read-write, created empty when
// missing) and the encyclopedia of days (PUBLIC.365, read-only, shipped with
// the program). Either may be unavailable for a run; its texts are then
// absent and nothing is written.
class CAnnivFiles {
public:
    // Told after an edited note of (month, day) went into the anniversary store.
    using ChangeListener = std::function<void(std::uint8_t month, std::uint8_t day)>;

    explicit CAnnivFiles(std::string applicationFolder);
    virtual ~CAnnivFiles();
    CAnnivFiles(const CAnnivFiles&) = delete;
    CAnnivFiles& operator=(const CAnnivFiles&) = delete;

    // Opens both files; failures are reported. True when both are open.
    bool OpenFiles();
    // Saves the anniversary file, then closes both. Also run by the destructor.
    void CloseFiles(bool keepPrevious = false);
    // Puts the notes edited so far on disk; true when the file holds them (or
    // when there is no anniversary file to save).
    bool SaveAnniversaries(bool keepPrevious);

    // Each file's text of the day to show, empty when the day has none;
    // nullopt for a file that is not open, whose window is left alone.
    struct DayTexts {
        std::optional<std::string> anniversary;
        std::optional<std::string> encyclopedia;
    };
    DayTexts ShowDayTexts(std::uint8_t month, std::uint8_t day);
    // When modified, stores the edit's text as the note of the day and tells
    // the listener. False when the note could not be stored (reported), so
    // the caller keeps it on screen.
    bool SaveAnniversaryText(std::string_view text, bool modified, std::uint8_t month,
                             std::uint8_t day);
    // which: 0 the anniversary note, 1 the encyclopedia text. nullopt for a
    // day without a text, a file that is not open or any other which.
    std::optional<std::string> GetDayText(int which, std::uint8_t month, std::uint8_t day);

    void SetChangeListener(ChangeListener listener) { m_listener = std::move(listener); }

    bool HasAnniversaries() const { return m_myAnniv != nullptr; }
    bool HasEncyclopedia() const { return m_encyclopedia != nullptr; }
    const std::string& AnnivPath() const { return m_myAnnivPath; }
    const std::string& PublicPath() const { return m_publicPath; }

private:
    std::unique_ptr<CDiaryFile> OpenAnniversaries() const;
    std::unique_ptr<CDiaryFile> OpenEncyclopedia() const;

    std::string m_myAnnivPath;
    std::string m_publicPath;
    std::unique_ptr<CDiaryFile> m_myAnniv;
    std::unique_ptr<CDiaryFile> m_encyclopedia;
    ChangeListener m_listener;
};

} // namespace koyo
