// A work folder of its own for each test: the working directory and the work-folder setting
// point into a temporary folder while the test runs.
#pragma once

#include "common/config/config.h"
#include "common/text/atomic_write.h"
#include "common/text/utf8.h"

#include <QDir>
#include <QTemporaryDir>
#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

class LangFixture : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(tmp.isValid());
        // Saved before the switch so that TearDown can go back. The current directory belongs to
        // the whole process, so two of these tests cannot run at once in one process.
        previous = QDir::currentPath();
        QDir::setCurrent(tmp.path());
        qm::cfg().set(qm::cfg().workFolder, QStringLiteral("work"));
    }
    // Leaves the folder before tmp's destructor removes it; Windows does not delete a process's
    // current directory.
    void TearDown() override { QDir::setCurrent(previous); }

    static void write(const QString &path, const QByteArray &bytes)
    {
        qm::text::write_file_atomic(path, bytes);
    }
    static QByteArray read(const QString &path) { return qm::text::read_file_bytes(path); }
    static QStringList cacheFiles()
    {
        return QDir(QStringLiteral("work/.vesk/cache")).entryList(QDir::Files, QDir::Name);
    }

    using Entries = std::vector<std::pair<std::string, std::string>>;
    // A vector keeps the order, which comparing two Boost.JSON objects would ignore. Values that
    // are not strings are serialized, so the number 3 and the text 3 come out alike.
    static Entries entries(const boost::json::object &o)
    {
        Entries out;
        for (const auto &kv : o)
            out.emplace_back(std::string(kv.key()), kv.value().is_string() ? std::string(kv.value().get_string())
                                                                           : boost::json::serialize(kv.value()));
        return out;
    }

    QTemporaryDir tmp;
    QString previous;
};
