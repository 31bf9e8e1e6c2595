#include "common/config/store/config_store.h"

#include "common/error.h"
#include "common/json/json.h"
#include "common/text/atomic_write.h"
#include "common/text/utf8.h"

#include <QFile>
#include <atomic>

namespace qm::kit {

ConfigStore::ConfigStore(QObject *parent)
    : QObject(parent),
      themeMode(QStringLiteral("Appearance"), QStringLiteral("ThemeMode"), Theme::Light),
      themeColor(QStringLiteral("Appearance"), QStringLiteral("ThemeColor"), QColor(0x00, 0x9f, 0xaa))
{
    // Pages may connect themeChanged across threads.
    qRegisterMetaType<qm::kit::Theme>("qm::kit::Theme");
    registerItem(themeMode);
    registerItem(themeColor);
}

ConfigStore::~ConfigStore() = default;

void ConfigStore::registerItem(ConfigItem &item)
{
    m_items.append(&item);
}

bool ConfigStore::isFileItem(const ConfigItem &) const
{
    return true;
}

void ConfigStore::storeOutsideFile(ConfigItem &, const QVariant &) {}

void ConfigStore::afterLoad(const boost::json::object &) {}

void ConfigStore::beforeSave(boost::json::object &) const {}

void ConfigStore::assignSilently(ConfigItem &item, const QVariant &value)
{
    item.assign(item.corrected(value));
}

void ConfigStore::set(ConfigItem &item, const QVariant &value)
{
    if (!item.assign(item.corrected(value)))
        return;
    const QVariant now = item.value();
    Q_EMIT item.valueChanged(now);
    if (isFileItem(item))
        save();
    else
        storeOutsideFile(item, now);
    if (item.restart())
        Q_EMIT appRestartSig();
    if (&item == &themeMode)
        Q_EMIT themeChanged(now.value<Theme>());
}

void ConfigStore::load(const QString &filePath)
{
    m_filePath = filePath;
    m_broken = false;
    for (ConfigItem *item : m_items)
        assignSilently(*item, item->defaultValue());
    if (!QFile::exists(filePath))
        return;
    boost::json::object root;
    try {
        const boost::json::value parsed = qm::json::parse(qm::text::read_file_bytes(filePath).toStdString());
        if (!parsed.is_object())
            throw qm::Error(QStringLiteral("配置文件的顶层不是对象"));
        root = parsed.get_object();
        for (const auto &group : root)
            if (!group.value().is_object())
                throw qm::Error(QStringLiteral("配置文件的分组不是对象"));
    } catch (const qm::Error &) {
        m_broken = true;
        return;
    }
    for (ConfigItem *item : m_items) {
        const auto *group = root.if_contains(qm::json::to_json_string(item->group()));
        if (!group)
            continue;
        const auto *stored = group->get_object().if_contains(qm::json::to_json_string(item->name()));
        if (stored)
            assignSilently(*item, item->deserialize(*stored));
    }
    afterLoad(root);
}

bool ConfigStore::save()
{
    if (m_filePath.isEmpty())
        return true;
    if (m_broken) {
        // Keep the file we could not read; it may hold settings the user wants back. It is
        // copied, not moved, and the new file replaces it in one step below, so a complete
        // settings file exists at every moment; an older backup stays until the copy is whole.
        const QString backup = m_filePath + QStringLiteral(".bak");
        if (QFile::exists(m_filePath)) {
            try {
                qm::text::write_file_atomic(backup, qm::text::read_file_bytes(m_filePath));
            } catch (const qm::Error &e) {
                Q_EMIT saveFailed(QStringLiteral("无法备份损坏的配置文件 %1：%2").arg(m_filePath, e.message()));
                return false;
            }
        }
        m_broken = false;
    }
    boost::json::object root;
    for (const ConfigItem *item : m_items) {
        if (!isFileItem(*item))
            continue;
        boost::json::value &group = root[qm::json::to_json_string(item->group())];
        if (!group.is_object())
            group = boost::json::object();
        group.get_object()[qm::json::to_json_string(item->name())] = item->serialize(item->value());
    }
    beforeSave(root);
    try {
        const std::string text = qm::json::dumps(root, 4);
        qm::text::write_file_atomic(m_filePath, QByteArray(text.data(), static_cast<int>(text.size())));
    } catch (const qm::Error &e) {
        Q_EMIT saveFailed(QStringLiteral("保存配置失败：%1").arg(e.message()));
        return false;
    }
    return true;
}

namespace {

ConfigStore &default_store()
{
    static ConfigStore store;
    return store;
}

std::atomic<ConfigStore *> g_store{nullptr};

} // namespace

ConfigStore &config_store()
{
    ConfigStore *store = g_store.load();
    return store ? *store : default_store();
}

void set_config_store(ConfigStore *store)
{
    g_store.store(store);
}

} // namespace qm::kit
