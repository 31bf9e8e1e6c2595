/*
 * Exercises the credential store against a real keyring: first alone, with write, replace and
 * remove, then through the settings, where attaching the store moves keys out of a plain JSON
 * file. The settings file must be loaded before the store is attached. Each test removes the
 * entries it made.
 */
#include "common/config/config.h"
#include "common/config/keychain_credential_store.h"
#include "common/json/json.h"
#include "common/text/atomic_write.h"
#include "common/text/utf8.h"

#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

// Runs against the private keyring that scripts/with-keyring.sh starts.
class KeyringTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running too.
        if (qEnvironmentVariableIsEmpty("QM_IN_KEYRING"))
            GTEST_SKIP() << "needs scripts/with-keyring.sh";
    }
    // A service of its own per run, so nothing of the user's is ever read or replaced.
    qm::config::KeychainCredentialStore store{
        QStringLiteral("Quillmere-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces)};
};

TEST_F(KeyringTest, WritesReadsAndMissesEntries)
{
    const QString key = QStringLiteral("TranslateApi/AppKey");
    EXPECT_FALSE(store.read(key).has_value());
    // The value goes beyond ASCII, so the round trip also covers its encoding.
    store.write(key, QStringLiteral("密钥-1"));
    EXPECT_EQ(store.read(key).value_or(QString()), QStringLiteral("密钥-1"));
    // A second write under the same key must replace the first value.
    store.write(key, QStringLiteral("k2"));
    EXPECT_EQ(store.read(key).value_or(QString()), QStringLiteral("k2"));
    store.remove(key);
    EXPECT_FALSE(store.read(key).has_value());
}

TEST_F(KeyringTest, MigratesAnOldSettingsFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config/config.json"));
    qm::text::write_file_atomic(path, R"({"TranslateApi": {"AppKey": "k1", "AppSecret": "s1"}})");
    qm::config::Config config;
    config.load_file(path);
    EXPECT_TRUE(config.attach_credentials(store).isEmpty());
    // Parsed from disk again, because the key must be gone from the saved file and not just from
    // memory.
    const auto root = qm::json::parse(qm::text::read_file_bytes(path).toStdString()).as_object();
    EXPECT_FALSE(root.at("TranslateApi").as_object().contains("AppKey"));
    EXPECT_EQ(store.read(QStringLiteral("TranslateApi/AppKey")).value_or(QString()), QStringLiteral("k1"));
    EXPECT_EQ(store.read(QStringLiteral("TranslateApi/AppSecret")).value_or(QString()), QStringLiteral("s1"));
    // The keyring outlives the temporary folder, so the moved entries are removed by hand.
    store.remove(QStringLiteral("TranslateApi/AppKey"));
    store.remove(QStringLiteral("TranslateApi/AppSecret"));
}
