#pragma once

#include <functional>

class QPagedPaintDevice;
class QString;
class QWidget;

// What the print module (koyo-print) offers the program. The module holds the
// code that needs Qt's print support, so that the program loads that library
// only the first time the user prints. The program and the module are built
// together; the version turns away a module of another build.

// The module's one exported function, a C name that QLibrary finds on every platform.
#if defined(_WIN32)
#define KOYO_PRINT_MODULE_EXPORT __declspec(dllexport)
#else
#define KOYO_PRINT_MODULE_EXPORT __attribute__((visibility("default")))
#endif

namespace koyo {

// Paints a document's pages on the device it is handed (the preview, the printer).
using PagePainter = std::function<void(QPagedPaintDevice&)>;

struct PrintModuleApi {
    int version;
    // Shows the print preview of a document (modal), from which the user prints.
    void (*showPreview)(QWidget* parent, const QString& documentName, const QString& windowTitle,
                        const PagePainter& paint);
};

inline constexpr int kPrintModuleVersion = 1;
// The module's file name without the platform's suffix (.so, .dll).
inline constexpr char kPrintModuleName[] = "koyo-print";
// The exported function that returns the module's PrintModuleApi.
inline constexpr char kPrintModuleEntry[] = "koyo_print_module";

} // namespace koyo
