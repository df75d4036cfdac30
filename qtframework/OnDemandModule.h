#pragma once

#include <QLibrary>
#include <QString>
#include <QStringList>

namespace koyo {

// A library of the program's that it loads the first time it is needed, so
// that a start does not load it nor what it links. It is looked for in the
// folders given, in order; once loaded it stays until the process ends.
class OnDemandModule {
public:
    // name: the file name without the platform's prefix and suffix.
    OnDemandModule(QString name, QStringList folders);

    // The exported function's address, loading the module first; nullptr when
    // no folder holds a module that loads or the module lacks the function
    // (Error() then says why).
    QFunctionPointer Resolve(const char* function);
    const QString& Error() const { return m_error; }

    // The module's table of functions, which its entry (a C function without
    // arguments) returns; nullptr when the module cannot be loaded, lacks the
    // entry or is of another build than the table's version (Error() says which).
    template <class Api>
    const Api* Table(const char* entry, int version) {
        const auto function = reinterpret_cast<const Api* (*)()>(Resolve(entry));
        const Api* api = function ? function() : nullptr;
        if (!api || api->version == version)
            return api;
        m_error = QStringLiteral("%1: a module of another version").arg(m_library.fileName());
        return nullptr;
    }

    // Where the program's modules are: beside the executable (the build tree,
    // a copy run from its folder), then where the installation puts them.
    static QStringList ProgramFolders();

private:
    bool Load();

    QString m_name;
    QStringList m_folders;
    QLibrary m_library;
    QString m_error;
};

} // namespace koyo
