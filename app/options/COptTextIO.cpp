/*
 * Edits the diary font, the weekday style, the era display and the input method switch in the
 * sheet's working copy. OnInitDialog completes the font settings and fills the controls; each
 * click then adds the change bit of its own group and calls StoreToCopy. The font name and size
 * take another path: they are never typed, only taken from the font dialog in OnChooseFont, and
 * ShowFont displays them from the copy. The dialog is reached through a replaceable function
 * shared by all instances.
 */
#include "app/options/COptTextIO.h"

#include "features/OptionPageRules.h"
#include "options/COptionData.h"
#include "options/OptionChange.h"
#include "qtframework/DialogParts.h"
#include "qtframework/QtText.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

namespace koyo {
namespace {

// getFont returns the initial font when the user cancels, so the flag is the only way to tell a
// cancel from choosing the same font again.
std::optional<QFont> AskFont(const QFont& initial, QWidget* parent) {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, parent, QStringLiteral("フォント"),
                                            QFontDialog::DontUseNativeDialog);
    return ok ? std::optional<QFont>(font) : std::nullopt;
}

// Holds the chooser in use for the whole process; it starts as the real dialog.
COptTextIO::FontChooser& Chooser() {
    static COptTextIO::FontChooser chooser = AskFont;
    return chooser;
}

} // namespace

// An empty function would throw when called, so it is replaced with the real dialog here and
// OnChooseFont can call the chooser without a test.
void COptTextIO::SetFontChooser(FontChooser chooser) {
    Chooser() = chooser ? std::move(chooser) : FontChooser(AskFont);
}

COptTextIO::COptTextIO(COptSheet& sheet)
    : OptPage(sheet, QStringLiteral("文字設定")),
      m_english(new QRadioButton(QStringLiteral("英語 (SUN,MON など)"))),
      m_japanese(new QRadioButton(QStringLiteral("日本語 (日、月 など)"))),
      m_standard(new QCheckBox(QStringLiteral("標準のフォントを使う(&D)"))),
      m_ime(new QCheckBox(QStringLiteral("起動時に日本語ＩＭＥをオンにする(&I)"))),
      m_era(new QCheckBox(QStringLiteral("西暦の横に和暦（令和８年など）を表示する(&W)"))),
      m_name(MakeNamedEdit("fontName", 0)), m_size(MakeNamedEdit("fontSize", 3)),
      m_btnFont(new QPushButton(QStringLiteral("ﾌｫﾝﾄ変更(&F)..."))) {
    m_english->setObjectName(QStringLiteral("english"));
    m_japanese->setObjectName(QStringLiteral("japanese"));
    m_standard->setObjectName(QStringLiteral("standard"));
    m_ime->setObjectName(QStringLiteral("ime"));
    m_era->setObjectName(QStringLiteral("era"));
    m_btnFont->setObjectName(QStringLiteral("chooseFont"));
    // Both fields only display the choice. Text typed here would have no way into the settings,
    // since StoreToCopy does not read them.
    m_name->setReadOnly(true);
    m_size->setReadOnly(true);

    auto* week = new QGroupBox(QStringLiteral("曜日に使う文字"));
    auto* weekLayout = new QVBoxLayout(week);
    weekLayout->addWidget(m_english);
    weekLayout->addWidget(m_japanese);
    weekLayout->addWidget(m_era);

    auto* font = new QGroupBox(QStringLiteral("フォントの指定"));
    auto* fontLayout = new QVBoxLayout(font);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("名前：")));
    nameRow->addWidget(m_name);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(new QLabel(QStringLiteral("サイズ：")));
    sizeRow->addWidget(m_size);
    sizeRow->addWidget(new QLabel(QStringLiteral("Point")));
    sizeRow->addStretch();
    sizeRow->addWidget(m_btnFont);
    fontLayout->addWidget(m_standard);
    fontLayout->addLayout(nameRow);
    fontLayout->addLayout(sizeRow);

    auto* layout = new QVBoxLayout(this);
    AddDescription(layout, QStringLiteral("日記文に使うフォントを設定します。\n"
                                          "また曜日の形式やかな漢字変換の切り替えなどを設定します。"));
    layout->addWidget(font);
    layout->addWidget(week);
    layout->addWidget(m_ime);
    layout->addStretch();

    // The connections below use clicked, which setChecked does not emit, so filling the page
    // records no change. This one also refreshes the enabling, because the font controls depend on
    // the check box.
    connect(m_standard, &QCheckBox::clicked, this, [this] {
        Changed(OptionChange::Font);
        StoreToCopy();
        UpdateButtons();
    });
    // The era check box shares the change bit of the weekday style. The list type is spelled out
    // because the buttons are of different classes.
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{m_english, m_japanese, m_era})
        connect(button, &QAbstractButton::clicked, this, [this] {
            Changed(OptionChange::WeekJapan);
            StoreToCopy();
        });
    connect(m_ime, &QCheckBox::clicked, this, [this] {
        Changed(OptionChange::ControlIme);
        StoreToCopy();
    });
    connect(m_btnFont, &QPushButton::clicked, this, &COptTextIO::OnChooseFont);
}

void COptTextIO::OnInitDialog() {
    COptionData& data = Data();
    // Works on the copy itself and must run before the controls and ShowFont read it. No change
    // bit is added for it.
    SetFontDefaults(data);
    m_standard->setChecked(data.m_bIsUseDefault != 0);
    (data.m_bIsWeekJapan ? m_japanese : m_english)->setChecked(true);
    m_ime->setChecked(data.m_bIsControllIME != 0);
    m_era->setChecked(data.m_bIsShowEra != 0);
    ShowFont();
    // Reads the state of m_standard, so it follows the filling of the controls.
    UpdateButtons();
}

void COptTextIO::ShowFont() {
    m_name->setText(FromUtf8(Data().m_strUseFontName));
    m_size->setText(FromUtf8(FontSizeText(Data().m_nUseFontSize)));
}

// With the standard font in use the name and size are greyed but keep their values, so they are
// back when the box is cleared.
void COptTextIO::UpdateButtons() {
    const bool own = !m_standard->isChecked();
    m_btnFont->setEnabled(own);
    m_name->setEnabled(own);
    m_size->setEnabled(own);
}

// Writes the four switches together, whichever was clicked. The font name and size are left out,
// as OnChooseFont stores them.
void COptTextIO::StoreToCopy() {
    COptionData& data = Data();
    data.m_bIsUseDefault = m_standard->isChecked() ? 1 : 0;
    data.m_bIsWeekJapan = m_japanese->isChecked() ? 1 : 0;
    data.m_bIsControllIME = m_ime->isChecked() ? 1 : 0;
    data.m_bIsShowEra = m_era->isChecked() ? 1 : 0;
}

// Only the face and the size are taken from the dialog.
void COptTextIO::OnChooseFont() {
    QFont initial(FromUtf8(Data().m_strUseFontName));
    // The setting counts tenths of a point: 105 opens the dialog at 10.5.
    initial.setPointSizeF(Data().m_nUseFontSize / 10.0);
    const std::optional<QFont> chosen = Chooser()(initial, this);
    if (!chosen)
        return;
    // Back to tenths with rounding, not truncation: a size that comes back as 10.4999 gives 105,
    // where a plain cast would give 104.
    const int tenths = static_cast<int>(std::lround(chosen->pointSizeF() * 10));
    // When the font is not taken, the display and the change set stay as they are.
    if (!TakeChosenFont(Data(), chosen->family().toStdString(), tenths))
        return;
    ShowFont();
    Changed(OptionChange::Font);
}

} // namespace koyo
