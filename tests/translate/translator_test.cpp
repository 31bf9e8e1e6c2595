// The translator's dispatch, start-up values and failures that do not depend on a service.
#include "common/translate/translator.h"

#include "common/config/config.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using qm::translate::BackendKind;
using qm::translate::StartupSettings;
using qm::translate::Translator;

TEST(BackendKind, StoredValuesAndKinds)
{
    // An empty kind means the text must be refused. The refused texts are near misses, such as a
    // leading blank, a leading zero and a decimal form, so a parser that trims or goes through a
    // number would fail here.
    const struct
    {
        QString stored;
        std::optional<BackendKind> kind;
    } cases[] = {
        {"0", BackendKind::Baidu}, {"1", BackendKind::LocalModel}, {"2", BackendKind::Chat},
        // only the exact texts name a back end
        {"3", std::nullopt}, {"", std::nullopt}, {" 1", std::nullopt}, {"01", std::nullopt},
        {"1.0", std::nullopt}, {"Baidu", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        EXPECT_EQ(qm::translate::parse_backend_kind(c.stored), c.kind);
        if (c.kind) {
            EXPECT_EQ(qm::translate::backend_code(*c.kind), c.stored);
        }
    }
}

TEST(Translator, UnknownBackEndGivesEveryTextBack)
{
    // The settings are static and outlive a test, so they must be set before each construction
    // whose result depends on them.
    Translator::set_startup_settings(StartupSettings{std::nullopt, true, "m"});
    Translator t("en", "zh", "k", "s");
    QStringList notices;
    QObject::connect(&t, &Translator::spec_format, [&](const QString &n) { notices << n; });
    for (const QString &text : {QString("Use &a #minecraft:stone"), QString(""), QString("icon.png")}) {
        const auto r = t.translate(text);
        EXPECT_EQ(r.text, text);
        EXPECT_FALSE(r.service_error);
        EXPECT_GE(r.seconds, 0.0);
        EXPECT_LT(r.seconds, 1.0);
    }
    // The first text holds "&a" and "#minecraft:stone", yet without a back end no spec_format
    // notice may come, even with the keep-original setting on.
    EXPECT_TRUE(notices.isEmpty());
}

TEST(Translator, KeepsItsStartUpValuesWhenTheyChangeLater)
{
    Translator::set_startup_settings(StartupSettings{std::nullopt, false, "m"});
    Translator first("en", "zh", "k", "s");
    // The change falls between two constructions: the first translator must stay without a back
    // end and hand "x" back, while the one built afterwards sees Baidu.
    Translator::set_startup_settings(StartupSettings{BackendKind::Baidu, true, "other"});
    EXPECT_EQ(first.api(), std::nullopt);
    EXPECT_EQ(first.translate("x").text, "x");
    EXPECT_EQ(Translator("en", "zh", "k", "s").api(), BackendKind::Baidu);
}

TEST(Translator, LocalBackEndWithoutModelFolderFailsAtConstruction)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString old = QDir::currentPath();
    // The working folder becomes an empty temporary one, so no model folder can be found from it.
    QDir::setCurrent(dir.path());
    Translator::set_startup_settings(StartupSettings{BackendKind::LocalModel, false, "m"});
    EXPECT_THROW(Translator("en", "zh", "k", "s"), qm::Error);
    // The check above is an EXPECT, so this line runs even when it fails. The old folder must be
    // back before dir is destroyed, since Windows cannot remove a current directory.
    QDir::setCurrent(old);
}

TEST(Translator, StartUpSnapshotIgnoresLaterChangesOfTheSettings)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("config.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"TranslateApi": {"TranslateApi": "2"}, "BackFill": {"KeepOriginal": true},
                  "ModelName": {"ModelName": "start-model"}})");
    file.close();
    auto &c = qm::cfg();
    c.load(path);
    Translator::capture_startup_settings();

    c.set(c.translateApi, QStringLiteral("0"));
    c.set(c.keepOriginal, false);
    c.set(c.modelName, QStringLiteral("later-model"));
    // Proves that the live settings did change; otherwise the snapshot checks below would pass
    // without showing anything.
    ASSERT_EQ(c.get(c.translateApi).toString(), "0");

    const StartupSettings s = Translator::startup_settings();
    EXPECT_EQ(s.api, BackendKind::Chat);
    EXPECT_TRUE(s.original);
    EXPECT_EQ(s.model_name, "start-model");
    EXPECT_EQ(Translator("en", "zh", "k", "s").api(), BackendKind::Chat);
}

namespace {

// A translator with real credentials whose back end fails or answers with a text that quotes them.
class QuotingTranslator : public Translator
{
public:
    // The second credential contains +, &, = and /, so a removal that took it for a pattern or
    // looked for an encoded form would miss it.
    QuotingTranslator(bool fail) : Translator("en", "zh", "client-key-123", "ab+c&d=e/f"), m_fail(fail) {}

protected:
    qm::translate::Translation dispatch(const QString &, const qm::translate::Deadline &) override
    {
        // whole, and cut short as a service may echo them
        const QString text = QStringLiteral("出错 client-key-123 / ab+c&d=e/f / client-key / b+c&d=e/");
        if (m_fail)
            throw qm::Error(text);
        // The third field marks the text as a service error, the second way in which credentials
        // could leave translate().
        return {text, 0, true};
    }

private:
    bool m_fail;
};

} // namespace

TEST(Translator, FailureAndErrorTextsLeaveWithoutTheCredentials)
{
    Translator::set_startup_settings(StartupSettings{std::nullopt, false, "m"});
    for (const bool fail : {true, false}) {
        SCOPED_TRACE(fail ? "failure" : "error text");
        QuotingTranslator t(fail);
        QString text;
        try {
            text = t.translate("x").text;
            EXPECT_FALSE(fail);
        } catch (const qm::translate::TimeoutError &) {
            // This handler stands before the one for qm::Error so that a time-out is reported as
            // such and not taken for the expected failure.
            ADD_FAILURE() << "not a time-out";
        } catch (const qm::Error &e) {
            EXPECT_TRUE(fail);
            text = e.message();
        }
        // The harmless start of the message must survive, so replacing the whole text would not
        // pass.
        EXPECT_TRUE(text.startsWith(QStringLiteral("出错 "))) << text.toStdString();
        EXPECT_FALSE(text.contains("client-key-123")) << text.toStdString();
        EXPECT_FALSE(text.contains("ab+c&d=e/f")) << text.toStdString();
        // Eight characters are enough to fail: the shortened "client-key" must go as well, not
        // just lose its tail.
        EXPECT_FALSE(text.contains("client-k")) << text.toStdString();
        EXPECT_FALSE(text.contains("b+c&d=e/")) << text.toStdString();
    }
}
