#pragma once

#include <string>

namespace koyo {

// The single document as the document machinery (new, open, save, close)
// sees it. The machinery keeps the path and title; the document overrides
// the steps.
class SdiDocument {
public:
    virtual ~SdiDocument() = default;

    virtual bool OnNewDocument() = 0;
    virtual bool OnOpenDocument(const std::string& path) = 0;
    virtual bool OnSaveDocument(const std::string& path) = 0;
    virtual void DeleteContents() = 0;

    virtual bool IsModified() const { return m_modified; }
    // A document open for reading only: it is saved under another name.
    virtual bool IsReadOnly() const { return false; }
    virtual void SetModifiedFlag(bool modified) { m_modified = modified; }

    const std::string& GetPathName() const { return m_pathName; }
    void SetPathName(const std::string& path) { m_pathName = path; }
    // Shown in the window title and the save question; a new diary has the
    // default name until it is saved.
    const std::string& GetTitle() const { return m_title; }
    void SetTitle(const std::string& title) { m_title = title; }

private:
    bool m_modified = false;
    std::string m_pathName;
    std::string m_title;
};

} // namespace koyo
