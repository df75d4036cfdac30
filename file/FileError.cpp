/*
 * Builds the exception of the file layer and sorts errno values into its causes. Several numbers
 * share a cause, and an unlisted one becomes Generic.
 */
#include "file/FileError.h"

#include <cerrno>

namespace koyo {

// The base class is initialised before the members, so the message is built before fileName is
// moved away.
FileError::FileError(FileCause cause, std::string fileName, int osError)
    : std::runtime_error("file error on " + fileName), m_cause(cause),
      m_fileName(std::move(fileName)), m_osError(osError) {}

FileCause CauseFromErrno(int error) {
    switch (error) {
    case 0:
        return FileCause::None;
    case ENOENT:
    case ENXIO:
        return FileCause::FileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL:
        return FileCause::BadPath;
    case EMFILE:
    case ENFILE:
        return FileCause::TooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
        return FileCause::AccessDenied;
    case EBADF:
        return FileCause::InvalidFile;
    case EBUSY:
        return FileCause::RemoveCurrentDir;
    case EMLINK:
        return FileCause::DirectoryFull;
    case ESPIPE:
    case EOVERFLOW:
        return FileCause::BadSeek;
    case EIO:
        return FileCause::HardIO;
    // What a non-blocking flock gives when another holder has the lock.
    case EWOULDBLOCK:
        return FileCause::SharingViolation;
    case ENOLCK:
    case EDEADLK:
        return FileCause::LockViolation;
    case ENOSPC:
#ifdef EDQUOT
    // A used-up quota counts as a full disk; the guard is for systems that do not define EDQUOT.
    case EDQUOT:
#endif
    case EFBIG:
        return FileCause::DiskFull;
    default:
        return FileCause::Generic;
    }
}

} // namespace koyo
