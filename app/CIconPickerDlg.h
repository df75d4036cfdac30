#pragma once

#include "features/IconPickerLayout.h"
#include "store/DiaryEntry.h"

#include <QDialog>
#include <QIcon>
#include <QList>
#include <QStringList>

#include <array>

class QLabel;

namespace koyo {

class SharedResources;

// The day-icon picker: a caption-less popup with the twelve marks of one
// kind in two rows and a button "やめ". The mark under the pointer gets a dark
// double frame; a click on mark n ends it with n * 256, a click elsewhere in
// it with 0, and "やめ", Escape or a click outside with 2 (see
// features/IconPickerLayout.h). PickedMark turns the result into the mark.
class CIconPickerDlg : public QDialog {
    Q_OBJECT

public:
    // icons and names: marks 1 to 12 in picking order; the names are the tool tips.
    CIconPickerDlg(const QList<QIcon>& icons, const QStringList& names, QWidget* parent = nullptr);
    // The marks 1 to 12 of a kind of the shared resources.
    CIconPickerDlg(const SharedResources& resources, MarkKind kind, QWidget* parent = nullptr);

    // Where the popup's top left goes, in screen coordinates. It opens there,
    // moved only as far as needed to lie on the screen.
    void SetPosition(const QPoint& screenPosition);
    // The position beside a mark control: 6 pixels right of it, 3 above its top.
    static QPoint PositionBeside(const QWidget& mark);

    // The mark under the frame, 0 for none.
    int HighlightedMark() const { return m_nHighlighted; }

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // In picking order: m_icons[n - 1] shows mark n.
    std::array<QLabel*, kPickerMarks> m_icons{};
    int m_nHighlighted = 0;
    QPoint m_position;
};

} // namespace koyo
