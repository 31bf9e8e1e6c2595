#include "common/sources/zip_writer.h"

#include "common/error.h"
#include "common/text/atomic_write.h"

#include <QFile>

#include <zip.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include <unistd.h>

namespace qm::sources {

namespace {

// A source's answer to ZIP_SOURCE_ERROR: its error written into libzip's buffer.
zip_int64_t error_to_data(int code, int system_error, void *data, zip_uint64_t len)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_error_set(&error, code, system_error);
    const zip_int64_t n = zip_error_to_data(&error, data, len);
    zip_error_fini(&error);
    return n;
}

} // namespace

// The archive's own file: a temporary file beside the target, written through a large buffer
// (libzip's own file output writes in steps of a few KiB), renamed over the target at the end.
struct ZipWriter::Target
{
    static constexpr std::size_t kBuffer = 1 << 20;

    QByteArray target;
    QByteArray temp;
    int fd = -1;
    std::vector<char> buffer;
    qint64 buffer_at = 0; // the file offset of the buffer's first byte
    qint64 position = 0;
    qint64 size = 0;
    int error = 0;
    int system_error = 0;

    explicit Target(const QString &path) : target(QFile::encodeName(path)) {}
    ~Target() { discard(); }

    zip_int64_t fail(int code, int system = errno)
    {
        error = code;
        system_error = system;
        return -1;
    }

    bool flush()
    {
        if (!qm::text::write_fully(fd, buffer.data(), qint64(buffer.size()), buffer_at))
            return false;
        buffer.clear();
        buffer_at = position;
        return true;
    }

    void discard()
    {
        if (fd < 0)
            return;
        ::close(fd);
        fd = -1;
        ::unlink(temp.constData());
    }

    zip_int64_t begin()
    {
        // A name of our own, so the new file gets the permissions of any file the user makes.
        fd = qm::text::open_beside(target, temp);
        if (fd < 0)
            return fail(ZIP_ER_TMPOPEN);
        buffer.reserve(kBuffer);
        buffer_at = position = size = 0;
        return 0;
    }

    zip_int64_t write(const void *data, zip_uint64_t len)
    {
        if (buffer.size() + len > kBuffer && !flush())
            return fail(ZIP_ER_WRITE);
        if (len >= kBuffer) {
            buffer.assign(static_cast<const char *>(data), static_cast<const char *>(data) + len);
            buffer_at = position;
            position += qint64(len);
            if (!flush())
                return fail(ZIP_ER_WRITE);
        } else {
            buffer.insert(buffer.end(), static_cast<const char *>(data), static_cast<const char *>(data) + len);
            position += qint64(len);
        }
        size = std::max(size, position);
        return zip_int64_t(len);
    }

    zip_int64_t seek(const zip_source_args_seek_t &to)
    {
        qint64 at = to.offset;
        if (to.whence == SEEK_CUR)
            at += position;
        else if (to.whence == SEEK_END)
            at += size;
        if (at < 0)
            return fail(ZIP_ER_INVAL, 0);
        if (!flush())
            return fail(ZIP_ER_WRITE);
        position = buffer_at = at;
        return 0;
    }

    zip_int64_t commit()
    {
        if (!flush())
            return fail(ZIP_ER_WRITE);
        const int fd_closed = ::close(fd);
        fd = -1;
        if (fd_closed != 0) {
            const int e = errno;
            ::unlink(temp.constData());
            return fail(ZIP_ER_WRITE, e);
        }
        if (::rename(temp.constData(), target.constData()) != 0) {
            const int e = errno;
            ::unlink(temp.constData());
            return fail(ZIP_ER_RENAME, e);
        }
        return 0;
    }

    static zip_int64_t callback(void *state, void *data, zip_uint64_t len, zip_source_cmd_t cmd)
    {
        auto &t = *static_cast<Target *>(state);
        switch (cmd) {
        case ZIP_SOURCE_SUPPORTS:
            return ZIP_SOURCE_SUPPORTS_WRITABLE;
        case ZIP_SOURCE_STAT:
            // Always a new archive: whatever is at the target is replaced, never read.
            // (libzip takes a read error "no such file" for an archive that is still to be made.)
            return t.fail(ZIP_ER_READ, ENOENT);
        case ZIP_SOURCE_BEGIN_WRITE:
            return t.begin();
        case ZIP_SOURCE_WRITE:
            return t.write(data, len);
        case ZIP_SOURCE_TELL_WRITE:
            return t.position;
        case ZIP_SOURCE_SEEK_WRITE:
            if (len < sizeof(zip_source_args_seek_t))
                return t.fail(ZIP_ER_INVAL, 0);
            return t.seek(*static_cast<const zip_source_args_seek_t *>(data));
        case ZIP_SOURCE_COMMIT_WRITE:
            return t.commit();
        case ZIP_SOURCE_ROLLBACK_WRITE:
            t.discard();
            return 0;
        case ZIP_SOURCE_REMOVE:
            // Only asked for an archive without entries, which commit() refuses before: the
            // target is never removed.
            return 0;
        case ZIP_SOURCE_ERROR:
            return error_to_data(t.error, t.system_error, data, len);
        case ZIP_SOURCE_FREE:
            return 0;
        default:
            // Reading: there is nothing to read in an archive that is always new.
            return t.fail(ZIP_ER_OPNOTSUPP, 0);
        }
    }
};

struct ZipWriterCallbacks
{
    // Reads the whole file into the writer's read buffer, which every file entry shares.
    static void read(ZipWriter::FileSource &s)
    {
        qm::text::RegularFile file(s.path);
        s.size = file.read_into(s.writer->m_read, s.limit);
    }

    static bool load(ZipWriter::FileSource &s)
    {
        if (s.loaded)
            return true;
        try {
            read(s);
            s.loaded = true;
            return true;
        } catch (const qm::Error &e) {
            if (s.writer->m_failure.isEmpty())
                s.writer->m_failure = e.message();
        } catch (const std::exception &) {
            if (s.writer->m_failure.isEmpty())
                s.writer->m_failure = QStringLiteral("无法读取文件 %1：内存不足").arg(s.path);
        }
        s.error = ZIP_ER_READ;
        return false;
    }

    // libzip asks for the size before it opens an entry; both read the file, once.
    static zip_int64_t file_source(void *state, void *data, zip_uint64_t len, zip_source_cmd_t cmd)
    {
        auto &s = *static_cast<ZipWriter::FileSource *>(state);
        switch (cmd) {
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                  ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        case ZIP_SOURCE_STAT: {
            if (len < sizeof(zip_stat_t)) {
                s.error = ZIP_ER_INVAL;
                return -1;
            }
            if (!load(s))
                return -1;
            auto *st = static_cast<zip_stat_t *>(data);
            zip_stat_init(st);
            st->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
            st->size = zip_uint64_t(s.size);
            st->mtime = s.writer->m_time;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_OPEN:
            if (!load(s))
                return -1;
            s.offset = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            const qint64 n = std::min<qint64>(qint64(len), s.size - s.offset);
            if (n > 0)
                std::memcpy(data, s.writer->m_read.data() + s.offset, size_t(n));
            s.offset += n;
            return n;
        }
        case ZIP_SOURCE_CLOSE:
            // Each entry is read once, just before it is written; the next one takes the buffer.
            s.loaded = false;
            return 0;
        case ZIP_SOURCE_ERROR:
            return error_to_data(s.error, 0, data, len);
        case ZIP_SOURCE_FREE:
            return 0;
        default:
            s.error = ZIP_ER_OPNOTSUPP;
            return -1;
        }
    }

    static int cancel(zip_t *, void *state)
    {
        const auto &cancelled = *static_cast<const std::function<bool()> *>(state);
        return cancelled() ? 1 : 0;
    }
};

ZipWriter::ZipWriter(const QString &path) : m_path(path), m_time(std::time(nullptr))
{
    m_target = std::make_unique<Target>(path);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *file = zip_source_function_create(&Target::callback, m_target.get(), &error);
    if (file)
        m_archive.reset(zip_open_from_source(file, ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!m_archive) {
        if (file)
            zip_source_free(file);
        const QString reason = zip_error_text(&error);
        zip_error_fini(&error);
        throw Error(QStringLiteral("无法创建压缩包 %1：%2").arg(path, reason));
    }
    zip_error_fini(&error);
}

ZipWriter::~ZipWriter() = default;

void ZipWriter::add(const QString &name, zip_source *source, const QString &what)
{
    zip *archive = m_archive.get();
    if (!source)
        throw Error(QStringLiteral("无法将 %1 加入压缩包 %2：%3").arg(what, m_path, archive_error_text(archive)));
    const QByteArray utf8 = name.toUtf8();
    // Marked as UTF-8; libzip sets the flag in the archive only for names that are not ASCII.
    const zip_int64_t index = zip_file_add(archive, utf8.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        zip_source_free(source);
        throw Error(QStringLiteral("无法将 %1 加入压缩包 %2：%3").arg(what, m_path, archive_error_text(archive)));
    }
    if (zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0) != 0)
        throw Error(QStringLiteral("无法将 %1 加入压缩包 %2：%3").arg(what, m_path, archive_error_text(archive)));
    ++m_count;
}

void ZipWriter::add_file(const QString &name, const QString &file_path, qint64 limit)
{
    m_sources.push_back({this, file_path, limit});
    add(name, zip_source_function(m_archive.get(), &ZipWriterCallbacks::file_source, &m_sources.back()), file_path);
}

void ZipWriter::add_bytes(const QString &name, const QByteArray &bytes)
{
    m_buffers.push_back(bytes);
    const QByteArray &kept = m_buffers.back();
    add(name, zip_source_buffer(m_archive.get(), kept.constData(), zip_uint64_t(kept.size()), 0), name);
}

bool ZipWriter::commit(const std::function<bool()> &cancelled)
{
    if (m_count == 0)
        throw Error(QStringLiteral("无法写入压缩包 %1：没有要写入的文件").arg(m_path));
    zip *archive = m_archive.get();
    if (cancelled)
        zip_register_cancel_callback_with_state(archive, &ZipWriterCallbacks::cancel, nullptr,
                                                const_cast<std::function<bool()> *>(&cancelled));
    if (zip_close(archive) != 0) {
        zip_register_cancel_callback_with_state(archive, nullptr, nullptr, nullptr);
        if (zip_error_code_zip(zip_get_error(archive)) == ZIP_ER_CANCELLED && m_failure.isEmpty())
            return false;
        throw Error(QStringLiteral("无法写入压缩包 %1：%2")
                        .arg(m_path, m_failure.isEmpty() ? archive_error_text(archive) : m_failure));
    }
    // Closed and written: the handle no longer owns anything.
    (void)m_archive.release();
    return true;
}

} // namespace qm::sources
