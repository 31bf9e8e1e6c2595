// The local time zone, named once at start-up. With TZ unset, the C library looks the zone up
// again on every local-time conversion (a stat of /etc/localtime each time); libzip dates every
// archive entry that way, so opening hundreds of jars spent most of its time there. Naming the
// same file in TZ keeps local time as it was and lets the library read it once.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace qm::util {

// Call before any thread starts: it changes the environment.
inline void name_local_time_zone()
{
#ifdef Q_OS_UNIX
    if (qEnvironmentVariableIsSet("TZ"))
        return;
    qputenv("TZ", ":/etc/localtime");
    tzset();
#endif
}

} // namespace qm::util
