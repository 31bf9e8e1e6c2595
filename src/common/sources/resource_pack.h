// A resource-pack zip, read only: the mods for which it already holds a Simplified Chinese
// language file. The archive is opened, walked once in archive order and closed.
#pragma once

#include <QString>
#include <QStringList>

namespace qm::sources {

class ResourcePack
{
public:
    // Throws qm::Error when the file is not a readable zip archive.
    explicit ResourcePack(const QString &path);

    const QString &path() const { return m_path; }
    // Ids of "assets/<id>/..." entries that contain "lang/zh_cn." (case-sensitive), each
    // once, in the order of their first such entry.
    const QStringList &mods() const { return m_mods; }

private:
    void get_mods_with_i18n();

    QString m_path;
    QStringList m_mods;
};

} // namespace qm::sources
