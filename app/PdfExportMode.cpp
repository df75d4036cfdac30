/*
 * Exports a range of diary days to a PDF from the command line, reporting through stderr, messages
 * and the exit code. The run goes from arguments to diary, then options and resources, then the
 * print job, and stops at the first step that fails. It returns 2 for bad arguments, 1 for any
 * later failure and 0 when everything was written.
 */
#include "app/PdfExportMode.h"

#include "app/PrintJob.h"
#include "app/SharedResources.h"
#include "calendar/Calendar.h"
#include "framework/Messages.h"
#include "framework/SaveLoadReport.h"
#include "options/ApplicationFolder.h"
#include "options/COptionData.h"
#include "qtframework/QSettingsStore.h"
#include "store/DiaryFile.h"
#include "store/DiaryStrings.h"
#include "store/StoreError.h"

#include <QDate>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace koyo {
namespace {

std::optional<DiaryDate> DateArgument(const QString& text) {
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    // The year is checked before the casts below narrow it. A date that does not exist, such as
    // 2023-02-30, is already invalid after parsing.
    if (!date.isValid() || date.year() < kFirstYear || date.year() > kLastYear)
        return std::nullopt;
    return DiaryDate{static_cast<std::uint16_t>(date.year()),
                     static_cast<std::uint8_t>(date.month()), static_cast<std::uint8_t>(date.day())};
}

} // namespace

int RunPdfExport(const QStringList& arguments) {
    // QStringList::value gives an empty string past the end, so a short list yields no date here
    // and reaches the usage message instead of indexing out of range.
    const std::optional<DiaryDate> from = DateArgument(arguments.value(1));
    const std::optional<DiaryDate> to = DateArgument(arguments.value(2));
    if (arguments.size() != 4 || !from || !to) {
        std::fprintf(stderr, "usage: koyo --export-pdf FILE YYYY-MM-DD YYYY-MM-DD OUT.pdf\n");
        return 2;
    }
    const std::string path = arguments[0].toStdString();
    CDiaryFile store(KIND_DIARY);
    const bool opened = store.Open(path, true);
    ReportErrorsOf(store);
    if (!opened)
        return 1;
    if (store.HasPassword()) {
        std::fprintf(stderr, "koyo: %s is protected by a password; open it in the window to print it\n",
                     path.c_str());
        return 1;
    }
    // Holidays as the window names them: the user's lists, else the shipped sample.
    QSettingsStore settings;
    COptionData options(settings, ResolveApplicationFolder());
    // The user's file is loaded only if it exists; if it is absent or fails to load, the shipped
    // one is tried. That last result is not checked, so the export goes on either way.
    if (!std::filesystem::exists(options.OptionFilePath(false)) || !options.LoadOptionFile(false))
        options.LoadOptionFile(true);
    SharedResources resources(options);
    const PrintJob job(store, options, resources, QString::fromStdString(FileTitle(path)));
    const std::vector<PrintedDay> days = job.Days({false, *from, *to}, *from);
    if (days.empty()) {
        ShowMessage(ids::NothingToPrint);
        return 1;
    }
    // As the other exports: the readable days are written, and a damaged
    // day, told as it was read, fails the run.
    const bool written = job.WritePdf(arguments[3], days);
    // With three days of which one is unreadable, the PDF is still attempted with the list as it
    // is, but whole is false and the exit code is 1.
    const bool whole = std::all_of(days.begin(), days.end(),
                                   [](const PrintedDay& day) { return day.readable; });
    return written && whole ? 0 : 1;
}

} // namespace koyo
