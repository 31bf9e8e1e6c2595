// The widget kit's configuration store: the items of a program, their persistence in one JSON
// settings file of groups and keys, and the change signals. A program derives from it, declares
// its items as members and registers them in order; the kit's own theme items come first.
#pragma once

#include "common/config/store/config_item.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <boost/json/object.hpp>

namespace qm::kit {

class ConfigStore : public QObject
{
    Q_OBJECT
public:
    explicit ConfigStore(QObject *parent = nullptr);
    ~ConfigStore() override;

    ThemeConfigItem themeMode;
    ColorConfigItem themeColor;

    // The current value of an item; callable from any thread.
    QVariant get(const ConfigItem &item) const { return item.value(); }

    // Changes an item (GUI thread only). An invalid value is corrected first; a value equal to
    // the current one does nothing at all. Otherwise: valueChanged, the settings file written
    // (or the item handed to storeOutsideFile), appRestartSig for a restart item, themeChanged
    // for themeMode. A failed write is reported through saveFailed, never thrown.
    void set(ConfigItem &item, const QVariant &value);

    // Reads the settings file; items missing from it keep their defaults. A file that is not a
    // JSON object of groups is left alone and moved to "<file>.bak" before the first write.
    void load(const QString &filePath);
    const QString &filePath() const { return m_filePath; }
    // True when the last load found a file it could not use.
    bool loadedBrokenFile() const { return m_broken; }

    // Writes every file item now; false (and saveFailed) when that was not possible.
    bool save();

    const QList<ConfigItem *> &items() const { return m_items; }

Q_SIGNALS:
    void appRestartSig();
    void themeChanged(qm::kit::Theme theme);
    void saveFailed(const QString &message);

protected:
    void registerItem(ConfigItem &item);

    // Items kept out of the settings file (secrets) answer false and are given to
    // storeOutsideFile when they change.
    virtual bool isFileItem(const ConfigItem &item) const;
    virtual void storeOutsideFile(ConfigItem &item, const QVariant &value);
    // Called with the parsed file after load() and with the content about to be written by save().
    virtual void afterLoad(const boost::json::object &root);
    virtual void beforeSave(boost::json::object &root) const;

    // Sets a value without signals or writes (loading, credentials read at start-up).
    void assignSilently(ConfigItem &item, const QVariant &value);

private:
    QList<ConfigItem *> m_items;
    QString m_filePath;
    bool m_broken = false;
};

// The store the kit's own cards and style sheets act on; the program points it at its Config.
ConfigStore &config_store();
void set_config_store(ConfigStore *store);

} // namespace qm::kit
