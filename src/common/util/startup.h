// The program's fixed start-up order, as explicit calls from main() instead of side effects of
// loading modules:
//   before the application object: the settings file, the glossary, the translator's settings
//   snapshot, the term matcher;
//   right after it: the credentials from the platform credential store (the update check comes
//   next, from main(), since the network client needs the application object).
// The areas that own the glossary and the translator fill their steps in.
#pragma once

#include <QString>

#include <functional>

namespace qm::util {

struct StartupSteps
{
    std::function<void()> load_glossary;               // the glossary exists afterwards
    std::function<void()> snapshot_translator_settings; // "TranslateApi", "KeepOriginal", "ModelName" taken now
    std::function<void()> build_matcher;               // the one term matcher, built from the glossary
};

// Loads "config/config.json" into cfg(), points the kit's configuration access at it, then
// runs the given steps in order. A failing step stops the start (its qm::Error passes on).
void start_before_application(const StartupSteps &steps = {});

// Reads the credentials through the platform credential store (needs the application object).
// Returns the message to show when the store could not be reached, else empty text.
QString start_after_application();

} // namespace qm::util
