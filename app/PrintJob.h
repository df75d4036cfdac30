#pragma once

#include "app/PrintRangeDlg.h"
#include "features/PrintedDays.h"

#include <QString>

#include <vector>

class QWidget;

namespace koyo {

class CDiaryFile;
class COptionData;
class SharedResources;

// Prints days of a diary: to a printer through Qt's print preview, or to a
// PDF file.
class PrintJob {
public:
    PrintJob(CDiaryFile& store, const COptionData& options, const SharedResources& resources,
             QString title);

    // The days a request prints, for the date shown.
    std::vector<PrintedDay> Days(const PrintRequest& request, const DiaryDate& shown) const;
    // Writes the days to a PDF file; false when it could not be written (reported).
    bool WritePdf(const QString& path, const std::vector<PrintedDay>& days) const;
    // Shows the print preview, from which the user prints.
    void Preview(QWidget* parent, const std::vector<PrintedDay>& days) const;

private:
    CDiaryFile& m_store;
    const COptionData& m_options;
    const SharedResources& m_resources;
    QString m_title;
};

} // namespace koyo
