// The one failure type of the core: an exception that carries a message for the user
// (Chinese where the program words it itself). Pages show message() in an info bar.
#pragma once

#include <QString>
#include <stdexcept>

namespace qm {

class Error : public std::runtime_error
{
public:
    explicit Error(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message)
    {
    }
    const QString &message() const noexcept { return m_message; }

private:
    QString m_message;
};

} // namespace qm
