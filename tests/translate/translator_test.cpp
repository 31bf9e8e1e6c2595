// The translator's dispatch, start-up values and failures that do not depend on a service.
#include "common/translate/translator.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using qm::translate::StartupSettings;
using qm::translate::Translator;

TEST(Translator, UnknownBackEndGivesEveryTextBack)
{
    Translator::set_startup_settings(StartupSettings{"3", true, "m"});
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
    EXPECT_TRUE(notices.isEmpty());
}

TEST(Translator, KeepsItsStartUpValuesWhenTheyChangeLater)
{
    Translator::set_startup_settings(StartupSettings{"9", false, "m"});
    Translator first("en", "zh", "k", "s");
    Translator::set_startup_settings(StartupSettings{"0", true, "other"});
    EXPECT_EQ(first.api(), "9");
    EXPECT_EQ(first.translate("x").text, "x");
    EXPECT_EQ(Translator("en", "zh", "k", "s").api(), "0");
}

TEST(Translator, LocalBackEndWithoutModelFolderFailsAtConstruction)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString old = QDir::currentPath();
    QDir::setCurrent(dir.path());
    Translator::set_startup_settings(StartupSettings{"1", false, "m"});
    EXPECT_THROW(Translator("en", "zh", "k", "s"), qm::Error);
    QDir::setCurrent(old);
}
