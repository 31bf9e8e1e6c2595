// Runs every test object of this folder inside one offscreen QApplication over one test
// configuration; implements the shared harness.
#include "page_fixture.h"

#include "common/config/config.h"
#include "common/config/keychain_credential_store.h"
#include "kit/widgets/state_tool_tip.h"
#include "resource/register_resources.h"
#include "support/test_config.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QTest>
#include <QUuid>
#include <QVBoxLayout>

#include <cstdio>

namespace workpage_test {

// The list is a static inside the function, so it is built on the first call. Code that adds a
// factory while another source file's statics are being initialised therefore finds it ready.
std::vector<Factory> &factories()
{
    static std::vector<Factory> all;
    return all;
}

// Returns a reference to the pointer so that main can assign through it. It stays null unless the
// program is built with QM_WORKPAGE_KEYRING, so a test that dereferences it belongs in that build
// only.
qm::config::KeychainCredentialStore *&keyring()
{
    static qm::config::KeychainCredentialStore *store = nullptr;
    return store;
}

// A failed QVERIFY here returns from this function only; the caller goes on unless it checks for
// the failure.
void Harness::open(QSize size)
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_work = m_dir->filePath(QStringLiteral("work"));
    QDir().mkpath(m_work);
    // Set before the page is constructed, so a page that reads the setting while it is being built
    // already gets this folder.
    qm::cfg().set(qm::cfg().workFolder, m_work);
    m_window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    stack = new QStackedWidget(m_window.get());
    layout->addWidget(stack);
    page = new WorkInterface();
    // The save-as dialog (F4) answers as if cancelled unless a test scripts it.
    page->set_save_dialog([](QWidget *, const QString &, const QString &, const QString &) {
        return WorkInterface::SaveAnswer{};
    });
    other = new QWidget();
    stack->addWidget(page);
    stack->addWidget(other);
    m_window->resize(size);
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

// Deleting the window deletes the stack and both of its pages, so the raw pointers are cleared
// with it. The temporary folder stays until the next open() or the harness's end.
void Harness::close()
{
    m_window.reset();
    page = nullptr;
    other = nullptr;
    stack = nullptr;
}

QString Harness::file(const QString &relative, const QByteArray &bytes) const
{
    const QString path = m_work + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // A fixture that can't be written ends the whole run, since a test over a missing or short
    // file would report something misleading.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QMap<QString, QByteArray> Harness::files() const
{
    QMap<QString, QByteArray> out;
    // Hidden is needed for the iterator to enter dot folders such as .vesk, where the progress
    // cache lies. Empty folders don't show in the result.
    QDirIterator it(m_work, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        out.insert(QDir(m_work).relativeFilePath(path), f.readAll());
    }
    return out;
}

QStringList Harness::takeBars(QWidget *host, qm::kit::InfoBarPosition position)
{
    // Indexed by the number of the bar's icon kind, so the order must follow that enumeration.
    static const char *const kinds[] = {"info", "success", "warning", "error"};
    QStringList out;
    for (qm::kit::InfoBar *bar : qm::kit::InfoBar::barsOn(host, position)) {
        out << QStringLiteral("%1|%2|%3|%4")
                   .arg(QString::fromLatin1(kinds[int(bar->iconKind())]), bar->title(), bar->content())
                   .arg(bar->duration());
        // Deleted at once, so the next call reports only bars shown since this one.
        delete bar;
    }
    return out;
}

void Harness::script(qm::test::ScriptedTranslator::Script script, int limitMs)
{
    // Captured by value, because the page calls the factory after this function has returned; each
    // worker gets its own translator.
    page->set_worker_factory([script, limitMs](const WorkInterface::Worker::Documents &documents) {
        auto translator = std::make_unique<qm::test::ScriptedTranslator>(script);
        if (limitMs > 0)
            translator->set_limit(std::chrono::milliseconds(limitMs));
        return std::make_unique<WorkInterface::Worker>(documents, std::move(translator));
    });
}

bool Harness::waitForEnd(int ms)
{
    if (!QTest::qWaitFor([this] { return !page->is_translating(); }, ms))
        return false;
    // The page can stop reporting a translation before its thread has finished, so the thread is
    // joined before a test goes on to close the window.
    if (page->translator_thread)
        page->translator_thread->wait();
    return true;
}

} // namespace workpage_test

int main(int argc, char **argv)
{
    qm::register_resources();
    QApplication app(argc, argv);
    auto &cfg = qm::cfg();
#ifdef QM_WORKPAGE_KEYRING
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    cfg.load_file(dir.filePath(QStringLiteral("config/config.json")));
    qm::kit::set_config_store(&cfg);
    // The credentials in the real keyring that scripts/with-keyring.sh starts, under a service of
    // this run's own, so nothing of the user's is read or replaced.
    if (qEnvironmentVariableIsEmpty("QM_IN_KEYRING")) {
        std::printf("skipped: needs scripts/with-keyring.sh\n");
        return 0;
    }
    qm::config::KeychainCredentialStore keyring(QStringLiteral("Quillmere-test-") +
                                                QUuid::createUuid().toString(QUuid::WithoutBraces));
    workpage_test::keyring() = &keyring;
    if (!cfg.attach_credentials(keyring).isEmpty())
        return 1;
#else
    qm::test::use_temporary_config();
#endif
    qm::kit::InfoBar::setFadeDuration(0);
    qm::kit::StateToolTip::setDoneDelay(0);
    qm::kit::StateToolTip::setFadeDuration(0);

    int failed = 0;
    // Each test object is destroyed before the next is made, so their windows and folders don't
    // overlap.
    for (const auto &make : workpage_test::factories()) {
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    // Reduced to 0 or 1 because a raw count could wrap round in the exit status: 256 failures
    // would read as 0 on Unix.
    return failed == 0 ? 0 : 1;
}
