// Entry point: the fixed start-up sequence, then the main window and Qt's event loop.
#include "common/config/config.h"
#include "common/glossary/aca.h"
#include "common/glossary/terms.h"
#include "app/signal_bus.h"
#include "common/translate/translator.h"
#include "common/update_checker.h"
#include "common/util/startup.h"
#include "common/util/time_zone.h"
#include "app/high_dpi.h"
#include "kit/theme/theme_manager.h"
#include "kit/widgets/info_bar.h"
#include "app/main_window.h"
#include "app/qt_catalogue.h"
#include "resource/register_resources.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>

#include <cstdio>

namespace {

// With QM_STARTUP_TIMER set, prints on standard error how long the start-up steps took, up
// to the window's first paint (a measuring aid, off by default).
class StartupTimer : public QObject
{
public:
    StartupTimer() : m_on(qEnvironmentVariableIsSet("QM_STARTUP_TIMER")) { m_clock.start(); }
    void step(const char *name)
    {
        if (m_on)
            std::fprintf(stderr, "start-up: %s done after %lld ms\n", name, static_cast<long long>(m_clock.elapsed()));
    }
    void watchFirstPaint(QWidget *window)
    {
        if (m_on)
            window->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            step("first paint");
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_on;
    QElapsedTimer m_clock;
};

} // namespace

int main(int argc, char *argv[])
{
    qm::util::name_local_time_zone();
    StartupTimer timer;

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
    timer.step("settings, glossary and matcher");
    auto &cfg = qm::cfg();
    qm::apply_dpi_scale(cfg.get(cfg.dpiScale));

    QApplication app(argc, argv);
    QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    // Qt's own dialogs (file and folder choosers, their buttons) speak Chinese like the rest.
    qm::install_qt_chinese(app);
    const QString credentialProblem = qm::util::start_after_application();
    timer.step("application and credentials");

    // The network client waits in a local event loop, which needs the application object;
    // the window is still built and shown only after the answer or the time-out.
    qm::update_checker();
    timer.step("update check");
    qm::register_resources();
    qm::kit::setTheme(cfg.get(cfg.themeMode).value<qm::kit::Theme>());
    qm::kit::setThemeColor(cfg.get(cfg.themeColor).value<QColor>());

    MainWindow window;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    window.setGeometry(screen.x(), screen.y(), screen.width(), screen.height() - 40);
    timer.step("window");

    timer.watchFirstPaint(&window);
    window.show();
    if (!credentialProblem.isEmpty())
        qm::kit::InfoBar::warning(QObject::tr("凭据存储不可用"), credentialProblem, Qt::Horizontal, true, 10000,
                                  qm::kit::InfoBarPosition::TopRight, &window);
    app.exec();
    // Closing the window already stopped the workers; this covers a loop ended otherwise.
    window.stopWorkers();
    return 0;
}
