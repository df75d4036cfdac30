/*
 * Moves the ticker settings between the page's controls and the sheet's working copy. OnInitDialog
 * fills the controls once; after that a user action on one of them runs OnChanged, which takes
 * over the whole page and not just the control touched. Both end in UpdateEnabling, which reads
 * the widgets and not the data, so the widgets must be set first.
 */
#include "app/options/COptTicker.h"

#include "features/OptionPageRules.h"
#include "options/COptionData.h"
#include "options/OptionChange.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace koyo {

COptTicker::COptTicker(COptSheet& sheet)
    : OptPage(sheet, QStringLiteral("電光掲示")),
      m_user(new QCheckBox(QStringLiteral("電光掲示に 記念日の内容を表示する(&K)"))),
      m_public(new QCheckBox(QStringLiteral("電光掲示に 今日はどんな日事典の内容を表示する(&H)"))),
      m_birth(new QCheckBox(QStringLiteral("電光掲示に 誕生日が近づいた人を表示する(&B)"))),
      m_days(new QComboBox), m_type(new QButtonGroup(this)) {
    m_user->setObjectName(QStringLiteral("user"));
    m_public->setObjectName(QStringLiteral("public"));
    m_birth->setObjectName(QStringLiteral("birth"));
    m_days->setObjectName(QStringLiteral("days"));
    for (int day = 1; day <= 14; ++day)
        m_days->addItem(QStringLiteral("%1 日").arg(day));

    auto* target = new QGroupBox(QStringLiteral("表示対象日"));
    auto* targetLayout = new QHBoxLayout(target);
    const char* types[3] = {"表示しない(&N)", "きょうの内容(&T)", "あしたの内容(&M)"};
    // The button id is the stored m_nType, so the order of the texts is part of the settings'
    // meaning.
    for (int type = 0; type < 3; ++type) {
        auto* radio = new QRadioButton(QString::fromUtf8(types[type]));
        radio->setObjectName(QStringLiteral("type%1").arg(type));
        m_type->addButton(radio, type);
        targetLayout->addWidget(radio);
    }
    auto* period = new QHBoxLayout;
    period->addSpacing(24);
    period->addWidget(new QLabel(QStringLiteral("期間：")));
    period->addWidget(m_days);
    period->addWidget(new QLabel(QStringLiteral("以内に近づいた人を表示")));
    period->addStretch();

    auto* layout = new QVBoxLayout(this);
    AddDescription(layout, QStringLiteral("画面下のステータスバーに記念日などを電光掲示します。\n"
                                          "何を表示するかを指定することができます。"));
    layout->addWidget(target);
    layout->addWidget(m_user);
    layout->addWidget(m_public);
    layout->addWidget(m_birth);
    layout->addLayout(period);
    layout->addStretch();

    // These signals come from user actions, not from setChecked() or setCurrentIndex(). With
    // toggled, filling the page would run OnChanged and store half-filled controls.
    for (QCheckBox* check : {m_user, m_public, m_birth})
        connect(check, &QCheckBox::clicked, this, &COptTicker::OnChanged);
    connect(m_type, &QButtonGroup::idClicked, this, &COptTicker::OnChanged);
    connect(m_days, &QComboBox::activated, this, &COptTicker::OnChanged);
}

void COptTicker::OnInitDialog() {
    const COptionData& data = Data();
    // button() gives null for a stored type outside 0..2, and the radios then stay as they are.
    if (QAbstractButton* radio = m_type->button(data.m_nType))
        radio->setChecked(true);
    m_user->setChecked(data.m_bIsUser != 0);
    m_public->setChecked(data.m_bIsPublic != 0);
    m_birth->setChecked(data.m_bIsBirth != 0);
    m_days->setCurrentIndex(data.m_nBirthDays - 1); // -1 (none) when out of 1..14
    UpdateEnabling();
}

void COptTicker::OnChanged() {
    Changed(OptionChange::Ticker);
    COptionData& data = Data();
    // checkedId() is -1 while no radio is chosen; the stored type is kept then.
    data.m_nType = m_type->checkedId() < 0 ? data.m_nType : m_type->checkedId();
    data.m_bIsUser = m_user->isChecked() ? 1 : 0;
    data.m_bIsPublic = m_public->isChecked() ? 1 : 0;
    data.m_bIsBirth = m_birth->isChecked() ? 1 : 0;
    if (m_days->currentIndex() >= 0)
        data.m_nBirthDays = m_days->currentIndex() + 1;
    UpdateEnabling();
}

void COptTicker::UpdateEnabling() {
    const TickerEnabling enabled = TickerControlsEnabled(m_type->checkedId(), m_birth->isChecked());
    for (QCheckBox* check : {m_user, m_public, m_birth})
        check->setEnabled(enabled.checks);
    m_days->setEnabled(enabled.days);
}

} // namespace koyo
