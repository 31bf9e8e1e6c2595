// Registers the kit's compiled-in icons and style sheets. The kit lives in a static library,
// where the linker would drop an unreferenced resource object; every kit entry point calls this.
#pragma once

namespace qm::kit {

void ensureResources();

} // namespace qm::kit
