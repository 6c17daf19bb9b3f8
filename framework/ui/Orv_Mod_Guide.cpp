/*
 * Advances the tutorial queue once per tick: a guide marked as ended is disposed, a live one is
 * updated, and a free slot goes to the next in line. RunGuide initialises a guide, raises the top
 * mask and then creates its view.
 */
#include "framework/ui/Orv_Mod_Guide.h"

#include "framework/core/Orv.h"
#include "framework/core/Orv_Guard.h"
#include "framework/ui/Orv_FrameLoadingPanel.h"

namespace Orv_Runtime {

void Orv_Mod_Guide::EnqueueGuideNode(std::shared_ptr<Orv_BaseGuideNode> guide) {
  if (guide) m_Guides.push_back(std::move(guide));
}

void Orv_Mod_Guide::Running(float elapseSeconds, float realElapseSeconds) {
  if (m_CurGuide) {
    if (m_CurGuide->IsEnd) {
      Orv::Log->Log("GuideModule End " + m_CurGuide->Name, {});
      auto ended = std::move(m_CurGuide);
      // The slot is emptied before Dispose, so code run from there no longer sees this guide as
      // current.
      m_CurGuide = nullptr;
      ended->Dispose();
    } else {
      // This copy keeps the guide alive if OnUpdate ends it, and lets the check below notice that.
      auto guide = m_CurGuide;
      Orv_GuardedCall([&] { guide->OnUpdate(elapseSeconds, realElapseSeconds); });
      if (m_CurGuide == guide) return;
    }
  }
  // Also reached right after a guide has ended, so the next one starts in the same tick.
  if (!m_CurGuide && !m_Guides.empty()) {
    auto next = std::move(m_Guides.front());
    m_Guides.pop_front();
    engine::Tasks::Start(RunGuide(std::move(next)));
  }
}

// Made outside the coroutine below: this compiler may destroy a lambda created inside a
// coroutine body twice.
std::function<bool()> Orv_Mod_Guide::CurrentGuideReady() {
  // An empty slot counts as ready too, so the mask also lifts when a guide is ended before its
  // view was created.
  return [this] { return !m_CurGuide || m_CurGuide->IsCreated; };
}

engine::Task Orv_Mod_Guide::RunGuide(std::shared_ptr<Orv_BaseGuideNode> node) {
  try {
    m_CurGuide = node;
    node->Init();
    Orv_TopMaskPanel::ShowTopMask(CurrentGuideReady());
  } catch (...) {
    Orv::Log->LogError(Orv_LogObject(Orv_CurrentExceptionText()));
    co_return;
  }
  engine::Task create = node->Create();
  co_await create;
}

void Orv_Mod_Guide::EndCurGuide(const std::string& name) {
  // Only the running guide can match; a waiting guide of the same name stays queued.
  if (!m_CurGuide || m_CurGuide->Name != name) return;
  auto ended = std::move(m_CurGuide);
  m_CurGuide = nullptr;
  ended->IsEnd = true;
  ended->Dispose();
}

void Orv_Mod_Guide::EndAllGuide() {
  if (!m_CurGuide) return;
  auto ended = std::move(m_CurGuide);
  m_CurGuide = nullptr;
  ended->IsEnd = true;
  ended->Dispose();
  m_Guides.clear();
}

}  // namespace Orv_Runtime
