/*
 * Shows one year's diary entry and keeps it in step with the document. OnUpdate fetches the record
 * for m_nIndex, decides whether the edit takes typing, and has ShowRecord fill the labels, colours
 * and marks. In the other direction only a signal travels: typing reaches OnEntryChange, which
 * marks the document as modified. The editing commands pass through IsEditCommandEnabled both when
 * their state is asked for and when they run, so the two agree.
 */
#include "app/CDayView.h"

#include "app/EntryEdit.h"
#include "app/SharedResources.h"
#include "qtframework/AcceleratorFilter.h"
#include "qtframework/KeptLayoutLabel.h"
#include "calendar/Calendar.h"
#include "calendar/JapaneseEra.h"
#include "document/CKoyoDoc.h"
#include "features/DayViewLayout.h"
#include "document/DiaryCommands.h"
#include "qtframework/QtGeometry.h"
#include "qtframework/QtText.h"
#include "options/COptionData.h"
#include "options/OptionChange.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QPainter>

namespace koyo {
namespace {

// The pane's texts change with the date; their labels keep the layouts of
// the texts they showed (weekdays, years, holiday names).
QLabel* MakeLabel(QWidget* parent, const QString& text, const QFont& font, const PixelRect& r) {
    auto* label = new KeptLayoutLabel(text, parent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(false);
    label->setFont(font);
    label->setGeometry(ToQRect(r));
    return label;
}

QLabel* MakeMarkLabel(QWidget* parent, const PixelRect& r) {
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(ToQRect(r));
    return label;
}

void SetTextColour(QLabel* label, const QColor& colour) {
    // A new palette makes the label resolve its font and repaint, so it is
    // set only when the colour changes.
    if (label->palette().color(QPalette::WindowText) == colour)
        return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// IsEditCommandEnabled and OnCommand treat whatever is not copy, cut or paste as undo and rely on
// this filter for it. A command added here needs its own case in both.
bool IsEditCommand(unsigned id) {
    return id == cmd::EditCopy || id == cmd::EditCut || id == cmd::EditPaste ||
           id == cmd::EditUndo;
}

} // namespace

CDayView::CDayView(const PaneContext& context, int nIndex, int nTop, QWidget* parent)
    : QWidget(parent), m_nIndex(nIndex), m_nTop(nTop), m_resources(context.resources),
      m_options(context.options) {
    // The pane's background is the button face, read at start-up.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, m_resources.m_brFace.color());
    setPalette(palette);
    // A child widget does not fill its background by itself; without this the Window colour set
    // above would not be painted.
    setAutoFillBackground(true);
    CreateControls(context.editFilter);
}

// The sample texts and the layout with a holiday are only a start: ShowRecord replaces texts and
// positions once there is a record to show.
void CDayView::CreateControls(AcceleratorFilter* editFilter) {
    const DayLabelRects labels = PlaceDayLabels(true, m_nTop);
    m_stYear = MakeLabel(this, QStringLiteral("1995"), m_resources.m_fontYear, labels.year);
    m_stWeek = MakeLabel(this, QStringLiteral("MON"), m_resources.m_fontWeekEn, labels.week);
    ApplyWeekFont();
    m_stHoliday = MakeLabel(this, QStringLiteral("勤労感謝の日"), m_resources.m_fontSmall,
                            labels.holiday);
    m_stEra = MakeLabel(this, QString(), m_resources.m_fontSmall, EraLabelRect(m_nIndex == 0, m_nTop));
    m_stEra->setObjectName(QStringLiteral("era"));
    m_stWeather = MakeMarkLabel(this, WeatherMarkRect(m_nTop));
    m_stFeeling = MakeMarkLabel(this, FeelingMarkRect(m_nTop));
    // The marks can be set only after their labels have a geometry, because ShowMark renders at
    // the label's size. m_shownMarks starts at -1, so mark 0 counts as a change and is really
    // drawn.
    ShowMark(MarkKind::Weather, 0);
    ShowMark(MarkKind::Feeling, 0);

    m_edit = new EntryEdit(this);
    m_edit->setObjectName(QStringLiteral("edit101"));
    m_edit->setGeometry(ToQRect(EntryEditRect(m_nTop)));
    // Only pane 0 starts writable, and OnUpdate unlocks no other, so past years stay read-only.
    m_edit->SetWritable(m_nIndex == 0);
    ApplyEntryFont();
    if (editFilter)
        editFilter->Attach(m_edit);
    connect(m_edit, &EntryEdit::EntryChanged, this, &CDayView::OnEntryChange);
    // Focus given to the pane (the next-pane keys, the frame's first show)
    // goes on to the edit.
    setFocusProxy(m_edit);
}

void CDayView::ApplyEntryFont() {
    // The user's font needs both the default switched off and a font present; if either is
    // missing, the application's font is used.
    const bool own = m_options.m_bIsUseDefault == 0 && m_resources.m_fontEntry.has_value();
    m_edit->setFont(own ? *m_resources.m_fontEntry : QApplication::font(m_edit));
}

void CDayView::ApplyWeekFont() {
    m_stWeek->setFont(m_options.m_bIsWeekJapan != 0 ? m_resources.m_fontWeekJa
                                                    : m_resources.m_fontWeekEn);
}

void CDayView::OnInitialUpdate() { OnUpdate(0); }

const CDiaryEntry* CDayView::Record() const {
    return m_pDoc ? m_pDoc->Entry(static_cast<std::size_t>(m_nIndex)) : nullptr;
}

// The hint bits only add font work; the content is reloaded whatever the hint. Fonts come before
// the early return, so a font change also reaches a pane that has no diary yet.
void CDayView::OnUpdate(unsigned hint) {
    if (hint & OptionChange::Font)
        ApplyEntryFont();
    if (hint & OptionChange::WeekJapan)
        ApplyWeekFont();
    if (!m_pDoc || m_pDoc->Date().year == 0)
        return; // no diary yet
    const CDiaryEntry* rec = Record();
    if (!rec) {
        // The record could not be read (the document has reported it): show
        // the date with nothing written rather than another day's entry,
        // and take no typing that could not be stored.
        const DiaryDate date = m_pDoc->Date();
        // The pane's year is counted back from the document's: with 1995 open, pane 2 shows 1993.
        CDiaryEntry blank(static_cast<std::uint16_t>(date.year - m_nIndex), date.month, date.day);
        m_edit->SetWritable(false);
        ShowRecord(blank);
        m_edit->SetWindowText({});
        return;
    }
    if (m_nIndex == 0) {
        // Also lifts a lock left by an earlier day whose record or text could not be read. It has
        // to come before the text is loaded below, where an incomplete text locks the edit again.
        m_edit->SetWritable(rec->writable);
        m_edit->SetLimitText(m_pDoc->MaxTextLength());
    }
    ShowRecord(*rec);
    // A text that could not be read whole is shown but takes no typing:
    // storing the edit would replace the stored text with what was read.
    if (const std::optional<EntryText> shown = m_pDoc->TextOf(rec)) {
        m_edit->SetWindowText(shown->text);
        if (!shown->whole)
            m_edit->SetWritable(false);
    }
}

// Whether the day is a holiday decides where the year, weekday and holiday labels go, so all three
// are placed anew for each record.
void CDayView::ShowRecord(const CDiaryEntry& rec) {
    std::string holidayName;
    const bool holiday = m_options.GetHolidayName(rec.year, rec.month, rec.day, holidayName);
    const DayLabelRects labels = PlaceDayLabels(holiday, m_nTop);
    m_stYear->setGeometry(ToQRect(labels.year));
    m_stWeek->setGeometry(ToQRect(labels.week));
    m_stHoliday->setGeometry(ToQRect(labels.holiday));

    m_stYear->setText(QString::number(rec.year));
    // The language chosen here has to match the font set by ApplyWeekFont; both follow
    // m_bIsWeekJapan.
    m_stWeek->setText(ToQString(m_options.m_bIsWeekJapan != 0 ? GetWeekdayKanjiParen(rec.weekday)
                                                              : GetWeekdayName(rec.weekday)));
    // On an ordinary day the empty text clears the name left from the holiday shown before.
    m_stHoliday->setText(holiday ? ToQString(holidayName) : QString());
    ShowEra(rec);
    ApplyLabelColours(rec);

    ShowMark(MarkKind::Weather, rec.weather);
    ShowMark(MarkKind::Feeling, rec.feeling);
}

// The label is emptied when the option is off, the record's weekday is 0 or no era is found, so no
// era of an earlier date stays behind.
void CDayView::ShowEra(const CDiaryEntry& rec) {
    const std::optional<EraYear> era = m_options.m_bIsShowEra != 0 && rec.weekday != 0
                                           ? JapaneseEraOf(rec.year, rec.month, rec.day)
                                           : std::nullopt;
    m_stEra->setText(era ? ToQString(EraYearText(*era)) : QString());
}

void CDayView::ApplyLabelColours(const CDiaryEntry& rec) {
    const QColor text = m_resources.m_brText.color();
    // The ink is worked out against the pane's background colour; a weekday without an ink of its
    // own gets the normal text colour.
    const std::optional<Rgb> ink = WeekdayInk(rec.weekday, ToRgb(m_resources.m_brFace.color()));
    SetTextColour(m_stWeek, ink ? ToQColor(*ink) : text);
    SetTextColour(m_stYear, text);
    SetTextColour(m_stEra, text);
    SetTextColour(m_stHoliday, ToQColor(kHolidayRed));
}

void CDayView::ShowMark(MarkKind kind, int n) {
    QLabel* label = kind == MarkKind::Weather ? m_stWeather : m_stFeeling;
    // A number out of range falls back to mark 0. This comes before the comparison and the lookup,
    // so neither sees an invalid index; with marks 0 to 12, a 13 is shown as 0.
    if (n < 0 || n >= SharedResources::kMarks)
        n = 0;
    // Rendering the icon is most of the cost; a day with the same mark keeps it.
    int& shown = m_shownMarks[kind == MarkKind::Weather ? 0 : 1];
    if (shown == n)
        return;
    shown = n;
    const QIcon& icon = m_resources.MarkIcons(kind)[n];
    // Passing the device pixel ratio gives a pixmap that stays sharp on scaled displays.
    label->setPixmap(icon.pixmap(label->size(), devicePixelRatioF()));
    label->setToolTip(m_resources.MarkName(kind, n));
}

// --- drawing and size ------------------------------------------------------

void CDayView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    OnDraw(painter, event->region());
}

// The frames lie outside the mark labels, so the pane has to paint them. Raised frames set the
// current year's pane apart from the sunken ones of past years.
void CDayView::OnDraw(QPainter& painter, const QRegion& dirty) {
    const BevelStyle style = m_nIndex == 0 ? BevelStyle::Raised : BevelStyle::Sunken;
    FrameControl(painter, dirty, style, m_stWeather, 2);
    FrameControl(painter, dirty, style, m_stFeeling, 2);
}

// Frame3dStrokes works out the geometry; here each stroke only gets its colour and is filled, in
// the order delivered.
void CDayView::Draw3dFrame(QPainter& painter, BevelStyle style, const PixelRect& r, int n) const {
    for (const BevelStroke& stroke : Frame3dStrokes(style, r, n)) {
        const QColor colour = stroke.ink == BevelInk::Text        ? m_resources.m_brText.color()
                              : stroke.ink == BevelInk::Highlight ? m_resources.m_penHighlight.color()
                                                                  : m_resources.m_penShadow.color();
        painter.fillRect(ToQRect(stroke.area), colour);
    }
}

void CDayView::FrameControl(QPainter& painter, const QRegion& dirty, BevelStyle style,
                            const QWidget* control, int n) const {
    // A child's geometry is in the pane's coordinates, as the dirty region is, so the two compare
    // directly.
    const PixelRect framed = ToPixelRect(control->geometry());
    for (const QRect& area : dirty) {
        // One dirty rectangle that meets the frame is enough: the whole frame is drawn and the
        // loop left, so it is never painted twice in one pass.
        if (Frame3dMeets(framed, n, ToPixelRect(area))) {
            Draw3dFrame(painter, style, framed, n);
            return;
        }
    }
}

// Only the right and bottom edges of the edit follow the pane; left and top keep the values from
// CreateControls. When neither edge moves, the edit is not laid out again.
void CDayView::resizeEvent(QResizeEvent* event) {
    const EditExtent extent = EntryEditExtent(width(), height(), m_nTop);
    const PixelRect current = ToPixelRect(m_edit->geometry());
    if (extent.right != current.right || extent.bottom != current.bottom)
        m_edit->setGeometry(ToQRect({current.left, current.top, extent.right, extent.bottom}));
    QWidget::resizeEvent(event);
}

// --- editing -----------------------------------------------------------------

void CDayView::OnEntryChange() {
    if (m_pDoc)
        m_pDoc->SetModifiedFlag(true);
}

bool CDayView::EditHasFocus() const { return m_edit->hasFocus(); }

bool CDayView::IsEditCommandEnabled(unsigned id) const {
    if (!EditHasFocus())
        return false;
    switch (id) {
    case cmd::EditCopy:
        return m_edit->HasSelection();
    case cmd::EditCut:
        return !m_edit->isReadOnly() && m_edit->HasSelection();
    case cmd::EditPaste: {
        // The clipboard may have no data object at all, hence the null test before asking for
        // text.
        const QMimeData* data = QApplication::clipboard()->mimeData();
        return !m_edit->isReadOnly() && data && data->hasText();
    }
    default: // undo
        return m_edit->CanUndo();
    }
}

// A disabled editing command still returns true: it belongs to this pane and counts as handled,
// with nothing done. False is kept for commands of other kinds.
bool CDayView::OnCommand(unsigned id) {
    if (!IsEditCommand(id))
        return false;
    if (!IsEditCommandEnabled(id))
        return true;
    switch (id) {
    case cmd::EditCopy:
        m_edit->copy();
        break;
    case cmd::EditCut:
        m_edit->cut();
        break;
    case cmd::EditPaste:
        m_edit->paste();
        break;
    default:
        m_edit->undo();
        break;
    }
    return true;
}

// For other commands the state is left untouched and false is returned.
bool CDayView::OnUpdateCommand(unsigned id, CommandState& state) {
    if (!IsEditCommand(id))
        return false;
    state.enabled = IsEditCommandEnabled(id);
    return true;
}

} // namespace koyo
