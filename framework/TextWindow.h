#pragma once

#include <string>

namespace koyo {

// A window that shows and edits one text (CP932).
class TextWindow {
public:
    virtual ~TextWindow() = default;
    virtual std::string GetWindowText() const = 0;
    virtual void SetWindowText(const std::string& text) = 0;
};

} // namespace koyo
