/*
 * Reads a zip in two passes and joins them by entry index. The central directory is parsed by hand
 * for name, flags and method, then libzip adds the time and the unpacked bytes. The names are
 * compared at each index to prove that both passes mean the same entry. A file that cannot be
 * opened gives empty bytes, which then fail at the search for the end record.
 */
#include "resource_pack_zip_reading.h"

#include <QFile>

#include <gtest/gtest.h>
#include <zip.h>

namespace qm::test {

namespace {

unsigned le16(const QByteArray &b, int at)
{
    // The casts to quint8 keep a byte such as 0xFF from being sign-extended where char is signed.
    // The bytes 34 12 give 0x1234.
    return unsigned(quint8(b[at])) | unsigned(quint8(b[at + 1])) << 8;
}

unsigned le32(const QByteArray &b, int at)
{
    return le16(b, at) | le16(b, at + 2) << 16;
}

// libzip does not hand out the flag bits, so they are read from the central directory itself.
void read_central_directory(const QByteArray &bytes, std::vector<ZipListing> &out)
{
    // Searched from the back, as the record stands at the end and entry data may hold the same
    // four bytes.
    const int end = bytes.lastIndexOf(QByteArray("PK\x05\x06", 4));
    // A failed ASSERT returns from this helper alone; the caller goes on with the entries gathered
    // so far.
    ASSERT_GE(end, 0) << "no end of central directory";
    int at = int(le32(bytes, end + 16));
    const unsigned count = le16(bytes, end + 10);
    for (unsigned i = 0; i < count; ++i) {
        ASSERT_EQ(bytes.mid(at, 4), QByteArray("PK\x01\x02", 4));
        ZipListing e;
        e.flags = le16(bytes, at + 8);
        e.method = le16(bytes, at + 10);
        const unsigned name_len = le16(bytes, at + 28);
        const unsigned extra_len = le16(bytes, at + 30);
        const unsigned comment_len = le16(bytes, at + 32);
        e.name = QString::fromUtf8(bytes.mid(at + 46, name_len));
        out.push_back(e);
        // A header is 46 fixed bytes, then name, extra field and comment: a 10-byte name with
        // nothing after it moves at by 56.
        at += 46 + name_len + extra_len + comment_len;
    }
}

} // namespace

QByteArray read_file_bytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

std::vector<ZipListing> read_zip_listing(const QString &path)
{
    std::vector<ZipListing> out;
    read_central_directory(read_file_bytes(path), out);
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    EXPECT_NE(archive, nullptr) << "zip_open " << code;
    if (!archive)
        return out;
    EXPECT_EQ(zip_get_num_entries(archive, 0), zip_int64_t(out.size()));
    for (std::size_t i = 0; i < out.size() && zip_int64_t(i) < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        EXPECT_EQ(zip_stat_index(archive, i, 0, &st), 0);
        EXPECT_EQ(QString::fromUtf8(st.name), out[i].name);
        out[i].mtime = st.mtime;
        zip_file_t *f = zip_fopen_index(archive, i, 0);
        EXPECT_NE(f, nullptr);
        if (!f)
            continue;
        QByteArray data(int(st.size), '\0');
        EXPECT_EQ(zip_fread(f, data.data(), st.size), zip_int64_t(st.size));
        zip_fclose(f);
        out[i].data = data;
    }
    zip_discard(archive);
    return out;
}

} // namespace qm::test
