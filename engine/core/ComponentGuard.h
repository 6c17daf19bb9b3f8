#pragma once
// Component callbacks never take the frame loop down: a throwing callback is reported,
// naming the callback, the component's type and its object, and the next one runs.
#include <string>
#include <typeinfo>
#include <utility>

#include "base/Guard.h"
#include "engine/core/Component.h"
#include "engine/core/Console.h"

namespace engine {

template <class F>
void GuardComponentCall(Component& c, const char* what, F&& f) {
  base::GuardedCall(std::forward<F>(f), [&](const std::string& text, bool isStdException) {
    Console::Error(std::string(what) + " of " + typeid(c).name() + " on \"" + c.name() + "\" threw" +
                   (isStdException ? ": " + text : std::string()));
  });
}

}  // namespace engine
