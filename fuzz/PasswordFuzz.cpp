// The password forms on hostile bytes: the header field of a container, the
// password line of an old text diary and the old scramble. It stops on a
// broken promise: what the scramble writes reads back, and a field is taken
// for a hash only when a check against it stays affordable.

#include "fuzz/FuzzSupport.h"
#include "store/PasswordField.h"
#include "store/PasswordLine.h"
#include "store/PasswordScramble.h"

#include <algorithm>
#include <cstdlib>
#include <string>

using namespace koyo;

namespace {

void Require(bool promise) {
    if (!promise)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    PasswordField::Image image{};
    std::copy_n(data, std::min(size, image.size()), image.begin());
    PasswordField(image).Contents();

    if (auto values = DecodePasswordLine(bytes))
        Require(!values->password.empty());

    const std::string key = bytes.substr(0, std::min<std::size_t>(bytes.size(), 20));
    const std::string text = bytes.substr(key.size());
    if (!key.empty()) {
        Require(UnscramblePassword(ScramblePassword(text, key), key) == text);
        UnscramblePassword(text, key);
    }
    return 0;
}
