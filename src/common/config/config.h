// The program's settings: every item of the settings file, the three credentials that live in
// the platform credential store instead, and the one instance cfg().
//
// Start-up in two steps: load_file() before the application object exists (the zoom setting is
// needed to create it), attach_credentials() right after (the credential store needs it).
#pragma once

#include "common/config/credential_store.h"
#include "common/config/urls.h"
#include "common/version.h"
#include "common/config/store/config_store.h"

#include <QHash>

namespace qm::config {

using kit::ConfigItem;
using kit::OptionsConfigItem;

class Config : public kit::ConfigStore
{
    Q_OBJECT
public:
    explicit Config(QObject *parent = nullptr);

    ConfigItem workFolder;
    ConfigItem cacheFolder;
    ConfigItem saveFolder;
    OptionsConfigItem dpiScale;
    ConfigItem checkUpdateAtStartUp;
    ConfigItem keepOriginal;
    ConfigItem lowVersionLangFormat;
    OptionsConfigItem translateApi;
    ConfigItem appKey;
    ConfigItem appSecret;
    ConfigItem orgId;
    ConfigItem secretKey;
    ConfigItem openaiUrl;
    ConfigItem modelName;
    OptionsConfigItem gameVersion;
    ConfigItem metaName;
    ConfigItem metaDesc;
    ConfigItem iconPath;

    // Step 1: the settings file. Credentials found in it are in effect at once and stay in
    // the file until the credential store has confirmed that it holds them.
    void load_file(const QString &path = QString::fromLatin1(CONFIG_FILE_PATH));

    // Step 2: the credentials. Entries of the store win; values only in the file are written
    // into the store, and the file is rewritten without them once the store has confirmed.
    // Returns a message for the user when the store could not be reached (values then stay
    // in memory for this run and the file keeps them), else empty text.
    QString attach_credentials(CredentialStore &store);

    bool is_credential(const ConfigItem &item) const;
    // The last credential-store failure of this run, empty when there was none.
    QString credential_problem() const { return m_credentialProblem; }

Q_SIGNALS:
    // A credential could not be stored; the value holds in memory for this run only.
    void credentialStoreFailed(const QString &message);

protected:
    bool isFileItem(const ConfigItem &item) const override;
    void storeOutsideFile(ConfigItem &item, const QVariant &value) override;
    void afterLoad(const boost::json::object &root) override;
    void beforeSave(boost::json::object &root) const override;

private:
    void report(const QString &message);

    CredentialStore *m_credentials = nullptr;
    // Credentials still held by the settings file (as stored there), not yet in the store.
    QHash<const ConfigItem *, boost::json::value> m_onlyInFile;
    QString m_credentialProblem;
};

// The one configuration of the program (settings file "config/config.json").
Config &cfg();

} // namespace qm::config

namespace qm {
using config::cfg;
}
