/*
 * Keeps the running guide apart from the queue of waiting ones, and the per-frame hook moves
 * guides from one to the other.
 */
#pragma once
// Runs tutorial guides one at a time, in the order they were queued.
#include <deque>
#include <functional>
#include <memory>

#include "framework/core/IOrv_Mod_Guide.h"
#include "framework/ui/Orv_BaseGuideNode.h"

namespace Orv_Runtime {

class Orv_Mod_Guide : public IOrv_Mod_Guide {
 public:
  engine::Task Initialize() override { co_return; }
  void Running(float elapseSeconds, float realElapseSeconds) override;

  void EnqueueGuideNode(std::shared_ptr<Orv_BaseGuideNode> guide) override;
  void EndCurGuide(const std::string& name) override;
  // True as soon as a guide is queued, even before it starts.
  bool IsGuiding() override { return m_CurGuide || !m_Guides.empty(); }
  void EndAllGuide() override;
  std::shared_ptr<Orv_BaseGuideNode> GetCurGuide() override { return m_CurGuide; }
  // Leaves out the running guide, which has already been taken from the queue.
  size_t WaitingCount() const { return m_Guides.size(); }

 private:
  engine::Task RunGuide(std::shared_ptr<Orv_BaseGuideNode> node);
  std::function<bool()> CurrentGuideReady();

  std::deque<std::shared_ptr<Orv_BaseGuideNode>> m_Guides;
  // Null between guides; ending a guide empties it before disposing the guide.
  std::shared_ptr<Orv_BaseGuideNode> m_CurGuide;
};

}  // namespace Orv_Runtime
