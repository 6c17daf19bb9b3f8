#pragma once
// A clip rectangle in SDL coordinates; empty optional = unclipped. Declared apart from the
// DrawBatcher so that headers passing one along need no SDL header.
#include <optional>

#include "engine/core/SdlForward.h"

namespace engine {
using ClipRect = std::optional<SDL_FRect>;
}  // namespace engine
