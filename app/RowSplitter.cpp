#include "app/RowSplitter.h"

#include <QSplitterHandle>

namespace koyo {

RowSplitter::RowSplitter(QWidget* parent) : QSplitter(Qt::Vertical, parent) {
    setChildrenCollapsible(true);
    connect(this, &QSplitter::splitterMoved, this, [this] { m_ideal = CurrentHeights(); });
}

void RowSplitter::AddRow(QWidget* pane) {
    // Only the height given by the frame counts: no size hint of the pane
    // may keep a row from shrinking to 0.
    QSizePolicy policy = pane->sizePolicy();
    policy.setVerticalPolicy(QSizePolicy::Ignored);
    pane->setSizePolicy(policy);
    addWidget(pane);
    // The last row alone stretches, so any pixel QSplitter distributes on
    // its own goes where ResizeRows puts the rest.
    for (int row = 0; row < count(); ++row)
        setStretchFactor(row, row == count() - 1 ? 1 : 0);
}

void RowSplitter::SetIdealHeights(const RowHeights& heights) {
    m_ideal = heights;
    ApplyIdealHeights();
}

RowHeights RowSplitter::CurrentHeights() const {
    const QList<int> rows = sizes();
    if (rows.size() < 3)
        return {};
    return {rows[0], rows[1], rows[2]};
}

RowMetrics RowSplitter::GetRowMetrics() const {
    return {height(), CurrentHeights()};
}

int RowSplitter::AvailableHeight() const {
    int separators = 0;
    for (int i = 1; i < count(); ++i) {
        if (!handle(i)->isHidden())
            separators += handle(i)->sizeHint().height();
    }
    return contentsRect().height() - separators;
}

void RowSplitter::resizeEvent(QResizeEvent* event) {
    QSplitter::resizeEvent(event);
    ApplyIdealHeights();
}

void RowSplitter::ApplyIdealHeights() {
    const RowHeights rows = ResizeRows(m_ideal, AvailableHeight());
    setSizes({rows.h0, rows.h1, rows.h2});
}

} // namespace koyo
