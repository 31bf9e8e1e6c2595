/*
 * Makes special files with POSIX calls and QFile, each helper ending in a fatal GoogleTest
 * assertion when the system refuses. A fixed table pairs name stems with words, and the last
 * function makes one entry per stem in a folder, so the two must be changed together.
 */
#include "support/hostile_files.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace qm::test {

namespace {

std::string native(const QString &path)
{
    return QFile::encodeName(path).toStdString();
}

} // namespace

void make_fifo(const QString &path)
{
    ASSERT_EQ(::mkfifo(native(path).c_str(), 0600), 0) << path.toStdString() << ": " << std::strerror(errno);
}

void make_socket(const QString &path)
{
    const std::string name = native(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Strictly less, because the copy below takes the ending zero too: a field of 108 bytes holds
    // a name of at most 107.
    ASSERT_LT(name.size(), sizeof address.sun_path) << "socket path too long: " << name;
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    // bind is what creates the entry in the folder; closing the descriptor does not remove it.
    const int bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    // Kept before close, which may overwrite errno.
    const int error = errno;
    ::close(fd);
    ASSERT_EQ(bound, 0) << name << ": " << std::strerror(error);
}

void make_link(const QString &target, const QString &path)
{
    ASSERT_TRUE(QFile::link(target, path)) << path.toStdString() << " -> " << target.toStdString();
}

void make_sparse(const QString &path, qint64 size)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    // Growing the file by resize writes no data, so even a huge size is quick to make.
    ASSERT_TRUE(file.resize(size)) << path.toStdString();
}

// A link carries the word of what it leads to: link-to-fifo has the same one as fifo.
const HostileEntry kHostileEntries[6] = {
    {"fifo", "命名管道"},       {"link-to-fifo", "命名管道"}, {"zero", "设备文件"},
    {"socket", "套接字"},       {"folder", "文件夹"},         {"dangling", "文件不存在"},
};

void make_hostile_entries(const QString &folder, const QString &suffix)
{
    const QDir dir(folder);
    const auto at = [&](const char *stem) { return dir.filePath(QString::fromUtf8(stem) + suffix); };
    // A failed assertion inside a helper returns from that helper alone; the wrapper makes this
    // function stop as well.
    ASSERT_NO_FATAL_FAILURE(make_fifo(at("fifo")));
    ASSERT_NO_FATAL_FAILURE(make_link(at("fifo"), at("link-to-fifo")));
    ASSERT_NO_FATAL_FAILURE(make_link(QStringLiteral("/dev/zero"), at("zero")));
    ASSERT_NO_FATAL_FAILURE(make_socket(at("socket")));
    ASSERT_TRUE(QDir().mkpath(at("folder")));
    // The target has no suffix and is not made here, which leaves the link dangling.
    ASSERT_NO_FATAL_FAILURE(make_link(dir.filePath(QStringLiteral("nothing-here")), at("dangling")));
}

} // namespace qm::test
