#pragma once

#include "app/options/OptPage.h"

#include <QFont>

#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace koyo {

// The page "文字設定": the entry font (the standard font, or a face and size
// chosen in the font dialog), the language of the weekday names, the era year
// beside the year and whether the input method opens at start.
class COptTextIO : public OptPage {
    Q_OBJECT

public:
    // Asks for a font starting from the given one; nullopt when cancelled.
    using FontChooser = std::function<std::optional<QFont>(const QFont& initial, QWidget* parent)>;

    explicit COptTextIO(COptSheet& sheet);

    // Replaces the font dialog (tests); an empty chooser restores it.
    static void SetFontChooser(FontChooser chooser);

protected:
    void OnInitDialog() override;

private:
    void UpdateButtons();
    void StoreToCopy();
    void ShowFont();
    void OnChooseFont();

    QRadioButton* m_english;
    QRadioButton* m_japanese;
    QCheckBox* m_standard;
    QCheckBox* m_ime;
    QCheckBox* m_era;
    QLineEdit* m_name;
    QLineEdit* m_size;
    QPushButton* m_btnFont;
};

} // namespace koyo
