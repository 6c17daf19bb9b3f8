#pragma once
#include <memory>
#include <string>

#include "framework/core/IOrv_Module.h"

namespace Orv_Runtime {

class Orv_BaseGuideNode;

// Tutorial guides, run one at a time in the order they were queued. EndCurGuide(name) ends
// the running guide only when it has that name (and disposes of it); EndAllGuide drops
// the queue too.
class IOrv_Mod_Guide : public IOrv_Module {
 public:
  template <class T>
  void EnqueueGuide(std::shared_ptr<T> guide) {
    EnqueueGuideNode(std::move(guide));
  }
  virtual void EndCurGuide(const std::string& name) = 0;
  virtual bool IsGuiding() = 0;
  virtual void EndAllGuide() = 0;
  virtual std::shared_ptr<Orv_BaseGuideNode> GetCurGuide() = 0;

  // Behind EnqueueGuide<T>.
  virtual void EnqueueGuideNode(std::shared_ptr<Orv_BaseGuideNode> guide) = 0;
};

}  // namespace Orv_Runtime
