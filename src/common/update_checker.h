// The start-up update check: one blocking GET of the update-information endpoint, whose
// answer the work page reads later to offer a newer version.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace qm {

// Where the maker publishes the update information (a JSON object with "latest_version",
// "logs" and "link"). Only a local address is ever asked.
inline constexpr const char *UPDATE_URL = "http://127.0.0.1:47815/quillmere/latest.json";
inline constexpr int UPDATE_TIMEOUT_MS = 3000;

class UpdateChecker
{
public:
    // Receives the one line that describes a failed check (standard output by default).
    using Report = std::function<void(const QString &line)>;

    // Checks at once when `enabled`; the endpoint and the sink are seams for tests.
    explicit UpdateChecker(bool enabled, const QUrl &endpoint = QUrl(QString::fromLatin1(UPDATE_URL)),
                           Report report = {});

    // Empty until a check succeeds; no value when the reply lacked the member.
    std::optional<QString> latest_version = QString();
    std::optional<QString> logs = QString();
    std::optional<QString> link = QString(); // remote input: an address for the work page, kept as data
    bool need_update = false;

    void check();

private:
    QUrl m_endpoint;
    Report m_report;
};

// The one instance. The first call creates it, reading "UpdateAtStartUp" once, and makes
// the check; start-up makes that call before the window is built.
UpdateChecker &update_checker();

} // namespace qm
