#include "cli/ExportCommand.h"

#include "cli/CliArgs.h"
#include "cli/DiaryAccess.h"
#include "cli/PasswordInput.h"
#include "cli/ExportFormats.h"
#include "cli/PdfExport.h"

#include <ostream>
#include <set>
#include <string>

namespace koyo::cli {
namespace {

// Every day with a head block, also those holding only marks, in date order,
// one by one; false when a day could not be read. Each damaged day is named
// on err, and each of the store's messages is told once: a diary that lost a
// year would otherwise repeat the same message for every one of its days.
bool StreamWrittenDays(CDiaryFile& store, DayStream& stream, std::ostream& err) {
    bool all = true;
    std::set<std::string> told;
    // The day before slot 0 of the year 1: every year the index can hold follows.
    std::uint16_t year = 0;
    DaySlot slot = kLastSlot;
    while (store.NextWrittenDay(year, slot)) {
        std::uint8_t month = 0, day = 0;
        GetMonthDay(slot, month, day);
        StoreErrors errors;
        const auto record = ReadDay(store, year, month, day, errors);
        for (const StoreError& error : errors)
            if (told.insert(error.Text()).second)
                ReportStoreError(error);
        if (record) {
            stream.Add(*record);
        } else {
            all = false;
            err << "koyo-cli: " << store.Path() << ": not exported: " << IsoDate(year, month, day)
                << ": damaged\n";
        }
    }
    return all;
}

// "-o FILE" is the usual short form of "--output FILE".
std::vector<std::string> WithLongOutputOption(std::vector<std::string> args) {
    for (std::string& word : args) {
        if (word == "--")
            break;
        if (word == "-o")
            word = "--output";
    }
    return args;
}

// --format pdf --from DATE --to DATE -o OUT.pdf
int ExportPdfCommand(const ParsedArgs& parsed, std::ostream& err) {
    const std::string* from = parsed.Option("from");
    const std::string* to = parsed.Option("to");
    const std::string* output = parsed.Option("output");
    if (!from || !to || !output)
        return UsageError(err);
    const auto first = ParseDate(*from);
    const auto last = ParseDate(*to);
    if (!first || !last)
        return kExitFailure;
    return ExportPdf(parsed.positional[0], *first, *last, *output, err);
}

} // namespace

int ExportCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err) {
    ParsedArgs parsed;
    if (!SplitArgs(WithLongOutputOption(args), {"format", "from", "to", "output", "password-file"}, parsed) ||
        parsed.positional.size() != 1)
        return UsageError(err);
    const std::string* name = parsed.Option("format");
    if (name && *name == "pdf")
        return ExportPdfCommand(parsed, err);
    if (parsed.Option("from") || parsed.Option("to") || parsed.Option("output"))
        return UsageError(err);
    const auto format = name ? ExportFormatNamed(*name) : std::nullopt;
    if (!format)
        return UsageError(err);
    PasswordInput passwords(in, false, parsed.Option("password-file"), err);
    auto store = OpenDiary(parsed.positional[0], true, err, passwords);
    if (!store)
        return kExitFailure;
    DayStream stream(*format, out);
    const bool all = StreamWrittenDays(*store, stream, err);
    stream.Finish();
    const int written = FinishOutput(out, err);
    return all ? written : kExitFailure;
}

} // namespace koyo::cli
