// The translation back end as a kind: the setting "TranslateApi" holds it as the texts "0",
// "1" and "2", and this is the one place that reads them.
#pragma once

#include <QString>

#include <optional>

namespace qm::translate {

enum class BackendKind {
    Baidu,      // "0": Baidu's web API
    LocalModel, // "1": the Marian model in the local model folder
    Chat,       // "2": an OpenAI-compatible chat-completions service
};

// The kind a stored value names, or nothing for any other value (which translates nothing).
std::optional<BackendKind> parse_backend_kind(const QString &stored);

// The value the setting stores for a kind.
QString backend_code(BackendKind kind);

} // namespace qm::translate
