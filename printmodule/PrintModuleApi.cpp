/*
 * Runs a modal print preview on Qt's print support and hands it out through a constant function
 * table that one exported C function returns.
 */
#include "printmodule/PrintModuleApi.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace koyo {
namespace {

void ShowPreview(QWidget* parent, const QString& documentName, const QString& windowTitle,
                 const PagePainter& paint) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(documentName);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(windowTitle);
    // Capturing paint by reference works because exec() returns only after the preview closes, and
    // the connection ends with the dialog.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&](QPrinter* target) { paint(*target); });
    preview.exec();
}

constexpr PrintModuleApi kApi{kPrintModuleVersion, ShowPreview};

} // namespace
} // namespace koyo

extern "C" KOYO_PRINT_MODULE_EXPORT const koyo::PrintModuleApi* koyo_print_module() {
    return &koyo::kApi;
}
