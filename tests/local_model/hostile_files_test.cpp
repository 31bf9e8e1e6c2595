// A model folder whose files were replaced by things that are no regular files: the load fails
// at once, naming the file and what it is. An open that blocked would hang this program;
// ctest's time-out then fails it.
#include "common/error.h"
#include "common/translate/local/local_model.h"
#include "support/hostile_files.h"
#include "support/tiny_models.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace {

using qm::test::load_failure;

} // namespace

TEST(LocalModelHostileFiles, FilesThatAreNoRegularFilesFailWithTheirNameAndKind)
{
    using Replace = std::function<void(const QString &)>;
    const Replace fifo = [](const QString &p) { qm::test::make_fifo(p); };
    const Replace zero = [](const QString &p) { qm::test::make_link(QStringLiteral("/dev/zero"), p); };
    const Replace socket = [](const QString &p) { qm::test::make_socket(p); };
    const Replace folder = [](const QString &p) { ASSERT_TRUE(QDir().mkpath(p)); };
    struct Case
    {
        const char *file;
        Replace replace;
        const char *reason;
    };
    const Case cases[] = {
        {"config.json", fifo, "命名管道"},
        {"generation_config.json", zero, "设备文件"},
        {"vocab.json", socket, "套接字"},
        {"source.spm", fifo, "命名管道"},
        {"target.spm", folder, "文件夹"},
        {"model.safetensors", fifo, "命名管道"},
        {"model.safetensors", zero, "设备文件"},
        // No safetensors: the PyTorch archive is read instead.
        {"pytorch_model.bin", fifo, "命名管道"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.reason);
        const QString model = qm::test::copy_folder(qm::test::tiny_model());
        const QString path = model + QLatin1Char('/') + QLatin1String(c.file);
        if (QLatin1String(c.file) == QLatin1String("pytorch_model.bin"))
            ASSERT_TRUE(QFile::remove(model + QStringLiteral("/model.safetensors")));
        QFile::remove(path);
        ASSERT_NO_FATAL_FAILURE(c.replace(path));
        const QString message = load_failure(model);
        EXPECT_TRUE(message.startsWith(QStringLiteral("本地模型加载失败：%1：").arg(QDir::toNativeSeparators(path))))
            << message.toStdString();
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.reason))) << message.toStdString();
    }
}
