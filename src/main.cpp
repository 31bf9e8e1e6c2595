// Entry point: the fixed start-up sequence, then the main window and Qt's event loop.
#include "common/config/config.h"
#include "common/glossary/aca.h"
#include "common/glossary/terms.h"
#include "common/signal_bus.h"
#include "common/translate/translator.h"
#include "common/update_checker.h"
#include "common/util/startup.h"
#include "high_dpi.h"
#include "kit/theme/theme_manager.h"
#include "kit/widgets/info_bar.h"
#include "main_window.h"
#include "resource/register_resources.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>

#include <cstdio>

namespace {

// With QM_STARTUP_TIMER set, prints the time from entering main to the window's first paint.
class FirstPaintTimer : public QObject
{
public:
    explicit FirstPaintTimer(const QElapsedTimer &since) : m_since(since) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            std::fprintf(stderr, "start-up: first paint after %lld ms\n", static_cast<long long>(m_since.elapsed()));
        }
        return QObject::eventFilter(watched, event);
    }

private:
    const QElapsedTimer &m_since;
    bool m_done = false;
};

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();

    // Up to the high-DPI set-up everything runs before the application object exists:
    // the settings file, the signal bus, the glossary, the translator's settings, the matcher.
    qm::util::StartupSteps steps;
    steps.load_glossary = [] {
        qm::signalBus();
        qm::glossary::TERMS();
    };
    steps.snapshot_translator_settings = [] { qm::translate::Translator::capture_startup_settings(); };
    steps.build_matcher = [] { qm::glossary::init_global_aca(); };
    qm::util::start_before_application(steps);
    auto &cfg = qm::cfg();
    qm::apply_dpi_scale(cfg.get(cfg.dpiScale));

    QApplication app(argc, argv);
    QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    const QString credentialProblem = qm::util::start_after_application();

    // The network client waits in a local event loop, which needs the application object;
    // the window is still built and shown only after the answer or the time-out.
    qm::update_checker();
    qm::register_resources();
    qm::kit::setTheme(cfg.get(cfg.themeMode).value<qm::kit::Theme>());
    qm::kit::setThemeColor(cfg.get(cfg.themeColor).value<QColor>());

    MainWindow window;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    window.setGeometry(screen.x(), screen.y(), screen.width(), screen.height() - 40);

    FirstPaintTimer timer(sinceStart);
    if (qEnvironmentVariableIsSet("QM_STARTUP_TIMER"))
        window.installEventFilter(&timer);
    window.show();
    if (!credentialProblem.isEmpty())
        qm::kit::InfoBar::warning(QObject::tr("凭据存储不可用"), credentialProblem, Qt::Horizontal, true, 10000,
                                  qm::kit::InfoBarPosition::TopRight, &window);
    app.exec();
    // Closing the window already stopped the workers; this covers a loop ended otherwise.
    window.stopWorkers();
    return 0;
}
