// A small configuration store for the card tests: one item of each kind the cards bind to,
// saved into a temporary folder.
#pragma once

#include "common/config/store/config_store.h"

#include <QTemporaryDir>

class KitTestStore : public qm::kit::ConfigStore
{
public:
    KitTestStore()
        : flag(QStringLiteral("Test"), QStringLiteral("Flag"), false, std::make_shared<qm::kit::BoolValidator>()),
          api(QStringLiteral("Test"), QStringLiteral("Api"), QStringLiteral("1"),
              {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")}),
          zoom(QStringLiteral("Test"), QStringLiteral("Zoom"), QStringLiteral("Auto"),
               {1, 1.25, 1.5, 1.75, 2, QStringLiteral("Auto")}, true)
    {
        registerItem(flag);
        registerItem(api);
        registerItem(zoom);
        load(m_dir.filePath(QStringLiteral("config.json")));
        qm::kit::set_config_store(this);
    }
    ~KitTestStore() override { qm::kit::set_config_store(nullptr); }

    qm::kit::ConfigItem flag;
    qm::kit::OptionsConfigItem api;
    qm::kit::OptionsConfigItem zoom;

private:
    QTemporaryDir m_dir;
};
