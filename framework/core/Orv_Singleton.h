#pragma once
// A lazily created, process-wide instance of T.
#include <memory>

namespace Orv_Runtime {

template <class T>
class Orv_Singleton {
 public:
  static T* Instance() {
    if (!mInstance) mInstance = std::make_unique<T>();
    return mInstance.get();
  }
  virtual ~Orv_Singleton() = default;
  // Never called by the framework; owners call it when they need a start step.
  virtual void StartUp() {}

  // Test isolation only: drops the instance so the next Instance() makes a fresh one.
  static void ResetForTesting() { mInstance.reset(); }

 private:
  static inline std::unique_ptr<T> mInstance;
};

}  // namespace Orv_Runtime
