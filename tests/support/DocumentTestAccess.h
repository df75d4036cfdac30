#pragma once

#include "document/CKoyoDoc.h"

#include <cstddef>

namespace koyo {

// Puts the document in the states that only a failing disk brings about,
// for the tests of what the views show then.
class DocumentTestAccess {
public:
    // Forgets the entry of year - k, as a read that failed leaves it.
    static void DropEntry(CKoyoDoc& doc, std::size_t k) { doc.entries[k].reset(); }
};

} // namespace koyo
