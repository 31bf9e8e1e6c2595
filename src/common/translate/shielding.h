// Text shielding around the Baidu and local back ends: decides whether a text may go to the
// machine at all, hides what must come back unchanged (item references, escaped ampersands and,
// for Baidu, colour codes) and puts it back afterwards. Every step that can lose
// something reports a notice through `notify`.
#pragma once

#include "common/translate/backend_kind.h"
#include "common/util/magic_word.h"

#include <QRegularExpressionMatch>
#include <QString>

#include <functional>
#include <optional>

namespace qm::translate {

using qm::util::MAGIC_WORD;

inline const QString kNoticeImage = QStringLiteral("注意:检测到图片格式，不翻译");
inline const QString kNoticeColour = QStringLiteral("注意:检测到彩色字符已预处理，不保证100%保留");
inline const QString kNoticeAddress = QStringLiteral("注意:检测到包含网址，不翻译");
inline const QString kNoticeItemReference = QStringLiteral("注意:检测到物品引用已处理，不保证100%安全");
inline const QString kNoticeReferencesOnly = QStringLiteral("注意:原文只有花括号中的引用，不翻译，保留原文");

// True when the text is nothing but references to other keys, such as
// "{atm9.quest.bounty.subt.zombie}": one or more "{key}" (a key is a run of ASCII letters, digits
// and "._-:/@"), with only white space and colour or format codes ("§a", "&l", "&#FF8800")
// around and between them. The game puts the key's own text in their place, so such a text must
// reach no back end: a translated reference is a broken one.
bool only_references(const QString &text);

struct Shielding
{
    // Baidu or the local model; colour codes are wrapped for Baidu only, the model takes them.
    BackendKind backend = BackendKind::Baidu;
    bool keep_original = false; // append "[--" + source + "--]" to every shielded result
    std::function<void(const QString &)> notify;

    // The text to send to the machine, or nothing when the source must pass through untranslated.
    std::optional<QString> pre_process(const QString &line) const;
    // source: the text as the back end received it; translated: the machine's output.
    QString post_process(const QString &source, const QString &translated) const;

private:
    bool colour_steps() const { return backend == BackendKind::Baidu; }
    void emit_notice(const QString &notice) const;
};

// "[&" + the matched colour code + "]".
QString bracket(const QRegularExpressionMatch &match);
// The matched "[&&code]" without its first two and its last character.
QString debracket(const QRegularExpressionMatch &match);

} // namespace qm::translate
