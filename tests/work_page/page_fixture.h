// What the work-page tests share: one offscreen application over a test configuration (settings
// in a temporary folder, credentials in memory or in the real keyring), and per test a fresh work folder and a window
// holding the page beside a second stacked page.
#pragma once

#include "common/translate/lang_translate_thread.h"
#include "kit/widgets/info_bar.h"
#include "translate/scripted_translator.h"
#include "view/work/work_interface.h"

#include <QMap>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace qm::config {
class KeychainCredentialStore;
}

namespace workpage_test {

using Factory = std::function<QObject *()>;
std::vector<Factory> &factories();
// The real keyring's store in the program built for it, else null.
qm::config::KeychainCredentialStore *&keyring();

struct Register
{
    explicit Register(Factory f) { factories().push_back(std::move(f)); }
};

class Harness
{
public:
    // A new work folder (set as the configuration's) and the page in a shown, active window.
    void open(QSize size = {1900, 1000});
    // Closes the window; the work folder stays until the next open.
    void close();

    // Writes a file under the work folder; returns its absolute path with "/" separators.
    QString file(const QString &relative, const QByteArray &bytes) const;
    // Every file under the work folder, hidden ones included: relative path to bytes.
    QMap<QString, QByteArray> files() const;
    QString work() const { return m_work; }

    // The bars on a host at a position (the page's by default), top first, as
    // "kind|title|content|ms"; taken away, so that the next call sees only new ones.
    static QStringList takeBars(QWidget *host, qm::kit::InfoBarPosition position = WorkInterface::kBarPosition);

    // Runs get a scripted translator (a limit in ms when given).
    void script(qm::test::ScriptedTranslator::Script script, int limitMs = 0);
    // Waits for the run's end handling and for its thread.
    bool waitForEnd(int ms = 20000);

    QWidget *window() const { return m_window.get(); }
    QStackedWidget *stack = nullptr;
    WorkInterface *page = nullptr;
    QWidget *other = nullptr;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_work;
    std::unique_ptr<QWidget> m_window;
};

} // namespace workpage_test

#define WORKPAGE_TEST(Class) static workpage_test::Register registered##Class([] { return new Class; })
