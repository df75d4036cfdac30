// Encrypted diaries: the texts sealed under a data key that the password
// field keeps wrapped under the password. Turning encryption on or off
// rewrites every text in the working copy; the next save puts it in the file.

#include "store/DiaryFile.h"

#include "file/FileError.h"
#include "store/ByteOrder.h"
#include "store/KeyEnvelope.h"
#include "store/PasswordField.h"
#include "store/TextSeal.h"

#include <sodium.h>

namespace koyo {

std::size_t CDiaryFile::MaxTextLength() const {
    return IsEncrypted() ? kMaxTextLength - kSealOverhead : kMaxTextLength;
}

bool CDiaryFile::Unlock(std::string_view password) {
    if (!IsEncrypted())
        return CheckPassword(password);
    std::optional<DataKey> key = KeyEnvelope::Unwrap(header.password, password);
    if (!key)
        return false;
    m_key = std::move(key);
    return true;
}

bool CDiaryFile::ReadAllTexts(DayTexts& texts) {
    std::uint16_t year = 0;
    DaySlot slot = kLastSlot;
    while (NextWrittenDay(year, slot)) {
        std::uint8_t month = 0, day = 0;
        GetMonthDay(slot, month, day);
        std::unique_ptr<CDiaryEntry> entry = GetEntry(year, month, day);
        if (!entry)
            return false;
        bool whole = true;
        std::optional<std::string> text = ReadEntryText(entry->headBlock, &whole);
        if (!whole)
            return false; // a damaged day would lose what could not be read
        if (text)
            texts.emplace_back(std::move(entry), std::move(*text));
    }
    return true;
}

bool CDiaryFile::WriteAllTexts(DayTexts& texts) {
    for (auto& [entry, text] : texts)
        if (!WriteEntryText(*entry, text))
            return false;
    return true;
}

// Free blocks keep what they last held (a free block is only tagged so), here
// texts of deleted days from before the encryption: they are cleared.
bool CDiaryFile::WipeFreeBlocks() {
    BlockImage block{};
    BlockImage cleared{};
    le::PutU16(cleared.data(), TAG_FREE);
    try {
        for (std::uint16_t n = 1; n < nextBlock; ++n)
            if (ReadBlock(n, block) == kBlockSize && le::GetU16(block.data()) == TAG_FREE &&
                block != cleared)
                WriteBlock(n, cleared);
    } catch (const FileError&) {
        return false;
    }
    return true;
}

bool CDiaryFile::Encrypt(std::string_view password) {
    if (readOnly || IsEncrypted() || kind != KIND_DIARY || password.empty())
        return false;
    DayTexts texts;
    if (!ReadAllTexts(texts))
        return false;
    DataKey key = DataKey::Random();
    const std::optional<KeyEnvelope::Bytes> envelope =
        KeyEnvelope::Wrap(key, password, CurrentPasswordHashLimits());
    if (!envelope)
        return false;
    const DiaryHeader before = header;
    header.formatVersion = kEncryptedFormatVersion;
    header.password = *envelope;
    header.passwordSet = 1;
    m_key = std::move(key);
    // A text too long for its seal is cut as any text that passes the limit.
    if (!WriteAllTexts(texts)) {
        header = before; // the texts that were sealed read as damaged until reopened
        m_key.reset();
        WriteAllTexts(texts);
        return false;
    }
    for (auto& day : texts)
        sodium_memzero(day.second.data(), day.second.size());
    if (!WipeFreeBlocks())
        return false;
    modified = true;
    m_clearCopyBehind = true;
    return WriteHeader(false);
}

bool CDiaryFile::ChangeEncryptionPassword(std::string_view password) {
    if (readOnly || !IsEncrypted() || !m_key || password.empty())
        return false;
    const std::optional<KeyEnvelope::Bytes> envelope =
        KeyEnvelope::Wrap(*m_key, password, CurrentPasswordHashLimits());
    if (!envelope)
        return false;
    header.password = *envelope;
    modified = true;
    return WriteHeader(false);
}

bool CDiaryFile::Decrypt() {
    if (readOnly || !IsEncrypted() || !m_key)
        return false;
    DayTexts texts;
    if (!ReadAllTexts(texts))
        return false;
    const DiaryHeader before = header;
    header.formatVersion = kFormatVersion;
    header.password.fill(0);
    header.passwordSet = 0;
    if (!WriteAllTexts(texts)) {
        header = before;
        WriteAllTexts(texts);
        return false;
    }
    for (auto& day : texts)
        sodium_memzero(day.second.data(), day.second.size());
    m_key.reset();
    modified = true;
    return WriteHeader(false);
}

} // namespace koyo
