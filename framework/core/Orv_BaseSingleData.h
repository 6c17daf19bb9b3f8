#pragma once
#include <memory>

#include "framework/core/IOrv_ObserveData.h"

namespace Orv_Runtime {

template <class T>
class Orv_BaseSingleData : public IOrv_ObserveData {
 public:
  static T* Instance() {
    if (!m_Instance) m_Instance = std::make_unique<T>();
    return m_Instance.get();
  }
  void CallEvent(std::string_view et, const Orv_Args& argvs) override { Orv_CallObserveEvent(et, argvs); }
  static void ResetForTesting() { m_Instance.reset(); }

 private:
  static inline std::unique_ptr<T> m_Instance;
};

}  // namespace Orv_Runtime
