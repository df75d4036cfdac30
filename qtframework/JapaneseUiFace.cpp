/*
 * Asks fontconfig which installed face serves Japanese text for the application's current family,
 * and makes that face the application font. Without fontconfig the lookup returns an empty name
 * and the font stays as it is.
 */
#include "qtframework/JapaneseUiFace.h"

#include <QApplication>
#include <QFont>

#ifdef KOYO_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>

#include <memory>
#endif

namespace koyo {

#ifdef KOYO_HAVE_FONTCONFIG
namespace {

struct PatternFree {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternFree>;

} // namespace

QString JapaneseFaceFor(const QString& family) {
    const Pattern asked(FcPatternCreate());
    if (!asked)
        return {};
    const QByteArray name = family.toUtf8();
    FcPatternAddString(asked.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcPatternAddString(asked.get(), FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    // The configuration's rules and then the defaults have to be applied to the pattern before
    // FcFontMatch(), which does not apply them itself.
    FcConfigSubstitute(nullptr, asked.get(), FcMatchPattern);
    FcDefaultSubstitute(asked.get());
    FcResult result = FcResultNoMatch;
    const Pattern matched(FcFontMatch(nullptr, asked.get(), &result));
    FcChar8* face = nullptr;
    if (!matched || FcPatternGetString(matched.get(), FC_FAMILY, 0, &face) != FcResultMatch)
        return {};
    // face points into matched, so it is copied into a QString before the pattern is destroyed on
    // return.
    return QString::fromUtf8(reinterpret_cast<const char*>(face));
}
#else
QString JapaneseFaceFor(const QString&) { return {}; }
#endif

void UseJapaneseUiFace() {
    QFont font = QApplication::font();
    const QString face = JapaneseFaceFor(font.family());
    // Compared without case, as fontconfig treats family names, so a differently spelled match
    // does not reset the font.
    if (face.isEmpty() || face.compare(font.family(), Qt::CaseInsensitive) == 0)
        return;
    font.setFamily(face);
    QApplication::setFont(font);
}

} // namespace koyo
