/*
 * Three threads poll one setting while the main thread flips it between two known strings; a read
 * that equals neither is counted, and the count is checked after the joins.
 */
#include "common/config/config.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// Workers read settings while the GUI thread changes them: every read is a whole value.
TEST(ConfigThreads, GetFromWorkersSeesWholeValues)
{
    QTemporaryDir dir;
    qm::config::Config config;
    config.load_file(dir.filePath(QStringLiteral("config.json")));
    // Length and letter both differ, so a mix of the two equals neither.
    const QString a = QString(200, QLatin1Char('a'));
    const QString b = QString(300, QLatin1Char('b'));
    // Set before any reader starts, so the setting's initial value is not counted as bad.
    config.set(config.workFolder, a);

    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::vector<std::thread> readers;
    for (int t = 0; t < 3; ++t) {
        readers.emplace_back([&] {
            while (!stop.load()) {
                const QString v = config.get(config.workFolder).toString();
                if (v != a && v != b)
                    ++bad;
            }
        });
    }
    for (int i = 0; i < 200; ++i)
        config.set(config.workFolder, i % 2 ? a : b);
    stop = true;
    for (auto &t : readers)
        t.join();
    EXPECT_EQ(bad.load(), 0);
}
