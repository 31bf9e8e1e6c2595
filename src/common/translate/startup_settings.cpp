// Where the translator's start-up values and the chat settings come from.
#include "common/translate/translator.h"

namespace qm::translate {

void Translator::capture_startup_settings()
{
    set_startup_settings(StartupSettings{});
}

ChatSettings chat_settings_from_config()
{
    return ChatSettings{QStringLiteral("https://api.openai.com/v1"), QStringLiteral("Your OrgId"),
                        QStringLiteral("Your SecretKey")};
}

} // namespace qm::translate
