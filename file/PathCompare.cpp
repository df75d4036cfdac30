/*
 * Decides whether two path strings lead to one file, by asking the file system when both exist and
 * by comparing normalised absolute text otherwise.
 */
#include "file/PathCompare.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace koyo {

bool SamePath(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::exists(a, error) && fs::exists(b, error))
        return fs::equivalent(a, b, error);
    std::string x = fs::absolute(a, error).lexically_normal().string();
    std::string y = fs::absolute(b, error).lexically_normal().string();
#ifdef _WIN32
    // Taking each byte as unsigned char matters: tolower is undefined for negative values, which
    // bytes above 0x7F could otherwise become.
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return s;
    };
    return lower(x) == lower(y);
#else
    return x == y;
#endif
}

} // namespace koyo
