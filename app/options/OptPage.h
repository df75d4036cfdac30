#pragma once

#include "qtframework/PropertyPage.h"

class QBoxLayout;
class QLabel;

namespace koyo {

class COptSheet;
class COptionData;

// What every page of the options sheet shares: the way back to the sheet
// (its working copy and change set) and the description at the top.
class OptPage : public PropertyPage {
    Q_OBJECT

protected:
    OptPage(COptSheet& sheet, QString title);

    COptionData& Data() const;
    // Adds the bits to the sheet's change set and marks the page modified.
    void Changed(unsigned bits);

    // The page's description and a thin sunken line under it, on top of layout.
    static QLabel* AddDescription(QBoxLayout* layout, const QString& text);

    COptSheet& m_sheet;
};

} // namespace koyo
