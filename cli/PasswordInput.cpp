/*
 * Hands out passwords from one of two sources: a password file for the current one, or typed
 * lines, which also serve for new ones. The constructor picks the typed source once, and both ways
 * end in InDiaryForm, which strips the line end and converts the text.
 */
#include "cli/PasswordInput.h"

#include "cli/TerminalInput.h"
#include "store/PasswordField.h"
#include "text/Cp932.h"

#include <fstream>
#include <iostream>
#include <istream>
#include <ostream>

namespace koyo::cli {
namespace {

void DropLineEnd(std::string& line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
}

// The typed line as the diary compares it: CP932.
std::optional<std::string> InDiaryForm(std::optional<std::string> line) {
    if (!line)
        return std::nullopt;
    DropLineEnd(*line);
    std::string cp932 = Utf8ToCp932(*line);
    // The UTF-8 copy is wiped once converted; the caller has to wipe the CP932 one.
    WipeSecret(*line);
    return cp932;
}

} // namespace

PasswordInput::PasswordInput(std::istream& in, bool inCarriesText,
                             const std::string* passwordFile, std::ostream& err)
    : m_passwordFile(passwordFile), m_err(&err) {
    const bool fromTerminal = inCarriesText || (&in == &std::cin && StandardInputIsTerminal());
    if (fromTerminal) {
        m_typed = [](std::string_view prompt) { return ReadHiddenLine(prompt); };
    } else {
        // Lines of a script or a pipe: no prompt, nothing shown.
        m_typed = [&in](std::string_view) -> std::optional<std::string> {
            // An empty line is an empty password; only a failed read gives nullopt. The lambda
            // holds `in` by reference, so the stream must outlive this object.
            std::string line;
            if (!std::getline(in, line))
                return std::nullopt;
            return line;
        };
    }
}

std::optional<std::string> PasswordInput::Current(std::string_view prompt, bool& lastTry) {
    lastTry = false;
    if (!m_passwordFile)
        return Typed(prompt);
    // Set before the reads below, so the caller learns it on failure too. A second call returns
    // nullopt without opening the file again.
    lastTry = true;
    if (m_fileUsed)
        return std::nullopt;
    m_fileUsed = true;
    std::ifstream file(*m_passwordFile, std::ios::binary);
    std::string line;
    if (!file || !std::getline(file, line)) {
        if (m_err)
            *m_err << "koyo-cli: no password could be read from " << *m_passwordFile << '\n';
        return std::nullopt;
    }
    return InDiaryForm(std::move(line));
}

std::optional<std::string> PasswordInput::Typed(std::string_view prompt) {
    return InDiaryForm(m_typed ? m_typed(prompt) : std::nullopt);
}

} // namespace koyo::cli
