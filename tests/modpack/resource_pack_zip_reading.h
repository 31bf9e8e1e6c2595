// Reading back a resource-pack zip in the tests: the entries in central-directory order with
// their general-purpose flags, method and time, and each entry's bytes.
#pragma once

#include <QByteArray>
#include <QString>

#include <ctime>
#include <vector>

namespace qm::test {

struct ZipListing
{
    QString name;
    unsigned flags = 0;  // general-purpose bit flags; 0x800 is "name in UTF-8"
    unsigned method = 0; // 0 stored, 8 deflated
    std::time_t mtime = 0;
    QByteArray data;
};

// Fails the current test when the file is no readable zip.
std::vector<ZipListing> read_zip_listing(const QString &path);

QByteArray read_file_bytes(const QString &path);

} // namespace qm::test
