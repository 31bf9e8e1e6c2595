// The chat-completions back end of the translator: no shielding, the glossary hints in the
// prompt, the model's answer as it stands.
#include "common/glossary/aca.h"
#include "common/text/lower.h"
#include "common/translate/chat_client.h"
#include "common/translate/chat_prompt.h"
#include "common/translate/translator.h"

namespace qm::translate {

QString Translator::generate_prompt(const QString &text)
{
    return build_prompt(text, qm::glossary::global_aca().find(qm::text::py_lower(text)));
}

void Translator::init_openai_model()
{
    const ChatSettings settings = m_chat_settings ? m_chat_settings() : ChatSettings{};
    m_chat_key = settings.api_key;
    m_client = std::make_unique<ChatClient>(settings.base_url, settings.organization, settings.api_key, kChatTimeoutMs);
}

QString Translator::gpt_translate(const QString &text, const Deadline &deadline)
{
    const QString prompt = generate_prompt(text);
    if (!m_client)
        init_openai_model();
    return m_client->create_completion(m_model_name, {{QStringLiteral("user"), prompt}}, deadline);
}

} // namespace qm::translate
