/*
 * Turns raw blocks from a byte source into text-mode lines. Next gathers bytes from Get, which
 * translates them one at a time and calls Fill when the buffer is used up. Once m_ended is set,
 * the source is not called again.
 */
#include "store/LegacyLineReader.h"

#include <algorithm>

namespace koyo {
namespace {

constexpr std::size_t kChunk = 65536;
constexpr char kEndOfFileMark = '\x1A'; // Ctrl+Z

} // namespace

bool LegacyLineReader::Fill() {
    if (m_ended)
        return false;
    m_buffer.resize(kChunk);
    const std::size_t n = m_source(m_buffer.data(), m_buffer.size());
    m_buffer.resize(n);
    m_at = 0;
    m_ended = n == 0;
    return n > 0;
}

std::optional<char> LegacyLineReader::Get() {
    if (m_at >= m_buffer.size() && !Fill())
        return std::nullopt;
    // Copied out first, because looking past a carriage return that ends a block makes Fill
    // overwrite the buffer.
    const char c = m_buffer[m_at++];
    if (c == kEndOfFileMark) {
        // The rest of the block is dropped too, so later calls find an empty buffer and Fill
        // refuses to read.
        m_ended = true;
        m_buffer.clear();
        m_at = 0;
        return std::nullopt;
    }
    if (c != '\r')
        return c;
    // A carriage return is dropped only before a line feed.
    if (m_at >= m_buffer.size() && !Fill())
        return c;
    if (m_buffer[m_at] == '\n') {
        ++m_at;
        return '\n';
    }
    return c;
}

LegacyLineReader::Source LegacyLineReader::SourceOver(std::string_view bytes) {
    return [bytes](char* buffer, std::size_t size) mutable {
        const std::size_t n = std::min(size, bytes.size());
        std::copy_n(bytes.data(), n, buffer);
        bytes.remove_prefix(n);
        return n;
    };
}

std::optional<std::string> LegacyLineReader::Next() {
    std::string line;
    // A 5000-byte line comes back as 4095 bytes and then 905, only the second ending in the line
    // feed.
    while (line.size() < kMaxPiece) {
        const std::optional<char> c = Get();
        if (!c)
            break;
        line += *c;
        if (*c == '\n')
            return line;
    }
    if (line.empty())
        return std::nullopt;
    return line;
}

} // namespace koyo
