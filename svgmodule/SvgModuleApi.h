#pragma once

class QByteArray;
class QImage;
class QSize;

// What the SVG module (koyo-svg) offers the program. The module holds the
// code that needs Qt's SVG renderer, so that the program loads that library
// only when it draws an image its image cache lacks. The program and the
// module are built together; the version turns away a module of another build.

// The module's one exported function, a C name that QLibrary finds on every platform.
#if defined(_WIN32)
#define KOYO_SVG_MODULE_EXPORT __declspec(dllexport)
#else
#define KOYO_SVG_MODULE_EXPORT __attribute__((visibility("default")))
#endif

namespace koyo {

// A drawing the module parsed, to be drawn at several sizes; only the module
// knows what it holds.
struct SvgDrawing;

struct SvgModuleApi {
    int version;
    // Parses a drawing; nullptr when the bytes are no drawing the renderer can paint.
    SvgDrawing* (*open)(const QByteArray& svg);
    // The size the drawing gives itself, in pixels.
    QSize (*defaultSize)(const SvgDrawing& drawing);
    // The whole drawing fitted to an image of deviceSize pixels, ARGB32
    // premultiplied on a transparent background; null when no image of that
    // size can be made.
    QImage (*render)(SvgDrawing& drawing, const QSize& deviceSize);
    void (*close)(SvgDrawing* drawing);
};

inline constexpr int kSvgModuleVersion = 1;
// The module's file name without the platform's suffix (.so, .dll).
inline constexpr char kSvgModuleName[] = "koyo-svg";
// The exported function that returns the module's SvgModuleApi.
inline constexpr char kSvgModuleEntry[] = "koyo_svg_module";

} // namespace koyo
