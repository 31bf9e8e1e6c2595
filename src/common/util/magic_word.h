// The placeholder that stands for an item reference ("#" word ":" word) while a text is
// machine-translated; the references are put back in order afterwards.
#pragma once

#include <QLatin1String>

namespace qm::util {

inline constexpr char MAGIC_WORD_TEXT[] = "{morvane}";
inline const QLatin1String MAGIC_WORD(MAGIC_WORD_TEXT);

} // namespace qm::util
