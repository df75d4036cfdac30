#include "app/CTodayView.h"

#include "app/CChoiceListDlg.h"
#include "app/EntryEdit.h"
#include "app/CHoverButton.h"
#include "app/CIconPickerDlg.h"
#include "app/SharedResources.h"
#include "document/CKoyoDoc.h"
#include "features/AgeLine.h"
#include "features/ChoiceList.h"
#include "features/DayViewLayout.h"
#include "document/DiaryCommands.h"
#include "framework/Messages.h"
#include "qtframework/KeptLayoutLabel.h"
#include "qtframework/QtGeometry.h"
#include "qtframework/QtText.h"
#include "options/COptionData.h"
#include "options/OptionChange.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <array>

namespace koyo {
namespace {

// The strip's controls, as left, top, right, bottom in the pane.
constexpr QRect Ltrb(int left, int top, int right, int bottom) {
    return QRect(left, top, right - left, bottom - top);
}

constexpr QRect kOptionsRect = Ltrb(40, 2, 136, 26);
constexpr QRect kMonthRect = Ltrb(190, 6, 236, 42);
constexpr QRect kDayRect = Ltrb(270, 6, 316, 42);
constexpr QRect kMonthUnitRect = Ltrb(240, 24, 260, 45);
constexpr QRect kDayUnitRect = Ltrb(320, 24, 340, 45);
constexpr QRect kAgeNameRect = Ltrb(340, 8, 430, 28);
constexpr QRect kAgeRect = Ltrb(340, 28, 430, 48);
constexpr QRect kNextPersonRect = Ltrb(436, 4, 460, 24);
constexpr QRect kAgeModeRect = Ltrb(436, 25, 460, 45);

// The strip above the inherited controls.
constexpr int kStripHeight = 28;

// The options sheet's pages that the strip's commands open; the pages of
// the lists are the choice list's kinds.
constexpr int kGeneralPage = 0;
constexpr int kBirthdayPage = choice::kBirthdays;
constexpr int kWordPage = choice::kSentences;
constexpr int kStampPage = choice::kTimeStamps;

const QColor kWhite(255, 255, 255);

// The strip's texts: the date's digits keep their layouts from day to day.
QLabel* MakeStripLabel(QWidget* parent, const QString& text, Qt::Alignment alignment,
                       const QRect& rect) {
    auto* label = new KeptLayoutLabel(text, parent);
    label->setAlignment(alignment | Qt::AlignTop);
    label->setGeometry(rect);
    return label;
}

void SetColours(QLabel* label, const QColor& text, const QColor* background = nullptr) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, text);
    if (background) {
        palette.setColor(QPalette::Window, *background);
        label->setAutoFillBackground(true);
    }
    label->setPalette(palette);
}

int DefaultPickerRunner(CIconPickerDlg& picker) { return picker.exec(); }

// The stamp keys and the sentence keys form one run of ids.
static_assert(cmd::StampKey3 + 1 == cmd::WordKeyA);
bool IsInsertKey(unsigned id) { return id >= cmd::StampKey1 && id <= cmd::WordKeyZ; }

bool IsStripCommand(unsigned id) {
    return id == cmd::Options || id == cmd::AddPerson || id == cmd::WordSettings ||
           id == cmd::StampSettings || id == cmd::NextPerson || id == cmd::AgeForm;
}

} // namespace

CTodayView::CTodayView(const PaneContext& context, OpenOptionsFn openOptions, QWidget* parent)
    : CDayView(context, 0, kStripHeight, parent), m_openOptions(std::move(openOptions)),
      m_runPicker(DefaultPickerRunner), m_runChoice([this](int kind) {
          return CChoiceListDlg::Choose(this, m_options, kind);
      }) {
    CreateStripControls();
    ShowAgeLine(IsAgeLineWanted());
    // A click on a mark picks it, so the marks show the pointing hand.
    m_stWeather->setCursor(m_resources.m_handCursor);
    m_stFeeling->setCursor(m_resources.m_handCursor);
    // The pane passes the focus on to the edit; when the edit loses it, the
    // buttons drop their hover look (a dialog opened from one of them would
    // otherwise leave it raised).
    m_edit->installEventFilter(this);
}

CTodayView::~CTodayView() = default;

void CTodayView::CreateStripControls() {
    m_btnOptions = MakeButton(cmd::Options, QStringLiteral("product-name-shadow"),
                              QStringLiteral("product-name"), kOptionsRect);

    const QColor teal = m_resources.m_brTeal.color();
    const QColor text = m_resources.m_brText.color();
    m_stMonth = MakeStripLabel(this, QStringLiteral("10"), Qt::AlignHCenter, kMonthRect);
    m_stDay = MakeStripLabel(this, QStringLiteral("10"), Qt::AlignHCenter, kDayRect);
    for (QLabel* label : {m_stMonth, m_stDay}) {
        label->setFont(m_resources.m_fontDate);
        SetColours(label, kWhite, &teal);
    }
    // The units keep the label's default font.
    m_stMonthUnit = MakeStripLabel(this, QStringLiteral("月"), Qt::AlignHCenter, kMonthUnitRect);
    m_stDayUnit = MakeStripLabel(this, QStringLiteral("日"), Qt::AlignHCenter, kDayUnitRect);
    SetColours(m_stMonthUnit, text);
    SetColours(m_stDayUnit, text);

    // The age texts start empty: until a person is chosen nothing may read
    // like somebody's age.
    m_stAgeName = MakeStripLabel(this, {}, Qt::AlignRight, kAgeNameRect);
    m_stAge = MakeStripLabel(this, {}, Qt::AlignRight, kAgeRect);
    const QColor face = m_resources.m_brFace.color();
    const std::optional<Rgb> ink = AgeLineInk(ToRgb(face));
    for (QLabel* label : {m_stAgeName, m_stAge}) {
        label->setFont(m_resources.m_fontSmall);
        SetColours(label, ink ? ToQColor(*ink) : text);
    }

    m_btnNextPerson = MakeButton(cmd::NextPerson, QStringLiteral("fir-three"),
                                 QStringLiteral("fir-three-pressed"), kNextPersonRect);
    m_btnAgeMode = MakeButton(cmd::AgeForm, QStringLiteral("fir-two"),
                              QStringLiteral("fir-two-pressed"), kAgeModeRect);
}

CHoverButton* CTodayView::MakeButton(unsigned id, const QString& normal, const QString& pressed,
                                     const QRect& rect) {
    auto* button = new CHoverButton(m_resources.m_handCursor, this);
    button->LoadMappedBitmaps(SharedResources::ImagePath(normal),
                              SharedResources::ImagePath(pressed));
    button->setGeometry(rect);
    connect(button, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
    return button;
}

// --- update --------------------------------------------------------------------

void CTodayView::OnUpdate(unsigned hint) {
    if (m_pDoc && m_pDoc->Date().year != 0) {
        m_stMonth->setText(QString::number(m_pDoc->Date().month));
        m_stDay->setText(QString::number(m_pDoc->Date().day));
    }
    UpdateAgeLine(hint);
    CDayView::OnUpdate(hint);
}

bool CTodayView::IsAgeLineWanted() const {
    return m_options.m_bIsShow != 0 && !m_options.m_births.empty();
}

void CTodayView::ShowAgeLine(bool show) {
    const std::array<QWidget*, 4> line = {m_stAgeName, m_stAge, m_btnNextPerson, m_btnAgeMode};
    for (QWidget* control : line)
        control->setVisible(show);
}

void CTodayView::UpdateAgeLine(unsigned hint) {
    if (hint & (OptionChange::Age | OptionChange::Birthdays))
        ShowAgeLine(IsAgeLineWanted());
    const int index = m_options.m_nBirthIdx;
    if (m_options.m_bIsShow == 0 || index < 0 ||
        index >= static_cast<int>(m_options.m_births.size()))
        return;
    const CBirthRec& person = *m_options.m_births[static_cast<std::size_t>(index)];
    m_stAgeName->setText(ToQString(AgeNameText(person.name)));
    // Without a diary there is no shown date, and AgeText gives the empty
    // text as for a date that does not exist.
    const DiaryDate shown =
        m_pDoc ? m_pDoc->Date() : DiaryDate{};
    const DiaryDate birth{person.year, person.month, person.day};
    m_stAge->setText(ToQString(AgeText(birth, shown, m_options.m_nBirthType)));
}

// --- drawing -------------------------------------------------------------------

void CTodayView::OnDraw(QPainter& painter, const QRegion& dirty) {
    FrameControl(painter, dirty, BevelStyle::Sunken, m_stMonth, 2);
    FrameControl(painter, dirty, BevelStyle::Sunken, m_stDay, 2);
    CDayView::OnDraw(painter, dirty);
}

// --- marks and focus -------------------------------------------------------------

bool CTodayView::CanWrite() const {
    const CDiaryEntry* rec = Record();
    return m_pDoc && m_pDoc->HasDiary() && rec && rec->writable;
}

void CTodayView::mousePressEvent(QMouseEvent* event) {
    // The mark labels take no clicks themselves; theirs arrive here.
    if (event->button() == Qt::LeftButton) {
        const QPoint pos = event->position().toPoint();
        if (m_stWeather->geometry().contains(pos))
            PickMark(MarkKind::Weather);
        else if (m_stFeeling->geometry().contains(pos))
            PickMark(MarkKind::Feeling);
    }
    CDayView::mousePressEvent(event);
}

void CTodayView::PickMark(MarkKind kind) {
    if (!CanWrite()) {
        Beep();
        return;
    }
    QLabel* mark = kind == MarkKind::Weather ? m_stWeather : m_stFeeling;
    CIconPickerDlg picker(m_resources, kind, this);
    picker.SetPosition(CIconPickerDlg::PositionBeside(*mark));
    // Only a chosen icon changes the mark; a click beside the icons or the
    // cancel button leaves the day as it is. The popup's event loop may
    // have let another diary in.
    const std::optional<int> picked = PickedMark(m_runPicker(picker));
    if (!picked || !CanWrite())
        return;
    const auto n = static_cast<std::uint8_t>(*picked);
    if (kind == MarkKind::Weather)
        m_pDoc->SetWeather(n);
    else
        m_pDoc->SetFeeling(n);
    // The record holds what the diary stored, also when storing failed.
    const CDiaryEntry& rec = *Record();
    ShowMark(kind, rec.Mark(kind));
}

bool CTodayView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit && event->type() == QEvent::FocusOut && isVisible()) {
        m_btnOptions->ResetHover();
        m_btnNextPerson->ResetHover();
        m_btnAgeMode->ResetHover();
    }
    return CDayView::eventFilter(watched, event);
}

// --- inserting -------------------------------------------------------------------

// The edit stays its window's focus widget while a popup of the pane is open
// and until the window is active again, which the window system may report
// only after the popup has returned.
bool CTodayView::IsEditFocused() const { return m_edit->window()->focusWidget() == m_edit; }

bool CTodayView::CanInsert() const { return IsEditFocused() && CanWrite(); }

bool CTodayView::InsertText(const std::string& cp932) {
    if (!CanInsert())
        return false;
    return m_edit->ReplaceSelection(ToQString(cp932)); // beeps when it would not fit
}

// A stamp always replaces the selection: an empty format deletes it.
bool CTodayView::InsertStamp(const CTimeRec& record) { return InsertText(record.GetStampText()); }

// An empty sentence inserts nothing and leaves the selection.
bool CTodayView::InsertWord(const CWordRec& record) {
    if (record.text.empty()) {
        if (CanInsert())
            Beep();
        return false;
    }
    return InsertText(record.text);
}

void CTodayView::OnStampKey(unsigned id) {
    if (!CanInsert())
        return;
    const CTimeRec* record = m_options.FindTimeStamp(static_cast<std::int32_t>(id - cmd::StampKey1));
    if (record)
        InsertStamp(*record);
    else
        Beep();
}

void CTodayView::OnWordKey(unsigned id) {
    if (!CanInsert())
        return;
    const CWordRec* record = m_options.FindWord(static_cast<std::int32_t>(id - cmd::WordKeyA));
    if (record)
        InsertWord(*record);
    else
        Beep();
}

// --- the choice list ----------------------------------------------------------------

int CTodayView::Choose(int kind, std::size_t records) {
    const int result = m_runChoice(kind);
    if (result == choice::kEdit) {
        m_openOptions(kind);
        return -1;
    }
    // The options may have changed while the list was open.
    if (!choice::IsChosen(result) || static_cast<std::size_t>(choice::ChosenIndex(result)) >= records)
        return -1;
    return choice::ChosenIndex(result);
}

void CTodayView::OnInsertStamp() {
    const int index = Choose(choice::kTimeStamps, m_options.m_times.size());
    if (index >= 0)
        InsertStamp(*m_options.m_times[static_cast<std::size_t>(index)]);
}

void CTodayView::OnInsertWord() {
    const int index = Choose(choice::kSentences, m_options.m_words.size());
    if (index >= 0)
        InsertWord(*m_options.m_words[static_cast<std::size_t>(index)]);
}

void CTodayView::OnChoosePerson() {
    const int index = Choose(choice::kBirthdays, m_options.m_births.size());
    if (index < 0)
        return;
    m_options.ChooseAgePerson(index);
    OnAgeSettingsChanged();
}

// --- the age line's buttons --------------------------------------------------------

void CTodayView::OnNextPerson() {
    m_options.NextAgePerson();
    OnAgeSettingsChanged();
}

void CTodayView::OnAgeMode() {
    m_options.ToggleAgeForm();
    OnAgeSettingsChanged();
}

// The option data has saved the change; the age line shows it.
void CTodayView::OnAgeSettingsChanged() { UpdateAgeLine(0); }

// --- commands --------------------------------------------------------------------

bool CTodayView::OnCommand(unsigned id) {
    if (id >= cmd::StampKey1 && id <= cmd::StampKey3) {
        OnStampKey(id);
        return true;
    }
    if (id >= cmd::WordKeyA && id <= cmd::WordKeyZ) {
        OnWordKey(id);
        return true;
    }
    switch (id) {
    case cmd::Options:
        m_openOptions(kGeneralPage);
        return true;
    case cmd::AddPerson:
        m_openOptions(kBirthdayPage);
        return true;
    case cmd::WordSettings:
        m_openOptions(kWordPage);
        return true;
    case cmd::StampSettings:
        m_openOptions(kStampPage);
        return true;
    case cmd::NextPerson:
        OnNextPerson();
        return true;
    case cmd::AgeForm:
        OnAgeMode();
        return true;
    case cmd::InsertStamp:
        OnInsertStamp();
        return true;
    case cmd::InsertWord:
        OnInsertWord();
        return true;
    case cmd::ChoosePerson:
        OnChoosePerson();
        return true;
    default:
        return CDayView::OnCommand(id);
    }
}

bool CTodayView::OnUpdateCommand(unsigned id, CommandState& state) {
    switch (id) {
    case cmd::InsertStamp:
        state.enabled = CanWrite() && !m_options.m_times.empty();
        return true;
    case cmd::InsertWord:
        state.enabled = CanWrite() && !m_options.m_words.empty();
        return true;
    case cmd::ChoosePerson:
        state.enabled = IsAgeLineWanted();
        return true;
    default:
        // The strip's commands and the insert keys are always enabled; the
        // keys decide when they insert.
        if (IsStripCommand(id) || IsInsertKey(id)) {
            state.enabled = true;
            return true;
        }
        return CDayView::OnUpdateCommand(id, state);
    }
}

} // namespace koyo
