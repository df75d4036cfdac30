#pragma once

#include <string_view>

namespace koyo {

// The texts of the application's document type, which it hands to the
// framework: the main window's title, the name of a new document, the file
// filter and the extension. UTF-8.
struct DocTemplate {
    std::string_view windowTitle;
    std::string_view defaultName;
    std::string_view filterName;
    std::string_view extension;
};

} // namespace koyo
