#pragma once
// One tutorial guide: a view container that instantiates its own template, attaches itself
// as a child of an existing entity and decides in its per-frame hook when it is done.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "framework/ui/Orv_UIViewComponent.h"

namespace Orv_Runtime {

class Orv_Timer;

class Orv_BaseGuideNode : public Orv_UIViewContainer {
 public:
  std::string Name;
  // Set by the subclass when its view is ready; the top mask stays up until then.
  bool IsCreated = false;
  // The guide module ends the guide on its next tick.
  bool IsEnd = false;

  // Cleans up once however often it is called (the parent's child removal calls it again).
  void Dispose() override;
  virtual void Init() {}
  virtual void OnUpdate(float elapseSeconds, float realElapseSeconds) {}
  virtual void Show() { SetActive(true); }
  virtual void Hide() { SetActive(false); }

  engine::Task Create();
  // Ends the guide after `time` seconds (real time when ignoreTimeScale).
  void StartShowTime(float time, bool ignoreTimeScale);
  void StopShowTime();

  const std::string& TemplatePath() const { return _m_TemplatePath; }
  uint64_t ParentEntityID() const { return _m_ParentEntityID; }
  void SetParentEntityID(uint64_t id) { _m_ParentEntityID = id; }
  bool IsDisposed() const { return m_Disposed; }

 protected:
  std::string _m_TemplatePath;
  uint64_t _m_ParentEntityID = 0;
  std::shared_ptr<Orv_Timer> m_ShowTimer;

 private:
  bool m_Disposed = false;
};

}  // namespace Orv_Runtime
