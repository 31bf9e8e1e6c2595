// Where the translator's start-up values and the chat settings come from.
#include "common/config/config.h"
#include "common/translate/translator.h"

namespace qm::translate {

void Translator::capture_startup_settings()
{
    auto &c = qm::cfg();
    StartupSettings s;
    s.api = parse_backend_kind(c.get(c.translateApi).toString());
    s.original = c.get(c.keepOriginal).toBool();
    s.model_name = c.get(c.modelName).toString();
    set_startup_settings(s);
}

ChatSettings chat_settings_from_config()
{
    auto &c = qm::cfg();
    return ChatSettings{c.get(c.openaiUrl).toString(), c.get(c.orgId).toString(), c.get(c.secretKey).toString()};
}

} // namespace qm::translate
