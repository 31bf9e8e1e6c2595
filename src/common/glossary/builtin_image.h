// The glossary image linked into the program (made at build time by tools/glossary and
// pulled in by a generated assembler directive, see cmake/parts/glossary.cmake).
#pragma once

#include <cstddef>
#include <span>

namespace qm::glossary {

std::span<const std::byte> builtin_image();

} // namespace qm::glossary
