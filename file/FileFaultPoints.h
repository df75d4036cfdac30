#pragma once

#include "file/File.h"

#include <string>

// Where the file layer's platform code asks the test mode whether a call
// fails. Only the file layer includes this.
namespace koyo::file_faults {

enum class Call { Other, Read, Write };

// Counts one call of the file layer; true when an injected fault applies to
// it, with its kind.
bool Injected(Call call, FileFaults::Kind& kind);
// Fails a call that is not a read or a write when a fault is injected there.
void CheckOtherCall(const std::string& path);
// Runs the step given to FileFaults::BeforeNextLock, if any.
void BeforeLock();
// Whether a fault is waiting; copies then go through reads and writes, the
// calls that faults are injected into.
bool Armed();

} // namespace koyo::file_faults
