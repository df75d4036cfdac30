/*
 * Lays the days out twice with the same code: once without drawing, to learn the number of pages,
 * and once onto the device with that number in the footers. DayLayout measures and draws a day,
 * while PageCursor keeps the position, breaks pages and writes footers; both passes go through
 * DayLayout::Place. The two passes must advance the cursor by the same amounts, so a change in
 * height has to apply whether or not there is a painter. Positions and sizes are in device units,
 * converted from millimetres through the device's resolution.
 */
#include "app/DiaryPrinter.h"

#include "app/SharedResources.h"
#include "calendar/Calendar.h"
#include "calendar/JapaneseEra.h"
#include "qtframework/QtText.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <memory>

namespace koyo {
namespace {

// Millimetres, scaled where they are used: the margin on all four sides, the extra band kept free
// at the bottom for the footer, and the side of a mark's square picture.
constexpr double kMarginMm = 18.0;
constexpr double kFooterMm = 8.0;
constexpr double kMarkMm = 7.0;

const QColor kHolidayRed(0xC0, 0x10, 0x10);
const QColor kSundayRed(0xC0, 0x10, 0x10);
const QColor kSaturdayBlue(0x10, 0x30, 0xC0);

// Weekdays run from 1 for Sunday to 7 for Saturday, so 7 picks index 6, 土. A weekday of 0 stands
// for a date the year does not have, such as 29 February in a common year; it gets neither a
// weekday nor an era.
QString DateHeading(const PrintedDay& day, bool showEra) {
    static const char* const kWeekdays[] = {"日", "月", "火", "水", "木", "金", "土"};
    QString text = QStringLiteral("%1年%2月%3日").arg(day.date.year).arg(day.date.month).arg(day.date.day);
    if (day.weekday >= 1 && day.weekday <= 7)
        text += QStringLiteral("（%1）").arg(QString::fromUtf8(kWeekdays[day.weekday - 1]));
    const std::optional<EraYear> era =
        showEra && day.weekday != 0 ? JapaneseEraOf(day.date.year, day.date.month, day.date.day)
                                    : std::nullopt;
    if (era)
        text += QStringLiteral("　") + ToQString(EraYearText(*era));
    return text;
}

// The missing date is tested before the unreadable record, so its notice wins when both apply.
// Line ends at the end of the text are dropped so they take no room on paper; blank lines inside
// it stay.
QString BodyText(const PrintedDay& day) {
    if (day.weekday == 0)
        return QStringLiteral("（この年にはない日付です）");
    if (!day.readable)
        return QStringLiteral("（この日の記録は壊れていて読めません）");
    QString text = ToQString(day.text);
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

// The page as it is filled: where the next line goes and which page it is on.
class PageCursor {
public:
    // A page count of 0 makes a counting cursor, which neither writes footers nor starts pages on
    // the device. The painter and the device are held by reference and must outlive the cursor.
    PageCursor(QPainter& painter, QPagedPaintDevice& device, const QString& title, int pages)
        : m_painter(painter), m_device(device), m_title(title), m_pages(pages) {
        // Device units per millimetre. At 1200 dpi that is about 47.2, so the 18 mm margin becomes
        // about 850 units.
        const double mm = device.logicalDpiY() / 25.4;
        const QRectF page(0, 0, device.width(), device.height());
        // On an A4 page, 297 mm high, the text area runs from 18 mm to 271 mm, which leaves 253
        // mm, and the footer starts at 274 mm.
        m_area = page.adjusted(kMarginMm * mm, kMarginMm * mm, -kMarginMm * mm,
                               -(kMarginMm + kFooterMm) * mm);
        m_footerTop = m_area.bottom() + 3 * mm;
        m_y = m_area.top();
    }

    const QRectF& Area() const { return m_area; }
    double Y() const { return m_y; }
    void Advance(double height) { m_y += height; }
    int Page() const { return m_page; }

    // Starts a new page when fewer than `height` units are left on this one;
    // true when it did.
    bool Need(double height) {
        // With 250 of 253 mm used, a 5 mm line asks for 255 and moves to a new page. At the top of
        // a page the answer is no whatever the height: a block taller than the page would fit no
        // better on the next one and would only leave an empty page behind.
        if (m_y + height <= m_area.bottom() || m_y == m_area.top())
            return false;
        // The footer comes before the new page and the higher number, since it belongs to the page
        // being left.
        Footer();
        if (m_pages > 0)
            m_device.newPage();
        ++m_page;
        m_y = m_area.top();
        return true;
    }

    void Footer() {
        if (m_pages == 0)
            return;
        // A page can end in the middle of a day's text, so the footer puts the painter's font and
        // pen back for the lines that follow.
        m_painter.save();
        QFont font(QStringLiteral("IPAPGothic"));
        font.setPointSizeF(8);
        m_painter.setFont(font);
        m_painter.setPen(Qt::darkGray);
        const QRectF footer(m_area.left(), m_footerTop, m_area.width(),
                            QFontMetricsF(font, &m_device).height());
        m_painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, m_title);
        m_painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter,
                           QStringLiteral("%1 / %2").arg(m_page).arg(m_pages));
        m_painter.restore();
    }

private:
    QPainter& m_painter;
    QPagedPaintDevice& m_device;
    QString m_title;
    int m_pages; // 0 while counting
    QRectF m_area;
    double m_footerTop = 0;
    double m_y = 0;
    int m_page = 1;
};

// Holds the three fonts and places one day at a time. The metrics are taken against the device,
// not the screen, so that line widths and heights come out in the units the cursor counts in.
class DayLayout {
public:
    DayLayout(const SharedResources& resources, QPaintDevice& device, bool showEra)
        : m_resources(resources), m_device(device), m_showEra(showEra) {
        m_headFont = QFont(QStringLiteral("IPAPGothic"));
        m_headFont.setPointSizeF(12);
        m_headFont.setBold(true);
        m_markFont = QFont(QStringLiteral("IPAPGothic"));
        m_markFont.setPointSizeF(9);
        m_bodyFont = QFont(QStringLiteral("IPAMincho"));
        m_bodyFont.setPointSizeF(10.5);
    }

    // Lays the day out, drawing when a painter is given.
    void Place(const PrintedDay& day, PageCursor& cursor, QPainter* painter) const {
        const double mm = m_device.logicalDpiY() / 25.4;
        // The band is at least as high as a mark's picture, which DrawMark centres in it.
        const double headHeight = std::max(QFontMetricsF(m_headFont, &m_device).height(), kMarkMm * mm);
        // One layout per line of the text: a layout wraps, it does not break at line ends.
        std::vector<std::unique_ptr<QTextLayout>> paragraphs;
        int lines = 0;
        for (const QString& paragraph : BodyText(day).split(QLatin1Char('\n'))) {
            auto layout = std::make_unique<QTextLayout>(paragraph, m_bodyFont, &m_device);
            layout->beginLayout();
            // Each line must get its width before the next is created, because the width decides
            // where the next one starts.
            for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine())
                line.setLineWidth(cursor.Area().width());
            layout->endLayout();
            lines += layout->lineCount();
            paragraphs.push_back(std::move(layout));
        }
        const double lineHeight = QFontMetricsF(m_bodyFont, &m_device).lineSpacing();

        // Asks for the heading together with up to two lines of text, so that a heading is not
        // left alone at the foot of a page. A day of one line asks for one, a day of ten for two.
        // The result is not needed: a day that starts on the new page has its own heading there.
        cursor.Need(headHeight + 2 * mm + std::min(lines, 2) * lineHeight);
        if (painter)
            DrawHeading(*painter, day, QRectF(cursor.Area().left(), cursor.Y(),
                                              cursor.Area().width(), headHeight));
        cursor.Advance(headHeight + 2 * mm);
        // Set after the heading, which leaves its own pen behind. The notices for a missing or
        // unreadable day come out grey. The font needs no such step, as each text layout carries
        // its own.
        if (painter)
            painter->setPen(day.readable && day.weekday != 0 ? Qt::black : Qt::darkGray);
        for (const auto& paragraph : paragraphs) {
            // An empty line of the text still takes its height.
            for (int i = 0; i < std::max(paragraph->lineCount(), 1); ++i) {
                // Asked line by line, so a paragraph can also break between its wrapped lines. The
                // note on the new page moves the cursor, hence Y is read only afterwards.
                if (cursor.Need(lineHeight))
                    Continued(day, cursor, painter);
                if (painter && i < paragraph->lineCount())
                    paragraph->lineAt(i).draw(painter, QPointF(cursor.Area().left(), cursor.Y()));
                cursor.Advance(lineHeight);
            }
        }
        // The rule lies in the middle of this 3 mm gap. No room is asked for it: after a line
        // ending exactly at the bottom of the area it falls 1.5 mm below, still above the footer,
        // and the next day then starts a new page.
        cursor.Advance(3 * mm);
        if (painter) {
            painter->setPen(QPen(Qt::lightGray, 0.3 * mm));
            painter->drawLine(QPointF(cursor.Area().left(), cursor.Y() - 1.5 * mm),
                              QPointF(cursor.Area().right(), cursor.Y() - 1.5 * mm));
        }
        cursor.Advance(2 * mm);
    }

private:
    // A day that goes on at the top of a new page says whose text it is.
    void Continued(const PrintedDay& day, PageCursor& cursor, QPainter* painter) const {
        const double height = QFontMetricsF(m_markFont, &m_device).lineSpacing();
        if (painter) {
            painter->save();
            painter->setFont(m_markFont);
            painter->setPen(Qt::darkGray);
            painter->drawText(QRectF(cursor.Area().left(), cursor.Y(), cursor.Area().width(), height),
                              Qt::AlignLeft | Qt::AlignVCenter,
                              DateHeading(day, m_showEra) + QStringLiteral("（続き）"));
            painter->restore();
        }
        // Advances without a painter as well; otherwise the counted pages would fall short of the
        // printed ones.
        cursor.Advance(height * 1.5);
    }

    void DrawHeading(QPainter& painter, const PrintedDay& day, const QRectF& band) const {
        const double mm = m_device.logicalDpiY() / 25.4;
        painter.setFont(m_headFont);
        painter.setPen(day.weekday == 1   ? kSundayRed
                       : day.weekday == 7 ? kSaturdayBlue
                                          : QColor(Qt::black));
        const QString date = DateHeading(day, m_showEra);
        painter.drawText(band, Qt::AlignLeft | Qt::AlignVCenter, date);
        // The holiday's name follows 4 mm after the date, wherever the date ends, as its width
        // changes with the era and the digits.
        double x = band.left() + QFontMetricsF(m_headFont, &m_device).horizontalAdvance(date) + 4 * mm;
        if (!day.holiday.empty()) {
            painter.setPen(kHolidayRed);
            const QString holiday = ToQString(day.holiday);
            painter.drawText(QRectF(x, band.top(), band.right() - x, band.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, holiday);
        }
        // The marks are set from the right edge inwards: the feeling outermost, the weather to its
        // left, 3 mm apart.
        double right = band.right();
        right = DrawMark(painter, MarkKind::Feeling, day.feeling, band, right) - 3 * mm;
        right = DrawMark(painter, MarkKind::Weather, day.weather, band, right) - 3 * mm;
    }

    // Draws a mark with its name ending at `right`; where the next one ends.
    double DrawMark(QPainter& painter, MarkKind kind, int mark, const QRectF& band,
                    double right) const {
        // Mark 0 and numbers outside the table draw nothing and take no width, which also keeps
        // the index into MarkIcons within range.
        if (mark <= 0 || mark >= SharedResources::kMarks)
            return right;
        const double mm = m_device.logicalDpiY() / 25.4;
        const QString name = m_resources.MarkName(kind, mark);
        painter.setFont(m_markFont);
        painter.setPen(Qt::darkGray);
        const double nameWidth = QFontMetricsF(m_markFont, &m_device).horizontalAdvance(name);
        painter.drawText(QRectF(right - nameWidth, band.top(), nameWidth, band.height()),
                         Qt::AlignRight | Qt::AlignVCenter, name);
        const double size = kMarkMm * mm;
        // From right to left: the name, 1 mm of space, then the picture. Its left edge is returned
        // as the limit for the next mark.
        const QRectF image(right - nameWidth - 1 * mm - size, band.center().y() - size / 2, size, size);
        // The marks' double-density pixels, the sharpest they come in.
        const QPixmap pixmap = m_resources.MarkIcons(kind)[mark].pixmap(QSize(32, 32), 2.0);
        // The source rectangle is the whole pixmap in its own pixels, scaled into the 7 mm square
        // whatever size the icon delivered.
        painter.drawPixmap(image, pixmap, QRectF(pixmap.rect()));
        return image.left();
    }

    const SharedResources& m_resources;
    QPaintDevice& m_device;
    bool m_showEra;
    QFont m_headFont;
    QFont m_markFont;
    QFont m_bodyFont;
};

} // namespace

int DiaryPrinter::Print(QPagedPaintDevice& device, const std::vector<PrintedDay>& days,
                        const QString& title) const {
    // Set before any PageCursor is made, because its constructor reads the page size from the
    // device. The margins asked for here are zero; the cursor takes off its own.
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    // Returns 0 pages when the device cannot be painted on, for example when a PDF file cannot be
    // opened for writing.
    if (!painter.begin(&device))
        return 0;
    const DayLayout layout(m_resources, device, m_showEra);
    // The first pass counts the pages, so each footer can say "n / pages".
    PageCursor counting(painter, device, title, 0);
    for (const PrintedDay& day : days)
        layout.Place(day, counting, nullptr);
    // The cursor starts on page 1, so its last page number is the count. An empty list of days
    // also gives 1: a page with only the footer.
    const int pages = counting.Page();
    PageCursor cursor(painter, device, title, pages);
    for (const PrintedDay& day : days)
        layout.Place(day, cursor, &painter);
    // Need writes a footer only on a page it leaves, so the last page gets its footer here, before
    // the painter ends.
    cursor.Footer();
    painter.end();
    return pages;
}

} // namespace koyo
