// Saves the main window on each page, the settings page at the translation APIs "0" and
// "2" and the expanded navigation pane, in the light and the dark theme, as PNG files:
//   shell_screenshots OUTPUT_DIR
// Run it on a real X server (tests/shell/screenshots.sh starts Xvfb) to look at the result.
#include "common/config/config.h"
#include "kit/navigation/navigation_pane.h"
#include "kit/navigation/navigation_widget.h"
#include "kit/settings/options_setting_card.h"
#include "kit/widgets/button.h"
#include "kit/theme/theme_manager.h"
#include "kit/widgets/stacked_widget.h"
#include "app/main_window.h"
#include "resource/register_resources.h"
#include "app/stacked_widget.h"
#include "view/resourcepack/generate_resourcepack_interface.h"
#include "view/extract/modpack_extract_interface.h"
#include "view/settings/setting_interface.h"
#include "view/work/work_interface.h"
#include "support/screenshot_support.h"
#include "support/test_config.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using qm::test::save_png;
using qm::test::settle;

int main(int argc, char **argv)
{
    qm::register_resources();
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: shell_screenshots OUTPUT_DIR\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(out);

    QTemporaryDir configDir;
    static qm::config::MemoryCredentialStore credentials;
    qm::test::use_test_config(configDir.path(), credentials);

    bool ok = true;
    for (const auto theme : {qm::kit::Theme::Light, qm::kit::Theme::Dark}) {
        const QString prefix = qm::test::use_theme(theme);
        MainWindow w;
        if (!qm::test::show_as_at_start(w))
            return 1;
        settle(w);

        const struct { QWidget *page; const char *name; } pages[] = {
            {w.workInterface, "work"},
            {w.modpackExtractInterface, "extract"},
            {w.generateResourcepackInterface, "resourcepack"},
        };
        for (const auto &p : pages) {
            w.switchTo(p.page);
            settle(w);
            ok = save_png(w, out, prefix + QString::fromLatin1(p.name)) && ok;
        }
        w.switchTo(w.settingInterface);
        // Chosen on the card, as the user does, so that the page shows that API's cards.
        for (const char *api : {"0", "2"}) {
            w.settingInterface->translateAPICard->buttons().at(QByteArray(api).toInt())->click();
            settle(w);
            ok = save_png(w, out, prefix + QStringLiteral("settings_api") + QString::fromLatin1(api)) && ok;
        }
        w.settingInterface->verticalScrollBar()->setValue(w.settingInterface->verticalScrollBar()->maximum());
        QTest::qWait(100);
        ok = save_png(w, out, prefix + QStringLiteral("settings_bottom")) && ok;
        w.navigationInterface->expand();
        QTest::qWait(400);
        ok = save_png(w, out, prefix + QStringLiteral("pane_expanded")) && ok;
        w.navigationInterface->collapse();
        w.settingInterface->translateAPICard->buttons().at(1)->click();
    }
    return ok ? 0 : 1;
}
