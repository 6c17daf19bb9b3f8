/*
 * Runs the loading screen's cover and uncover transitions, and a mask that polls a condition until
 * it may close. Both transitions go through RunTransition, which loads a ramp texture, tweens the
 * material's _Blend and then calls back. Enabling the panel starts the cover and raises IsEnter at
 * its end; QuitLoading lowers the flag, opens the screen and closes the panel. Callbacks that may
 * arrive late hold their panel weakly, so a pending load, tween or timer does not keep it alive.
 */
#include "framework/ui/Orv_FrameLoadingPanel.h"

#include <algorithm>

#include "framework/core/Orv.h"
#include "framework/core/Orv_Guard.h"
#include "framework/core/Orv_Timer.h"
#include "framework/ui/Orv_SceneEvents.h"

namespace Orv_Runtime {

namespace {
void Guarded(const std::function<void()>& action) {
  // An empty action is allowed: QuitLoading(nullptr) ends up here with one.
  if (!action) return;
  Orv_GuardedCall(action);
}
}  // namespace

Orv_FrameLoadingPanel::Orv_FrameLoadingPanel() {
  _m_TemplatePath = "Panels/Common/Prefabs/FrameLoadingPanel.prefab";
  _m_LayerName = Orv_UILayerNames::Loading;
  _m_WindowGroupName = Orv_UIPanelGroupName::None;
}

void Orv_FrameLoadingPanel::OnCreated() {
  Orv_UIPanel::OnCreated();
  m_LoadingNode = GetViewComponent<Orv_UIEmptyComponent>("Loading");
  m_TipText = GetComponent<engine::Text>("Loading/Text");
  m_ProgressImage = GetComponent<engine::Image>("Loading/Bar");
  m_Transition = GetViewComponent<Orv_UIImage>("Image");
}

void Orv_FrameLoadingPanel::OnEnabled() {
  Orv_UIPanel::OnEnabled();
  // Shown again while it still opens from the last switch: covered only once the enter
  // transition is through.
  IsEnter = false;
  // Tip and bar stay hidden until the cover is complete, so they do not show over a half-open
  // screen.
  if (m_LoadingNode) m_LoadingNode->SetActive(false);
  std::weak_ptr<Orv_Entity> weak = weak_from_this();
  EnterLoading([weak] {
    auto self = std::static_pointer_cast<Orv_FrameLoadingPanel>(weak.lock());
    if (!self) return;
    // The boot canvas goes only now, with the new cover already in front.
    if (Orv::Scene) Orv::Scene->HideBootMainCanvas();
    if (self->m_LoadingNode) self->m_LoadingNode->SetActive(true);
    self->IsEnter = true;
  });
  Orv::Event->Add(this);
}

void Orv_FrameLoadingPanel::OnDisabled() {
  Orv_UIPanel::OnDisabled();
  IsEnter = false;
  Orv::Event->Remove(this);
}

void Orv_FrameLoadingPanel::Dispose() {
  if (m_TransitionTween) m_TransitionTween->Kill(false);
  m_TransitionTween = nullptr;
  ReleaseRamp();
  Orv::Event->Remove(this);
  Orv_UIPanel::Dispose();
}

engine::MaterialPtr Orv_FrameLoadingPanel::TransitionMaterial() {
  engine::Image* image = m_Transition ? m_Transition->Target() : nullptr;
  if (!image) return nullptr;
  engine::MaterialPtr mat = image->material();
  // A template without the transition material still gets a working transition.
  if (!mat || mat->effect() != engine::MaterialEffect::Ramp) {
    mat = engine::Material::Create("UI/RampTransition");
    // Stored on the image, because Blend() reads the position from there while the tween writes to
    // this material.
    image->SetMaterial(mat);
  }
  return mat;
}

// Reads as 0, the open position, when there is no image or material.
float Orv_FrameLoadingPanel::Blend() const {
  engine::Image* image = m_Transition ? m_Transition->Target() : nullptr;
  return image && image->material() ? image->material()->GetFloat("_Blend") : 0.f;
}

void Orv_FrameLoadingPanel::ReleaseRamp() {
  if (m_HeldRamp.empty()) return;
  if (Orv::LocalTex) Orv::LocalTex->ReleaseTexture(m_HeldRamp);
  // Clearing the key makes a second call harmless: Dispose and a finished tween both come through
  // here, and the texture must be released once per load.
  m_HeldRamp.clear();
}

void Orv_FrameLoadingPanel::RunTransition(const char* rampKey, float from, float to, float seconds,
                                          std::function<void()> done) {
  engine::MaterialPtr mat = TransitionMaterial();
  // The start value is written before the ramp is requested, so the screen does not stay at its
  // old position while the texture loads.
  if (mat) mat->SetFloat("_Blend", from);
  // Two running tweens would both write _Blend, so the earlier one is stopped first.
  if (m_TransitionTween) m_TransitionTween->Kill(false);
  m_TransitionTween = nullptr;
  ReleaseRamp();
  std::weak_ptr<Orv_Entity> weak = weak_from_this();
  const std::string key = rampKey;
  auto arrived = [weak, mat, key, to, seconds, done](std::shared_ptr<engine::Texture> texture,
                                                     const std::string&) {
    auto self = std::static_pointer_cast<Orv_FrameLoadingPanel>(weak.lock());
    if (!self) {
      // The panel went away during the load. Nobody else would give this texture back, so the
      // callback does it.
      if (texture && Orv::LocalTex) Orv::LocalTex->ReleaseTexture(key);
      return;
    }
    // From here the panel holds the texture, and ReleaseRamp gives it back.
    if (texture) self->m_HeldRamp = key;
    if (mat && texture) mat->SetTexture("_Ramp", texture);
    // A ramp that failed to load still lets the switch go on.
    auto tween = engine::Tweens::To([mat] { return mat ? mat->GetFloat("_Blend") : 0.f; },
                                    [mat](const float& v) {
                                      if (mat) mat->SetFloat("_Blend", v);
                                    },
                                    to, seconds);
    tween->OnComplete([weak, done] {
      Guarded(done);
      // Locked again only after done has run, since that callback may close the panel, as
      // QuitLoading's does.
      if (auto s = std::static_pointer_cast<Orv_FrameLoadingPanel>(weak.lock())) {
        s->m_TransitionTween = nullptr;
        s->ReleaseRamp();
      }
    });
    self->m_TransitionTween = tween;
  };
  if (Orv::LocalTex)
    Orv::LocalTex->LoadTexture(key, arrived);
  else
    arrived(nullptr, key);
}

void Orv_FrameLoadingPanel::EnterLoading(std::function<void()> action) {
  // A transition under way (the last switch's quit) is taken up where it stands, at the
  // same pace, instead of jumping open first.
  const float from = m_TransitionTween ? std::clamp(Blend(), 0.f, BlendCovered) : 0.f;
  // The time shrinks with the distance left: from 0 it is the full 0.3 s, from 0.55 it is 0.3 *
  // (1.1 - 0.55) / 1.1 = 0.15 s. Already at 1.1 it is 0.
  const float seconds = EnterSeconds * (BlendCovered - from) / BlendCovered;
  RunTransition(EnterRampKey, from, BlendCovered, seconds, std::move(action));
}

void Orv_FrameLoadingPanel::QuitLoading(std::function<void()> action) {
  IsEnter = false;  // the screen starts to open
  if (m_LoadingNode) m_LoadingNode->SetActive(false);
  std::weak_ptr<Orv_Entity> weak = weak_from_this();
  RunTransition(QuitRampKey, BlendCovered, 0.f, QuitSeconds, [weak, action] {
    // The caller's action runs while the panel is still open; closing comes after it.
    Guarded(action);
    if (auto self = std::static_pointer_cast<Orv_FrameLoadingPanel>(weak.lock())) self->CloseSelf();
  });
}

void Orv_FrameLoadingPanel::OnFrameLoadingTip(const Orv_ObjectPtr& data) {
  // An event of another type casts to null and is ignored.
  auto ev = std::dynamic_pointer_cast<Orv_FrameLoadingTipEvent>(data);
  if (ev && m_TipText) m_TipText->SetText(ev->TipString);
}

void Orv_FrameLoadingPanel::OnFrameLoadingProgress(const Orv_ObjectPtr& data) {
  auto ev = std::dynamic_pointer_cast<Orv_FrameLoadingProgressEvent>(data);
  if (ev && m_ProgressImage) m_ProgressImage->SetFillAmount(ev->Progress);
}

Orv_TopMaskPanel::Orv_TopMaskPanel() {
  _m_TemplatePath = "Panels/Common/Prefabs/TopMaskPanel.prefab";
  _m_LayerName = Orv_UILayerNames::Top;
  _m_WindowGroupName = Orv_UIPanelGroupName::None;
}

void Orv_TopMaskPanel::ShowTopMask(Predicate when) {
  // The condition travels as the first panel argument, and OnEnabled unpacks it from there.
  if (Orv::UI) Orv::UI->OpenPanel<Orv_TopMaskPanel>(Orv_Args{std::move(when)});
}

void Orv_TopMaskPanel::OnEnabled() {
  Orv_UIPanel::OnEnabled();
  // Reset first, so a panel shown again does not close on the condition of its previous use.
  m_When = nullptr;
  if (!Args().empty())
    if (auto* p = std::any_cast<Predicate>(&Args()[0])) m_When = *p;
  StartTimer();
}

void Orv_TopMaskPanel::OnDisabled() {
  Orv_UIPanel::OnDisabled();
  StopTimer();
}

void Orv_TopMaskPanel::StartTimer() {
  // At most one timer belongs to the panel, even when StartTimer is called twice.
  StopTimer();
  std::weak_ptr<Orv_Entity> weak = weak_from_this();
  // Interval 0: fires on every timer tick, once a frame.
  m_Timer = Orv::Timer->GetTimer(
      0.f, false,
      [weak] {
        if (auto self = std::static_pointer_cast<Orv_TopMaskPanel>(weak.lock())) self->Update();
      },
      true);
  m_Timer->Start();
}

void Orv_TopMaskPanel::StopTimer() {
  if (m_Timer) m_Timer->BackPool();
  // Dropped after it is handed back, so a repeated stop does nothing.
  m_Timer = nullptr;
}

void Orv_TopMaskPanel::Update() {
  Orv_GuardedCall([&] {
    // Thrown inside the guard, so a missing condition takes the same path as a condition that
    // throws.
    if (!m_When) throw std::runtime_error("Orv_TopMaskPanel has no condition to close on");
    if (m_When()) CloseSelf();
  });
}

}  // namespace Orv_Runtime
