/*
 * Lets the user edit the backup settings and keeps the sheet's working copy in step with the
 * controls. OnInitDialog fills the controls from Data(); after that each user edit goes through
 * OnChanged, which marks the backup group as changed, writes the values back and refreshes what is
 * enabled. A folder picked by browsing ends in the same OnChanged. The folder dialog sits behind a
 * replaceable function that all instances of the page share.
 */
#include "app/options/COptBackup.h"

#include "features/OptionPageRules.h"
#include "options/COptionData.h"
#include "options/OptionChange.h"
#include "qtframework/DialogParts.h"
#include "qtframework/QtText.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace koyo {
namespace {

// Removable media mount under /media, so the dialog starts there when no
// folder was chosen yet.
QString AskFolder(const QString& start, QWidget* parent) {
    // A start folder that is already set is passed on as it is, without a test that it exists; the
    // home directory is the last resort.
    const QString from = !start.isEmpty() ? start
                         : QDir(QStringLiteral("/media")).exists() ? QStringLiteral("/media")
                                                                    : QDir::homePath();
    return QFileDialog::getExistingDirectory(parent, QStringLiteral("コピー先フォルダ"), from);
}

// The one chooser for the whole process, created on first use with the real dialog. Returning a
// reference lets SetFolderChooser assign to it and OnBrowse call it.
COptBackup::FolderChooser& Chooser() {
    static COptBackup::FolderChooser chooser = AskFolder;
    return chooser;
}

} // namespace

void COptBackup::SetFolderChooser(FolderChooser chooser) {
    Chooser() = chooser ? std::move(chooser) : FolderChooser(AskFolder);
}

COptBackup::COptBackup(COptSheet& sheet)
    : OptPage(sheet, QStringLiteral("ﾊﾞｯｸｱｯﾌﾟ")),
      m_saveOld(new QCheckBox(QStringLiteral("上書き保存の時に、変更前の日記ファイルを残す(&O)"))),
      m_backUp(new QCheckBox(QStringLiteral("定期的に、指定ドライブにバックアップコピーする(&B)"))),
      m_type(new QButtonGroup(this)), m_week(new QComboBox), m_span(new QComboBox),
      m_folder(MakeNamedEdit("folder", 0)), m_btnBrowse(new QPushButton(QStringLiteral("参照..."))) {
    m_saveOld->setObjectName(QStringLiteral("saveOld"));
    m_backUp->setObjectName(QStringLiteral("backUp"));
    m_week->setObjectName(QStringLiteral("week"));
    m_span->setObjectName(QStringLiteral("span"));
    m_btnBrowse->setObjectName(QStringLiteral("browse"));
    for (const char* day : {"日曜日", "月曜日", "火曜日", "水曜日", "木曜日", "金曜日", "土曜日"})
        m_week->addItem(QString::fromUtf8(day));
    // The entry's index is its number of days minus one: "1 日" is index 0 and "30 日" is index 29.
    // OnInitDialog and OnChanged convert with the same offset, so the list must start at 1 and
    // have no gaps.
    for (int days = 1; days <= 30; ++days)
        m_span->addItem(QStringLiteral("%1 日").arg(days));

    auto* weekly = new QRadioButton(QStringLiteral("曜日指定（毎週１回）"));
    auto* interval = new QRadioButton(QStringLiteral("間隔指定（指定日数ごと）"));
    weekly->setObjectName(QStringLiteral("weekly"));
    interval->setObjectName(QStringLiteral("interval"));
    // The button ids are the values stored in m_nBackUpType, 0 for weekly and 1 for interval, so
    // changing them would change the meaning of saved settings.
    m_type->addButton(weekly, 0);
    m_type->addButton(interval, 1);

    auto* group = new QGroupBox(QStringLiteral("バックアップの設定"));
    auto* grid = new QGridLayout(group);
    grid->addWidget(weekly, 0, 0);
    grid->addWidget(m_week, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("ごと")), 0, 2);
    grid->addWidget(interval, 1, 0);
    grid->addWidget(m_span, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("おき")), 1, 2);
    grid->setColumnStretch(3, 1);
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel(QStringLiteral("コピー先フォルダ：")));
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(m_btnBrowse);
    grid->addLayout(folderRow, 2, 0, 1, 4);

    auto* note = new QLabel(QStringLiteral(
        "ちょうど指定日に日記を上書き保存しないと、バックアップされません。日記は毎日つけましょうね。"
        "コピー先としては、別のハードディスクやＭＯ等があれば、そのドライブがお勧めです。"));
    note->setWordWrap(true);

    auto* layout = new QVBoxLayout(this);
    AddDescription(layout, QStringLiteral("大切な日記ファイルを守るための設定をします。\n"
                                          "保存時に定期的にバックアップを取ることができます。"));
    layout->addWidget(m_saveOld);
    layout->addWidget(m_backUp);
    layout->addWidget(group);
    layout->addWidget(note);
    layout->addStretch();

    // These signals come from user actions only, not from setChecked, setCurrentIndex or setText.
    // Filling the page in OnInitDialog therefore does not mark the settings as changed.
    for (QCheckBox* check : {m_saveOld, m_backUp})
        connect(check, &QCheckBox::clicked, this, &COptBackup::OnChanged);
    connect(m_type, &QButtonGroup::idClicked, this, &COptBackup::OnChanged);
    for (QComboBox* list : {m_week, m_span})
        connect(list, &QComboBox::activated, this, &COptBackup::OnChanged);
    connect(m_folder, &QLineEdit::textEdited, this, &COptBackup::OnChanged);
    connect(m_btnBrowse, &QPushButton::clicked, this, &COptBackup::OnBrowse);
}

void COptBackup::OnInitDialog() {
    const COptionData& data = Data();
    m_saveOld->setChecked(data.m_bIsSaveOld != 0);
    m_backUp->setChecked(data.m_bIsBackUp != 0);
    // A stored type other than 0 or 1 has no button, and the group then stays without a choice.
    if (QAbstractButton* radio = m_type->button(data.m_nBackUpType))
        radio->setChecked(true);
    m_week->setCurrentIndex(data.m_nBackUpWeek);     // -1 (none) when out of 0..6
    m_span->setCurrentIndex(data.m_nBackUpSpan - 1); // -1 (none) when out of 1..30
    m_folder->setText(FromUtf8(data.m_strBackUpDir));
    // Reads the controls, not the data, so it has to come after they are filled.
    UpdateEnabling();
}

void COptBackup::OnChanged() {
    Changed(OptionChange::Backup);
    COptionData& data = Data();
    data.m_bIsSaveOld = m_saveOld->isChecked() ? 1 : 0;
    data.m_bIsBackUp = m_backUp->isChecked() ? 1 : 0;
    // A control without a choice reports -1, and the stored value is then kept. A stored span of
    // 45, for example, selects nothing in the list and stays 45 until the user picks an entry;
    // picking index 2 stores 3 days.
    if (m_type->checkedId() >= 0)
        data.m_nBackUpType = m_type->checkedId();
    if (m_week->currentIndex() >= 0)
        data.m_nBackUpWeek = m_week->currentIndex();
    if (m_span->currentIndex() >= 0)
        data.m_nBackUpSpan = m_span->currentIndex() + 1;
    // Only the stored path is trimmed, the field keeps what was typed. A folder made of spaces
    // alone is stored as empty.
    data.m_strBackUpDir = m_folder->text().trimmed().toStdString();
    UpdateEnabling();
}

void COptBackup::OnBrowse() {
    const QString folder = Chooser()(m_folder->text(), this);
    if (folder.isEmpty())
        return;
    m_folder->setText(QDir::toNativeSeparators(folder));
    // setText does not emit textEdited, so the new folder would not reach the working copy without
    // this call.
    OnChanged();
}

void COptBackup::UpdateEnabling() {
    // checkedId is -1 when no radio button is chosen, and that is passed on as it is. The check
    // box m_saveOld is independent of the schedule and is never disabled here.
    const BackupEnabling enabled = BackupControlsEnabled(m_backUp->isChecked(), m_type->checkedId());
    for (QAbstractButton* radio : m_type->buttons())
        radio->setEnabled(enabled.schedule);
    m_folder->setEnabled(enabled.schedule);
    m_btnBrowse->setEnabled(enabled.schedule);
    m_week->setEnabled(enabled.weekday);
    m_span->setEnabled(enabled.interval);
}

void COptBackup::FocusFolder() {
    m_folder->setFocus(Qt::OtherFocusReason);
    // Focus given for this reason does not select the text by itself, as moving in with Tab would.
    m_folder->selectAll();
}

} // namespace koyo
