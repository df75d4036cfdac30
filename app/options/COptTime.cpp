/*
 * Edits three time-stamp formats through m_fields, which stands between the widgets and the
 * sheet's working copy. An edit is read from the widgets into m_fields, applied to Data(), and
 * shown again by ShowFields. OnInitDialog has to load m_fields before the handlers can work on
 * them.
 */
#include "app/options/COptTime.h"

#include "framework/FieldTransfer.h"
#include "options/COptionData.h"
#include "options/OptionChange.h"
#include "qtframework/DialogParts.h"
#include "qtframework/QtText.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace koyo {
namespace {

// Counted in CP932 bytes, not characters: 20 kanji and 10 ASCII letters make 50.
constexpr std::size_t kMaxFormatBytes = 64;
constexpr const char* kGroups[3] = {"形式１（Alt+1 キー）", "形式２（Alt+2 キー）",
                                    "形式３（Alt+3 キー）"};
// The position is the button id and the value of StampField::kind.
constexpr const char* kKinds[3] = {"日付のみ", "時刻のみ", "日付と時刻"};

} // namespace

COptTime::COptTime(COptSheet& sheet) : OptPage(sheet, QStringLiteral("日時挿入")) {
    auto* layout = new QVBoxLayout(this);
    AddDescription(layout, QStringLiteral("日記に記入日時を挿入することができます。\n"
                                          "日付や時刻の形式を選びます。キーの Alt+1 から Alt+3 を使います。"));
    // key counts from 0 as in m_formats, while the object names count from 1: key 0 has "format1",
    // "sample1" and "kind1_0" to "kind1_2".
    for (int key = 0; key < 3; ++key) {
        Format& format = m_formats[static_cast<std::size_t>(key)];
        auto* group = new QGroupBox(QString::fromUtf8(kGroups[key]));
        auto* radios = new QHBoxLayout;
        format.kinds = new QButtonGroup(this);
        for (int kind = 0; kind < 3; ++kind) {
            auto* radio = new QRadioButton(QString::fromUtf8(kKinds[kind]));
            radio->setObjectName(QStringLiteral("kind%1_%2").arg(key + 1).arg(kind));
            format.kinds->addButton(radio, kind);
            radios->addWidget(radio);
        }
        radios->addStretch();
        format.format = MakeNamedEdit(qPrintable(QStringLiteral("format%1").arg(key + 1)), 0);
        format.sample = MakeNamedEdit(qPrintable(QStringLiteral("sample%1").arg(key + 1)), 0);
        format.sample->setReadOnly(true);
        auto* formatRow = new QHBoxLayout;
        formatRow->addWidget(new QLabel(QStringLiteral("文字修飾：")));
        formatRow->addWidget(format.format);
        formatRow->addWidget(new QLabel(QStringLiteral("サンプル：")));
        formatRow->addWidget(format.sample);
        auto* groupLayout = new QVBoxLayout(group);
        groupLayout->addLayout(radios);
        groupLayout->addLayout(formatRow);
        layout->addWidget(group);

        // idClicked and textEdited report the user's actions alone. With textChanged, the
        // setText() in ShowFields would come back as a new edit.
        connect(format.kinds, &QButtonGroup::idClicked, this, [this] { OnKindClicked(); });
        connect(format.format, &QLineEdit::textEdited, this, [this, key] { OnFormatChanged(key); });
    }
    layout->addStretch();
}

void COptTime::OnInitDialog() {
    m_fields = ReadStampFields(Data());
    ShowFields();
}

void COptTime::ShowFields() {
    for (std::size_t key = 0; key < 3; ++key) {
        const Format& format = m_formats[key];
        const StampField& field = m_fields[key];
        // No radio is chosen for a key without a record.
        format.kinds->setExclusive(false);
        // An exclusive group refuses to uncheck its chosen button, so this loop could not clear a
        // row while exclusivity is on. A kind that equals no id, such as -1, leaves all three off.
        for (QAbstractButton* radio : format.kinds->buttons())
            radio->setChecked(format.kinds->id(radio) == field.kind);
        format.kinds->setExclusive(true);
        // setText() moves the cursor to the end, so an equal text is left alone; otherwise typing
        // in the middle of a format would jump after each character.
        if (format.format->text() != ToQString(field.format))
            format.format->setText(ToQString(field.format));
        format.sample->setText(ToQString(field.sample));
    }
}

void COptTime::OnKindClicked() {
    // Reads all three keys, whichever was clicked. A key with no radio chosen gives -1, which
    // ShowFields again shows as none.
    for (std::size_t key = 0; key < 3; ++key)
        m_fields[key].kind = m_formats[key].kinds->checkedId();
    ApplyStampKinds(Data(), m_fields);
    ShowFields();
    Changed(OptionChange::TimeStamps);
}

void COptTime::OnFormatChanged(int key) {
    StampField& field = m_fields[static_cast<std::size_t>(key)];
    const std::string typed = ToCp932(m_formats[static_cast<std::size_t>(key)].format->text());
    // Tested before field.format is assigned: m_fields still holds the last accepted text for
    // ShowFields to restore, and the page is not marked as changed.
    if (!CheckMaxChars(typed, kMaxFormatBytes)) {
        ShowFields(); // back to the format that fits
        return;
    }
    field.format = typed;
    ApplyStampFormat(Data(), m_fields, key);
    ShowFields();
    Changed(OptionChange::TimeStamps);
}

} // namespace koyo
