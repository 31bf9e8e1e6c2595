// A test fixture for runs of the translation worker: a temporary working folder (where the
// progress caches go), documents read from JSON entries, and a run that collects every report.
#pragma once

#include "common/json/json.h"
#include "common/lang/lang.h"
#include "common/translate/lang_translate_thread.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace qm::test {

using Entries = QList<QPair<QString, QString>>;

class WorkerFixture : public ::testing::Test
{
protected:
    using Worker = qm::translate::LangTranslateThread;

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_old = QDir::currentPath();
        // The work folder (and so every progress cache) lives under the current directory.
        QDir::setCurrent(m_dir.path());
    }
    void TearDown() override { QDir::setCurrent(m_old); }

    std::shared_ptr<qm::lang::Lang> document(const QString &name, const Entries &entries)
    {
        boost::json::object object;
        for (const auto &e : entries)
            object[qm::json::to_json_string(e.first)] = qm::json::to_json_value(e.second);
        const QString path = m_dir.filePath(name + ".json");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(qm::json::dumps(object, 4)));
        file.close();
        auto doc = std::make_shared<qm::lang::Lang>();
        doc->read_lang(path);
        return doc;
    }

    // Everything the worker reported, in arrival order on this (the GUI) thread, as "signal:text".
    QStringList run(Worker &worker)
    {
        QStringList log;
        QObject receiver;
        QObject::connect(&worker, &Worker::progress, &receiver,
                         [&](int p) { log << "progress:" + QString::number(p); });
        QObject::connect(&worker, &Worker::index, &receiver, [&](const QString &t) { log << "index:" + t; });
        QObject::connect(&worker, &Worker::info, &receiver, [&](const QString &t) { log << "info:" + t; });
        QObject::connect(&worker, &Worker::remain_time, &receiver,
                         [&](const QString &t) { log << "remain:" + t; });
        QObject::connect(&worker, &Worker::error, &receiver, [&](const QString &t) { log << "error:" + t; });
        QObject::connect(&worker, &Worker::finished, &receiver, [&] { log << "finished"; });
        QEventLoop loop;
        QObject::connect(&worker, &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, &loop, [&] {
            ADD_FAILURE() << "the run did not end";
            loop.quit();
        });
        guard.start(30000);
        worker.start();
        loop.exec();
        worker.wait();
        // Anything still queued arrives now: nothing may come after the end report.
        QCoreApplication::processEvents();
        return log;
    }

    static int count_of(const QStringList &log, const QString &prefix)
    {
        int n = 0;
        for (const QString &line : log)
            n += line.startsWith(prefix);
        return n;
    }

    // The progress cache on disk as "key=trans" lines; reading a document leaves "{}" there.
    static QStringList cache_of(const qm::lang::Lang &doc)
    {
        QFile file(doc.cache_file_path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const auto value = qm::json::parse(file.readAll().toStdString());
        QStringList lines;
        for (const auto &member : value.as_object())
            lines << qm::json::to_qstring(member.key()) + "=" +
                         qm::json::to_qstring(member.value().as_object().at("trans").as_string());
        return lines;
    }

    QTemporaryDir m_dir;
    QString m_old;
};

} // namespace qm::test
