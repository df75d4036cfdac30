#pragma once

#include "document/CKoyoDoc.h"

#include <cstddef>

namespace koyo {

// Reaches the document's private state for tests: to read what it stored,
// and to put it in the states that only a failing disk brings about.
class DocumentTestAccess {
public:
    // Forgets the entry of year - k, as a read that failed leaves it.
    static void DropEntry(CKoyoDoc& doc, std::size_t k) { doc.entries[k].reset(); }
    // The open diary, to read what the document stored and to make it full
    // or read-only; null when there is none.
    static CDiaryFile* Store(CKoyoDoc& doc) { return doc.store.get(); }
};

} // namespace koyo
