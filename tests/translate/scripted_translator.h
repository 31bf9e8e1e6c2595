// A stand-in translator for the worker tests: each call runs a script instead of a back end.
#pragma once

#include "common/translate/translator.h"

#include <atomic>
#include <functional>

namespace qm::test {

class ScriptedTranslator : public qm::translate::Translator
{
public:
    // call counts from 1 over the translator's life.
    using Script = std::function<qm::translate::Translation(const QString &text, int call, ScriptedTranslator &self)>;

    explicit ScriptedTranslator(Script script)
        : Translator(qm::translate::StartupSettings{std::nullopt, false, "m"}, nullptr), m_script(std::move(script))
    {
    }
    void notice(const QString &text) { emit spec_format(text); }
    int calls() const { return m_calls.load(); }

protected:
    qm::translate::Translation dispatch(const QString &text, const qm::translate::Deadline &) override
    {
        return m_script(text, ++m_calls, *this);
    }

private:
    Script m_script;
    std::atomic<int> m_calls{0};
};

} // namespace qm::test
