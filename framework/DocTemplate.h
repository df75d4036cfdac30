#pragma once

#include <string_view>

// The texts of the diary document type: the main window's title, the name of
// a new diary, the file filter and extension. UTF-8. (The desktop's names for
// the file type live in resources/desktop.)
namespace koyo::doc_template {

inline constexpr std::string_view WindowTitle = "百葉記";
inline constexpr std::string_view DefaultName = "vu";
inline constexpr std::string_view FilterName = "百葉記 Files (*.dyr)";
inline constexpr std::string_view Extension = ".DYR";

// The file dialogs of open and save as.
inline constexpr std::string_view OpenTitle = "開く";
inline constexpr std::string_view SaveAsTitle = "名前を付けて保存";
inline constexpr std::string_view AllFilesFilter = "すべてのﾌｧｲﾙ (*.*)";

} // namespace koyo::doc_template
