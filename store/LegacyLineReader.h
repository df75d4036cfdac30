#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace koyo {

// Reads the old text formats line by line as the program that wrote them
// did, in the text mode of its platform: a carriage return before a line
// feed is dropped, a Ctrl+Z byte ends the file, each line keeps its line
// feed, and a line longer than 4095 bytes comes in pieces of at most 4095
// bytes, each taken as a line.
class LegacyLineReader {
public:
    // Fills the buffer with up to size bytes; 0 at the end. May throw.
    using Source = std::function<std::size_t(char* buffer, std::size_t size)>;

    static constexpr std::size_t kMaxPiece = 4095;

    explicit LegacyLineReader(Source source) : m_source(std::move(source)) {}

    // A source that hands out bytes held in memory, which must outlive it.
    static Source SourceOver(std::string_view bytes);

    // The next line, or nullopt at the end of the file.
    std::optional<std::string> Next();

private:
    // The next byte in text mode, or nullopt at the end.
    std::optional<char> Get();
    bool Fill();

    Source m_source;
    std::string m_buffer;
    std::size_t m_at = 0;
    bool m_ended = false;
};

} // namespace koyo
