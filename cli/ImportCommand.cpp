#include "cli/ImportCommand.h"

#include "cli/CliArgs.h"
#include "cli/DayImport.h"
#include "cli/DiaryAccess.h"
#include "cli/JsonDays.h"
#include "cli/PasswordInput.h"
#include "store/DiaryFile.h"
#include "store/PasswordField.h"
#include "store/StoreError.h"
#include "text/JsonReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <ostream>

namespace koyo::cli {
namespace {

// Enough of the start of a file to see past the white space before JSON.
constexpr std::size_t kHeadBytes = 4096;

// Up to `limit` bytes of the file, one more when it is longer; nullopt after
// the message when it cannot be read. It is read in pieces, so a short file
// takes no more memory than its size.
std::optional<std::string> ReadStart(const std::string& path, std::size_t limit,
                                     std::ostream& err) {
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    std::ifstream file(path, std::ios::binary);
    std::string bytes;
    while (file && bytes.size() <= limit) {
        const std::size_t had = bytes.size();
        bytes.resize(had + std::min(kPiece, limit + 1 - had));
        file.read(bytes.data() + had, static_cast<std::streamsize>(bytes.size() - had));
        bytes.resize(had + static_cast<std::size_t>(file.gcount()));
    }
    if (!file && !file.eof()) {
        err << "koyo-cli: " << path << " cannot be read: " << std::strerror(errno) << '\n';
        return std::nullopt;
    }
    return bytes;
}

void ReportRefused(const std::string& path, const std::vector<RefusedDay>& refused,
                   std::ostream& err) {
    for (const RefusedDay& day : refused)
        err << "koyo-cli: " << path << ": not imported: " << day.day << ": " << day.reason << '\n';
}

// koyo-cli import FILE.json DIARY: the whole file is read before the diary
// is opened, so a broken file never reaches it; the days then go into one
// working copy and one save.
int ImportJson(const std::string& path, const std::string& diary, const ParsedArgs& parsed,
               std::istream& in, std::ostream& out, std::ostream& err) {
    const auto json = ReadStart(path, JsonReader::kMaxBytes, err);
    if (!json)
        return kExitFailure;
    JsonDays read = ReadJsonDays(*json);
    if (!read.error.empty()) {
        err << "koyo-cli: " << path << ": " << read.error << "; nothing was imported\n";
        return kExitFailure;
    }
    PasswordInput passwords(in, false, parsed.Option("password-file"), err);
    auto store = OpenDiary(diary, false, err, passwords);
    if (!store)
        return kExitFailure;
    const ImportCount count = ImportDays(*store, read.days, read.refused);
    const bool failed =
        count.failed || (count.written > 0 && !store->Save(diary, kKeepPreviousVersion, false));
    ReportErrorsOf(*store);
    if (failed) {
        // The diary is as it was.
        err << "koyo-cli: " << path << ": nothing was imported\n";
        return kExitFailure;
    }
    ReportRefused(path, read.refused, err);
    out << path << ": " << count.written << (count.written == 1 ? " day" : " days")
        << " imported into " << diary;
    if (!read.refused.empty())
        out << ", " << read.refused.size() << " not (see above)";
    out << '\n';
    const int written = FinishOutput(out, err);
    return read.refused.empty() ? written : kExitFailure;
}

// koyo-cli import OLD.TXT: the old text formats, converted in place.
int ImportOldText(const std::string& path, std::ostream& out, std::ostream& err) {
    StoreResult<FileProbe> probed = CDiaryFile::ProbeFile(path);
    if (!probed) {
        ReportStoreError(probed.Error());
        return kExitFailure;
    }
    const bool annivText = probed->kind == KIND_ANNIV && probed->version == 0;
    const bool oldDiary = probed->kind == KIND_DIARY &&
                          (probed->version == 0x0100 || probed->version == 0x0101);
    if (!annivText && !oldDiary) {
        WipeSecret(probed->password);
        err << "koyo-cli: " << path << " is already a diary container; there is nothing to import\n";
        return kExitFailure;
    }
    StoreErrors errors;
    const bool converted = annivText ? CDiaryFile::ImportAnnivText(path, errors)
                                     : CDiaryFile::ImportOldDiary(path, *probed, errors);
    WipeSecret(probed->password);
    ReportStoreErrors(errors);
    if (!converted)
        return kExitFailure; // the folder is as it was
    out << path << ": converted into " << (annivText ? "an anniversary file" : "a diary")
        << (probed->hasPassword ? " protected by its password" : "") << "; the text is kept as "
        << path << ".OLD\n";
    return FinishOutput(out, err);
}

} // namespace

int ImportCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                  std::ostream& err) {
    ParsedArgs parsed;
    if (!SplitArgs(args, {"password-file"}, parsed) || parsed.positional.empty() ||
        parsed.positional.size() > 2)
        return UsageError(err);
    const std::string& path = parsed.positional[0];
    const auto head = ReadStart(path, kHeadBytes, err);
    if (!head)
        return kExitFailure;
    const bool json = LooksLikeJson(*head);
    if (json != (parsed.positional.size() == 2) || (!json && parsed.Option("password-file"))) {
        err << "koyo-cli: " << path
            << (json ? " is JSON: give the diary to import it into, koyo-cli import FILE.json DIARY\n"
                     : " is no JSON file: an old text file is converted with koyo-cli import OLD.TXT\n");
        return kExitUsage;
    }
    return json ? ImportJson(path, parsed.positional[1], parsed, in, out, err)
                : ImportOldText(path, out, err);
}

} // namespace koyo::cli
