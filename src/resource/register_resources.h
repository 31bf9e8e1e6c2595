// Registration of the built-in resource tree (pictures and the per-theme style sheets).
#pragma once

namespace qm {
// Registers ":/images/..." and ":/qss/..."; the tree lives in the static core library, so
// the entry point (and every widget test) calls this before any widget exists.
void register_resources();
}
