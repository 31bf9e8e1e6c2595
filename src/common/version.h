// The program's own version, compared with the update endpoint's latest version.
#pragma once

namespace qm {
inline constexpr const char *VERSION = "v1.1.0";
}
