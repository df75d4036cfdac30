#pragma once

#include "framework/DocTemplate.h"

namespace koyo {

// The diary's document type. (The desktop's names for the file type live in
// resources/desktop.)
inline constexpr DocTemplate kDiaryTemplate{"百葉記", "vu", "百葉記 Files (*.dyr)", ".DYR"};

} // namespace koyo
