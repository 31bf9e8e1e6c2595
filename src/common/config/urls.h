// Addresses of the maker's pages, opened in the default browser, and the settings file's place.
#pragma once

namespace qm::config {

inline constexpr const char *HELP_URL = "https://quillmere.example/help";
inline constexpr const char *FEEDBACK_URL = "https://quillmere.example/feedback";
inline constexpr const char *SUPPORT_URL = "https://quillmere.example/support";
// Default base address of the OpenAI-compatible chat service.
inline constexpr const char *OPENAI_DEFAULT_URL = "https://api.openai.com/v1";

// Relative to the working directory.
inline constexpr const char *CONFIG_FILE_PATH = "config/config.json";

} // namespace qm::config
