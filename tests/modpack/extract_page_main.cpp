// Runs the extraction page's QtTest objects in one offscreen application, with the built-in
// resources, a configuration in a temporary folder and no fades or delays from the kit.
#include "common/config/config.h"
#include "common/util/time_zone.h"
#include "kit/widgets/info_bar.h"
#include "kit/widgets/state_tool_tip.h"
#include "resource/register_resources.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

QObject *make_folder_list_card_test();
QObject *make_extract_page_test();

int main(int argc, char **argv)
{
    qm::util::name_local_time_zone();
    qm::register_resources();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    auto &cfg = qm::cfg();
    cfg.load_file(dir.filePath(QStringLiteral("config/config.json")));
    qm::kit::set_config_store(&cfg);
    qm::kit::InfoBar::setFadeDuration(0);
    // Done tool tips stay for the whole test, so that their end state can be read.
    qm::kit::StateToolTip::setDoneDelay(600000);

    int failed = 0;
    for (auto make : {make_folder_list_card_test, make_extract_page_test}) {
        std::unique_ptr<QObject> test(make());
        failed += QTest::qExec(test.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
