#pragma once
// Awaiting the engine's asynchronous operations inside a frame task:
//   co_await ExtensionMethods::GetAwaiter(handle);
#include "engine/content/ContentOperation.h"
#include "engine/core/Task.h"

class ExtensionMethods {
 public:
  // Completes when the operation reports completion.
  static engine::WaitUntil GetAwaiter(const engine::ContentHandle& op) {
    return engine::WaitUntil([op] { return op.IsDone(); });
  }
  template <class T>
  static engine::WaitUntil GetAwaiter(const engine::Async<T>& op) {
    return engine::WaitUntil([op] { return op.IsDone(); });
  }
};
