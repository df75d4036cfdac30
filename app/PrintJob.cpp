/*
 * Collects the days to print and sends them through a DiaryPrinter to a PDF file or to the print
 * module's preview. Callers get the list from Days first and hand it to WritePdf or Preview, which
 * read nothing from the store themselves.
 */
#include "app/PrintJob.h"

#include "app/DiaryPrinter.h"
#include "app/PrintModule.h"
#include "framework/Messages.h"
#include "options/COptionData.h"
#include "store/DiaryStrings.h"

#include <QPdfWriter>

namespace koyo {

PrintJob::PrintJob(CDiaryFile& store, const COptionData& options, const SharedResources& resources,
                   QString title)
    : m_store(store), m_options(options), m_resources(resources), m_title(std::move(title)) {}

std::vector<PrintedDay> PrintJob::Days(const PrintRequest& request, const DiaryDate& shown) const {
    return request.wholePage ? MultiYearPageDays(m_store, m_options, shown, 3)
                             : WrittenDaysBetween(m_store, m_options, request.from, request.to);
}

bool PrintJob::WritePdf(const QString& path, const std::vector<PrintedDay>& days) const {
    {
        // The inner block destroys the writer before the failure message waits for the user. A
        // Print result of 0 or less counts as failure.
        QPdfWriter writer(path);
        writer.setTitle(m_title);
        writer.setCreator(QStringLiteral("百葉記 KOYO"));
        writer.setResolution(300);
        if (DiaryPrinter(m_resources, m_options.m_bIsShowEra != 0).Print(writer, days, m_title) > 0)
            return true;
    }
    ShowMessage(ids::PdfNotWritten, path.toStdString());
    return false;
}

void PrintJob::Preview(QWidget* parent, const std::vector<PrintedDay>& days) const {
    const PrintModuleApi* module = PrintModule::Program().Api();
    if (!module)
        return;
    // The callback refers to days and this job by reference, so it must not be called after
    // Preview returns.
    module->showPreview(parent, m_title, QStringLiteral("印刷プレビュー"), [&](QPagedPaintDevice& target) {
        DiaryPrinter(m_resources, m_options.m_bIsShowEra != 0).Print(target, days, m_title);
    });
}

} // namespace koyo
