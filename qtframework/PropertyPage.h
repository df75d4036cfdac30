#pragma once

#include <QWidget>

namespace koyo {

// One page of a PropertySheet. A page builds and fills its controls the first
// time it is shown (OnInitDialog); a page never shown keeps its construction
// state and changes nothing. Marking it modified enables the sheet's Apply.
class PropertyPage : public QWidget {
    Q_OBJECT

public:
    explicit PropertyPage(QString title, QWidget* parent = nullptr);

    const QString& Title() const { return m_title; }

    // Runs OnInitDialog once.
    void EnsureInitialised();
    bool IsInitialised() const { return m_initialised; }

    void SetModified(bool modified = true);
    bool IsModified() const { return m_modified; }

    // The page's part of Apply and OK; false refuses (the page has shown why)
    // and the sheet stays open on this page.
    virtual bool OnApply() { return true; }

signals:
    void ModifiedChanged(bool modified);

protected:
    virtual void OnInitDialog() = 0;

private:
    QString m_title;
    bool m_initialised = false;
    bool m_modified = false;
};

} // namespace koyo
