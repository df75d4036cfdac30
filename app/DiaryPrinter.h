#pragma once

#include "features/PrintedDays.h"

#include <QString>

#include <vector>

class QPagedPaintDevice;

namespace koyo {

class SharedResources;

// Lays days out on A4 portrait pages, as a person would keep them: for each
// day its date, weekday and holiday, the weather and feeling marks with their
// names and the text wrapped to the page, continued on the next page where it
// is long; the diary's title and "page / pages" in every footer.
class DiaryPrinter {
public:
    // showEra adds the era year (和暦) to each date.
    DiaryPrinter(const SharedResources& resources, bool showEra)
        : m_resources(resources), m_showEra(showEra) {}

    // Prints on the device (a printer or a PDF writer); the number of pages.
    int Print(QPagedPaintDevice& device, const std::vector<PrintedDay>& days,
              const QString& title) const;

private:
    const SharedResources& m_resources;
    bool m_showEra;
};

} // namespace koyo
