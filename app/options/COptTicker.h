#pragma once

#include "app/options/OptPage.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;

namespace koyo {

// The page "電光掲示": what the ticker in the status bar shows (anniversaries,
// the encyclopedia, coming birthdays and how far ahead) and for which day
// (none, today, tomorrow). Its values are the ticker group of the settings.
class COptTicker : public OptPage {
    Q_OBJECT

public:
    explicit COptTicker(COptSheet& sheet);

protected:
    void OnInitDialog() override;

private:
    void OnChanged();
    void UpdateEnabling();

    QCheckBox* m_user;
    QCheckBox* m_public;
    QCheckBox* m_birth;
    QComboBox* m_days;
    QButtonGroup* m_type;
};

} // namespace koyo
