#include "common/update_checker.h"

#include "common/config/config.h"
#include "common/error.h"
#include "common/net/http.h"
#include "common/version.h"

#include <boost/json.hpp>

#include <cstdio>

namespace qm {

namespace {

void printLine(const QString &line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// A member as text: strings as they are, any other JSON value as its JSON text, which never
// equals a version string.
std::optional<QString> member(const boost::json::object &obj, const char *name)
{
    const auto *v = obj.if_contains(name);
    if (!v)
        return std::nullopt;
    if (v->is_string()) {
        const auto &s = v->get_string();
        return QString::fromUtf8(s.data(), static_cast<int>(s.size()));
    }
    return QString::fromStdString(boost::json::serialize(*v));
}

} // namespace

UpdateChecker::UpdateChecker(bool enabled, const QUrl &endpoint, Report report)
    : m_endpoint(endpoint), m_report(report ? std::move(report) : Report(printLine))
{
    if (enabled)
        check();
}

void UpdateChecker::check()
{
    net::HttpResponse reply;
    try {
        reply = net::http_get(m_endpoint, {}, UPDATE_TIMEOUT_MS);
    } catch (const Error &e) {
        // The client's texts are its own wording and never hold the address.
        m_report(QStringLiteral("检查更新失败：%1").arg(e.message()));
        return;
    } catch (const std::exception &) {
        m_report(QStringLiteral("检查更新失败：网络请求失败"));
        return;
    }
    if (reply.status != 200)
        return;

    boost::json::object obj;
    try {
        if (reply.body.startsWith("\xEF\xBB\xBF"))
            throw Error(QString());
        boost::json::value v = boost::json::parse(
            boost::json::string_view(reply.body.constData(), static_cast<std::size_t>(reply.body.size())));
        if (!v.is_object())
            throw Error(QString());
        obj = std::move(v.get_object());
    } catch (const std::exception &) {
        m_report(QStringLiteral("检查更新失败：更新信息不是JSON对象"));
        return;
    }

    latest_version = member(obj, "latest_version");
    logs = member(obj, "logs");
    link = member(obj, "link");
    const auto *version = obj.if_contains("latest_version");
    if (!version || !version->is_string() || *latest_version != QLatin1String(VERSION))
        need_update = true;
}

UpdateChecker &update_checker()
{
    static UpdateChecker checker(cfg().get(cfg().checkUpdateAtStartUp).toBool());
    return checker;
}

} // namespace qm
