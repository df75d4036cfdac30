#pragma once

#include <QStringList>

namespace koyo {

// `koyo --export-pdf FILE FROM TO OUT.pdf`: writes the written days of
// FROM..TO (YYYY-MM-DD) of a diary to a PDF without a window, for koyo-cli on
// the offscreen platform. The diary is only read. Returns the exit code.
int RunPdfExport(const QStringList& arguments);

} // namespace koyo
