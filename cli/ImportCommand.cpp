#include "cli/ImportCommand.h"

#include "cli/CliArgs.h"
#include "store/DiaryFile.h"
#include "store/PasswordField.h"

#include <ostream>

namespace koyo::cli {

int ImportCommand(const std::vector<std::string>& args, std::istream&, std::ostream& out,
                  std::ostream& err) {
    ParsedArgs parsed;
    if (!SplitArgs(args, {}, parsed) || parsed.positional.size() != 1)
        return UsageError(err);
    const std::string& path = parsed.positional[0];
    std::optional<FileProbe> probed = CDiaryFile::ProbeFile(path);
    if (!probed)
        return kExitFailure; // reported by the store
    const bool annivText = probed->kind == KIND_ANNIV && probed->version == 0;
    const bool oldDiary = probed->kind == KIND_DIARY &&
                          (probed->version == 0x0100 || probed->version == 0x0101);
    if (!annivText && !oldDiary) {
        WipeSecret(probed->password);
        err << "koyo-cli: " << path << " is already a diary container; there is nothing to import\n";
        return kExitFailure;
    }
    const bool converted = annivText ? CDiaryFile::ImportAnnivText(path)
                                     : CDiaryFile::ImportOldDiary(path, *probed);
    WipeSecret(probed->password);
    if (!converted)
        return kExitFailure; // reported; the folder is as it was
    out << path << ": converted into " << (annivText ? "an anniversary file" : "a diary")
        << (probed->hasPassword ? " protected by its password" : "") << "; the text is kept as "
        << path << ".OLD\n";
    return FinishOutput(out, err);
}

} // namespace koyo::cli
