#pragma once
// A lazily created instance of T that is registered with the event module as a handler
// object when it is created (once), so its tagged operations receive events.
#include <memory>

#include "framework/core/IOrv_EventHandler.h"
#include "framework/core/IOrv_ObserveData.h"

namespace Orv_Runtime {

void Orv_RegisterEventHandler(IOrv_EventHandler* handler);
void Orv_UnregisterEventHandler(IOrv_EventHandler* handler);

template <class T>
class Orv_SocketHandlerData : public IOrv_ObserveData, public IOrv_Disposable, public IOrv_EventHandler {
 public:
  static T* Instance() {
    if (!m_Instance) {
      m_Instance = std::make_unique<T>();
      Orv_RegisterEventHandler(m_Instance.get());
    }
    return m_Instance.get();
  }
  void Initialization() {}
  void Dispose() override {
    if (m_Instance) Orv_UnregisterEventHandler(m_Instance.get());
  }
  void CallEvent(std::string_view et, const Orv_Args& argvs) override { Orv_CallObserveEvent(et, argvs); }

  // Test isolation only.
  static void ResetForTesting() { m_Instance.reset(); }

 private:
  static inline std::unique_ptr<T> m_Instance;
};

}  // namespace Orv_Runtime
