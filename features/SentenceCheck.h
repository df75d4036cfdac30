#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace koyo {

class OptionLists;

// The rules of the short-sentence window "短文".

inline constexpr int kSentenceKeys = 26; // Ctrl+Alt+A .. Ctrl+Alt+Z

// The keys the window offers, in order A..Z: those no sentence of the list
// uses, and the window's own key (the sentence being changed; -1 on add).
std::vector<int> FreeSentenceKeys(const OptionLists& lists, int ownKey);
// The key list's line of a key: "Ctrl + Alt + A".
std::string SentenceKeyLine(int key);
// The key chosen at opening: the own key, else the first free key, else -1.
int InitialSentenceKey(const std::vector<int>& freeKeys, int ownKey);

// What stopped OK of the window.
enum class SentenceFailure { None, Text, Key };

// The text holds at most 64 bytes (else 61716), a key is chosen (else
// "キーを選んでください") and the text is not empty (else
// "短文を入力してください"). Shows the message of the first failure.
SentenceFailure CheckSentence(int key, std::string_view cp932Text);

} // namespace koyo
