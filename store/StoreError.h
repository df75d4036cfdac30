#pragma once

#include "file/FileError.h"

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace koyo {

class CDiaryFile;

// What went wrong in a store operation, as the message the user is to be
// told: its string id and what its "%1" names, with the file the failure is
// about and, when the file layer failed, its cause and the system's error
// number (cause None for damage, a full diary or a file of the wrong kind).
struct StoreError {
    unsigned messageId = 0;
    std::string argument;
    std::string path;
    FileCause cause = FileCause::None;
    int osError = 0;

    // A failure of the file layer. Its message names the error's own file,
    // else name; an empty name stands for an untitled diary.
    static StoreError FromFile(const FileError& error, const std::string& name);
    // A message that names the file itself.
    static StoreError Naming(unsigned messageId, const std::string& path);
    // The text of the message, as it is shown.
    std::string Text() const;
};

// The errors of one or more operations, in the order they happened: an
// operation that goes on after damage (a day cut short, a year lost) keeps
// what it told beside what it did.
using StoreErrors = std::vector<StoreError>;

// A value, or the error that kept the operation from making it.
template <class T>
class StoreResult {
public:
    StoreResult(T value) : m_result(std::move(value)) {}
    StoreResult(StoreError error) : m_result(std::move(error)) {}

    explicit operator bool() const { return std::holds_alternative<T>(m_result); }
    T& operator*() { return std::get<T>(m_result); }
    const T& operator*() const { return std::get<T>(m_result); }
    T* operator->() { return &std::get<T>(m_result); }
    const T* operator->() const { return &std::get<T>(m_result); }
    // Only for a result without a value.
    const StoreError& Error() const { return std::get<StoreError>(m_result); }
    // The value; nullopt after an error.
    std::optional<T> Value() && {
        if (!*this)
            return std::nullopt;
        return std::move(**this);
    }

private:
    std::variant<T, StoreError> m_result;
};

// Shows the message of every error once, in order. For the code that knows
// the user (the document, the anniversary files, the features, koyo-cli);
// the store's own operations never show anything.
void ReportStoreErrors(const StoreErrors& errors);
void ReportStoreError(const StoreError& error);
// Reports the errors the store has recorded so far, which it then forgets.
void ReportErrorsOf(CDiaryFile& store);

} // namespace koyo
