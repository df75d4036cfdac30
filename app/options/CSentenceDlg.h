#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;
class QLineEdit;

namespace koyo {

class OptionLists;

// The window "短文": one short sentence and its key (Ctrl+Alt+A..Z). The key
// list offers only the keys no other sentence of the edited lists uses.
class CSentenceDlg : public QDialog {
    Q_OBJECT

public:
    // lists: the working copy whose sentences hold the keys taken; key: the
    // sentence's own key, -1 when adding.
    CSentenceDlg(const OptionLists& lists, int key, const std::string& text,
                 QWidget* parent = nullptr);

    int Key() const { return m_key; }
    const std::string& Text() const { return m_text; } // CP932

    void accept() override;

private:
    std::vector<int> m_keys; // the key of each line of the list
    int m_key;
    std::string m_text;
    QComboBox* m_keyList;
    QLineEdit* m_edit;
};

} // namespace koyo
