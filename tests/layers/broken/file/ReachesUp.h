#pragma once

// Reaches up from the file layer to the store.
#include "store/DiaryFile.h"
