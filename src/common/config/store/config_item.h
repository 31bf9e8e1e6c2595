// One setting of the configuration store: bound to a group and key of the settings file, with a
// default, a validator and the restart flag. Its value may be read from any thread.
#pragma once

#include "common/config/store/theme.h"
#include "common/config/store/validators.h"

#include <QObject>
#include <QVariant>
#include <boost/json/value.hpp>

#include <memory>
#include <shared_mutex>

namespace qm::kit {

class ConfigItem : public QObject
{
    Q_OBJECT
public:
    ConfigItem(QString group, QString name, QVariant defaultValue,
               std::shared_ptr<const ConfigValidator> validator = nullptr, bool restart = false);

    const QString &group() const { return m_group; }
    const QString &name() const { return m_name; }
    // "group/name": the item's address in the settings file and in the credential store.
    QString key() const { return m_group + QLatin1Char('/') + m_name; }
    const QVariant &defaultValue() const { return m_default; }
    bool restart() const { return m_restart; }
    const ConfigValidator &validator() const { return *m_validator; }

    // A whole copy of the current value; safe while the GUI thread changes it.
    QVariant value() const;

    // The JSON form kept in the settings file, and back. A stored form that cannot be read
    // gives an invalid QVariant, which the validator then replaces by the default.
    virtual boost::json::value serialize(const QVariant &value) const;
    virtual QVariant deserialize(const boost::json::value &json) const;

    // The value the item would hold for `value`: itself when valid, otherwise corrected.
    QVariant corrected(const QVariant &value) const;

Q_SIGNALS:
    void valueChanged(const QVariant &value);

private:
    friend class ConfigStore;
    // Stores an already corrected value; returns false when it equals the current one.
    bool assign(const QVariant &value);

    QString m_group;
    QString m_name;
    QVariant m_default;
    std::shared_ptr<const ConfigValidator> m_validator;
    bool m_restart;
    mutable std::shared_mutex m_lock;
    QVariant m_value;
};

// An item whose value must be one of a fixed list of options.
class OptionsConfigItem : public ConfigItem
{
    Q_OBJECT
public:
    OptionsConfigItem(QString group, QString name, QVariant defaultValue, QVariantList options,
                      bool restart = false);
    const QVariantList &options() const { return m_options; }

private:
    QVariantList m_options;
};

// The theme mode: qm::kit::Theme, stored as "Light", "Dark" or "Auto".
class ThemeConfigItem : public OptionsConfigItem
{
    Q_OBJECT
public:
    ThemeConfigItem(QString group, QString name, Theme defaultValue);
    boost::json::value serialize(const QVariant &value) const override;
    QVariant deserialize(const boost::json::value &json) const override;
};

// A colour: QColor, stored as "#aarrggbb".
class ColorConfigItem : public ConfigItem
{
    Q_OBJECT
public:
    ColorConfigItem(QString group, QString name, const QColor &defaultValue);
    boost::json::value serialize(const QVariant &value) const override;
    QVariant deserialize(const boost::json::value &json) const override;
};

} // namespace qm::kit
