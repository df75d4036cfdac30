#pragma once

#include "cli/CliArgs.h"

#include <iosfwd>
#include <string>

namespace koyo::cli {

// Writes the written days of from..to of a diary as a PDF laid out for A4.
// The pages are drawn by the window program `koyo` installed beside koyo-cli,
// run without a window on the offscreen platform; the exit code.
int ExportPdf(const std::string& diary, const DiaryDate& from, const DiaryDate& to,
              const std::string& output, std::ostream& err);

} // namespace koyo::cli
