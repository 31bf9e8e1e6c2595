/*
 * Runs the startup routine with steps that only record their names, in a temporary folder that
 * holds a small settings file. One step also reads a setting, which shows whether the file had
 * been loaded by then.
 */
#include "common/config/config.h"
#include "common/text/atomic_write.h"
#include "common/util/startup.h"
#include "common/config/store/config_store.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The order the program starts in, and that the settings file is read before any step.
TEST(Startup, RunsTheStepsInOrderAfterTheSettingsFile)
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    // The settings path is relative, so the current folder has to change before the file is
    // written and stay changed until the start has run.
    QDir::setCurrent(dir.path());
    qm::text::write_file_atomic(QStringLiteral("config/config.json"),
                                R"({"Update": {"UpdateAtStartUp": false}, "TranslateApi": {"TranslateApi": "2"}})");
    std::vector<std::string> order;
    QString apiSeen;
    qm::util::StartupSteps steps;
    steps.load_glossary = [&] { order.push_back("glossary"); };
    steps.snapshot_translator_settings = [&] {
        order.push_back("translator");
        apiSeen = qm::cfg().get(qm::cfg().translateApi).toString();
    };
    steps.build_matcher = [&] { order.push_back("matcher"); };
    qm::util::start_before_application(steps);
    QDir::setCurrent(previous);

    EXPECT_EQ(order, (std::vector<std::string>{"glossary", "translator", "matcher"}));
    EXPECT_EQ(apiSeen, QStringLiteral("2"));
    // Compared as base pointers: both accessors must lead to one and the same object.
    EXPECT_EQ(&qm::kit::config_store(), static_cast<qm::kit::ConfigStore *>(&qm::cfg()));
    EXPECT_EQ(qm::cfg().filePath(), QStringLiteral("config/config.json"));
}
