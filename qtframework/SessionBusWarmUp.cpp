/*
 * Opens the session bus connection on a WarmUpThread, or returns a default-constructed one without
 * QtDBus.
 */
#include "qtframework/SessionBusWarmUp.h"

#ifdef KOYO_HAVE_QTDBUS
#include <QDBusConnection>
#endif

namespace koyo {

WarmUpThread WarmUpSessionBus() {
#ifdef KOYO_HAVE_QTDBUS
    return WarmUpThread([] { QDBusConnection::sessionBus(); });
#else
    return {};
#endif
}

} // namespace koyo
