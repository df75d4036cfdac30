#pragma once

#include "features/RowLayout.h"

#include <QSplitter>

namespace koyo {

// Three rows on top of each other with draggable separators. The rows keep
// ideal heights, which the year commands, the stored placement and the
// user's dragging set; at every size the first open row (usually the current
// year) takes up the difference (ResizeRows), so a row set to 0 stays
// collapsed and the rows come back to their heights when the window grows
// again.
class RowSplitter : public QSplitter {
    Q_OBJECT

public:
    explicit RowSplitter(QWidget* parent = nullptr);

    // Adds the pane of the next row; rows may collapse to height 0.
    void AddRow(QWidget* pane);

    // Sets the ideal heights of the three rows and lays them out; heights
    // meant for the current space should be fitted to it first (FitRows).
    void SetIdealHeights(const RowHeights& heights);
    RowHeights CurrentHeights() const;
    // The client height H and the current row heights.
    RowMetrics GetRowMetrics() const;
    // The pixels the rows share: the height without the separators.
    int AvailableHeight() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplyIdealHeights();

    RowHeights m_ideal;
};

} // namespace koyo
