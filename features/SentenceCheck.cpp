/*
 * Offers the keys a short sentence can take, picks the one chosen at opening, and checks the input
 * on OK. Keys are numbers from 0 for A; -1 stands for no key throughout, so an empty offer from
 * InitialSentenceKey ends as a Key failure in CheckSentence.
 */
#include "features/SentenceCheck.h"

#include "features/BirthdayCheck.h"
#include "framework/FieldTransfer.h"
#include "framework/Messages.h"
#include "options/OptionLists.h"
#include "store/DiaryStrings.h"

#include <algorithm>

namespace koyo {

std::vector<int> FreeSentenceKeys(const OptionLists& lists, int ownKey) {
    std::vector<int> keys;
    for (int key = 0; key < kSentenceKeys; ++key)
        if (key == ownKey || !lists.FindWord(key))
            keys.push_back(key);
    return keys;
}

std::string SentenceKeyLine(int key) {
    // Key 2 gives the letter C; the key must lie in 0..25.
    return std::string("Ctrl + Alt + ") + static_cast<char>('A' + key);
}

int InitialSentenceKey(const std::vector<int>& freeKeys, int ownKey) {
    if (ownKey >= 0 && std::find(freeKeys.begin(), freeKeys.end(), ownKey) != freeKeys.end())
        return ownKey;
    return freeKeys.empty() ? -1 : freeKeys.front();
}

SentenceFailure CheckSentence(int key, std::string_view cp932Text) {
    // Length comes first, so an overlong text is reported even when no key is chosen.
    if (!CheckMaxChars(cp932Text, kMaxNameBytes))
        return SentenceFailure::Text;
    if (key < 0) {
        ShowMessage(ids::SentenceKeyRequired);
        return SentenceFailure::Key;
    }
    if (cp932Text.empty()) {
        ShowMessage(ids::SentenceRequired);
        return SentenceFailure::Text;
    }
    return SentenceFailure::None;
}

} // namespace koyo
