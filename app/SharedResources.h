#pragma once

#include "qtframework/LazyFont.h"
#include "store/DiaryEntry.h"

#include <QBrush>
#include <QCursor>
#include <QFont>
#include <QIcon>
#include <QPen>
#include <QString>

#include <array>
#include <optional>

namespace koyo {

class COptionData;

// The drawing resources every pane shares: the fonts of the year, weekday,
// holiday and date labels, the user's entry font, the pens and brushes of the
// frames and backgrounds, the weather and feeling marks with their names and
// the pointing-hand cursor. The application makes one at start-up; the
// system colours are read then and not followed later.
class SharedResources {
public:
    // Where every shared font finds the characters its own family lacks.
    static constexpr const char* kEmojiFamily = "Noto Color Emoji";

    static constexpr int kMarkKinds = 2; // by Index(MarkKind)
    static constexpr int kMarks = 13;    // 0: not chosen, 1..12

    // Reads the colours from the application's palette, makes the fonts and
    // loads the marks; the optional mark files are looked up in the options'
    // application folder.
    explicit SharedResources(const COptionData& options);

    // Maps the face names the page asks for ("Times New Roman", "ＭＳ Ｐゴシック",
    // "ＭＳ ゴシック") to fonts a Linux desktop has, where those are missing.
    // Runs once per process; the constructor calls it.
    static void InstallFontSubstitutions();

    // Makes the entry font again from the settings, when the user chose one
    // (not the standard font and a face name given); otherwise it stays as it
    // was.
    void CreateEntryFont(const COptionData& options);

    // Loads the font engines for the text that only some days show in their
    // labels (a holiday's name, the era), so that the first such day the
    // user steps to does not wait for them. Called once the window is up.
    void PrepareDayLabelFonts() const;

    // The mark of a kind replaced by the file KOYOWTnn.ICO (weather) or
    // KOYOFLnn.ICO (feeling) of the application folder, when that holds a
    // readable icon; else the kind's default mark. The file is looked for and
    // the mark rendered when the icon is first drawn.
    QIcon LoadMarkIcon(MarkKind kind, int n) const;

    const std::array<QIcon, kMarks>& MarkIcons(MarkKind kind) const {
        return kind == MarkKind::Weather ? m_hWeatherIcons : m_hFeelingIcons;
    }
    // The mark's short Japanese name, its tool tip; empty for mark 0.
    const QString& MarkName(MarkKind kind, int n) const { return m_markNames[Index(kind)][n]; }

    // The path of a drawing in the application's resources, ":/images/<name>.svg".
    static QString ImagePath(const QString& name);

    QFont m_fontDate;
    QFont m_fontYear;
    QFont m_fontWeekEn;
    // The Japanese weekday's font is made when the setting first shows it.
    LazyFont m_fontWeekJa;
    QFont m_fontSmall;
    // Empty while the user keeps the standard font.
    std::optional<QFont> m_fontEntry;

    QPen m_penShadow;
    QPen m_penText;
    QPen m_penHighlight;
    QBrush m_brText;
    QBrush m_brFace;
    QBrush m_brTeal;

    std::array<QIcon, kMarks> m_hWeatherIcons;
    std::array<QIcon, kMarks> m_hFeelingIcons;

    QCursor m_handCursor;

private:
    void CreateFonts();
    void CreatePensAndBrushes();
    void LoadMarks();
    void LoadMarkNames();
    void LoadHandCursor();

    QString m_appFolder;
    std::array<std::array<QString, kMarks>, kMarkKinds> m_markNames;
};

} // namespace koyo
