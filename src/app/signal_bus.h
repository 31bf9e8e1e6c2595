// The application-wide signal object: requests that any part of the program may raise
// and the main window answers.
#pragma once

#include <QObject>

namespace qm {

class SignalBus : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    // Asks the main window to open the maker's support page.
    void supportSignal();
};

// The one instance, created on first use (start-up touches it before the glossary loads).
SignalBus &signalBus();

} // namespace qm
