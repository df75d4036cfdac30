#pragma once

#include "features/RowLayout.h"

#include <QSplitter>

namespace koyo {

// Three rows on top of each other with draggable separators. The rows keep
// ideal heights, which the year commands, the stored placement and the
// user's dragging set; at every size they are laid out from the top down and
// the last row takes up the difference (ResizeRows), so the current year's
// row keeps its height and the rows come back to their heights when the
// window grows again.
class RowSplitter : public QSplitter {
    Q_OBJECT

public:
    explicit RowSplitter(QWidget* parent = nullptr);

    // Adds the pane of the next row; rows may collapse to height 0.
    void AddRow(QWidget* pane);

    // Sets the ideal heights of the three rows and lays them out.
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
