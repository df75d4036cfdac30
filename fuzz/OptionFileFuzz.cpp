// The options file and the plain settings file on hostile bytes. The lists
// read from any file must write a text that reads back to the same lists.

#include "fuzz/FuzzSupport.h"
#include "options/FileSettingsStore.h"
#include "options/OptionFile.h"

#include <cstdlib>

using namespace koyo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::InputFile("KOYO.OPT", data, size);
    OptionLists lists;
    ReadOptionFile(path, lists);
    const std::string text = OptionFileText(lists);
    const std::string again = fuzz::InputFile(
        "AGAIN.OPT", reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    OptionLists reread;
    ReadOptionFile(again, reread);
    if (OptionFileText(reread) != text)
        std::abort();

    FileSettingsStore settings(fuzz::InputFile("settings.ini", data, size));
    const std::string value = settings.GetProfileString("Identify", "Name");
    settings.GetProfileInt("TextIO", "IsSaveOld", 1);
    settings.WriteProfileString("Identify", "Name", value + "\\\r\n");
    FileSettingsStore rereadSettings(fuzz::RunFolder() + "/settings.ini");
    if (rereadSettings.GetProfileString("Identify", "Name") != value + "\\\r\n")
        std::abort();
    return 0;
}
