/*
 * Checks three components that draw or change sprites: Animator, ParticleSystem and
 * SpriteRenderer. The animator is advanced by direct Update calls with chosen times, so sprite
 * keys and events can be checked at exact moments. The other two run through the fixture's frames
 * and are also judged by pixels of a captured picture. Objects without a position of their own sit
 * at the canvas centre, pixel (384, 683).
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/RenderFixture.h"
#include "engine/ui/Animator.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Renderers.h"

using namespace engine;
using quillet::test::PresentationTest;

namespace {
// Sits on the same object as the Animator and records the events it sends. It has no work of its
// own per frame.
class EventSink : public Component, public IAnimationEventReceiver {
 public:
  std::vector<std::string> got;
  void OnAnimationEvent(const std::string& fn, const std::string& p) override { got.push_back(fn + ":" + p); }
  bool WantsUpdate() const override { return false; }
};
}  // namespace

class AnimatorAndParticles : public PresentationTest {};

TEST_F(AnimatorAndParticles, StatesSwapSpritesReportNormalizedTimeAndFireEvents) {
  auto img = MakeImage("anim", canvas->transform(), {100, 100}, {50, 50}, Color::White());
  auto s1 = Sprite::Create(Texture::Create(4, 4));
  auto s2 = Sprite::Create(Texture::Create(4, 4));
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Show";
  clip->length = 0.5f;
  clip->spriteKeys = {{0.f, s1}, {0.25f, s2}};
  // The second event lies after the sprite change at 0.25 s, so the two can be told apart by time.
  clip->events = {{0.f, "OnAnimationEvent", "start"}, {0.4f, "OnAnimationEvent", "hit"}};
  auto anim = img->gameObject()->AddComponent<Animator>();
  auto sink = img->gameObject()->AddComponent<EventSink>();
  anim->AddState(clip);
  anim->Play("Show");
  // Even with no time passing, the first update applies the key and fires the event that lie at
  // time 0.
  anim->Update(0);
  EXPECT_EQ(img->sprite(), s1);
  EXPECT_EQ(sink->got, std::vector<std::string>{"OnAnimationEvent:start"});
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Show"));
  // 0.3 of 0.5 s is 0.6. This is past the second sprite key but before the event at 0.4 s.
  anim->Update(0.3f);
  EXPECT_EQ(img->sprite(), s2);
  EXPECT_NEAR(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f, 1e-4);
  // The event at 0.4 s lies inside this step and must fire although the step runs far beyond the
  // end, and the one at 0 must not fire again.
  anim->Update(1.f);  // clamps at the end of a non-looping state
  EXPECT_FLOAT_EQ(anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.f);
  EXPECT_EQ(sink->got, (std::vector<std::string>{"OnAnimationEvent:start", "OnAnimationEvent:hit"}));
  anim->Play("Missing");  // warned, state unchanged
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Show"));
}

TEST_F(AnimatorAndParticles, ParticlesPlayPauseClearAndDrawThroughTheCamera) {
  auto obj = GameObject::Create("fx", canvas->transform());
  auto ps = obj->AddComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->loop = false;
  ps->duration = 1;
  ps->emissionRate = 0;
  // Twenty particles at time 0. With an emission rate of 0 this burst is the only source.
  ps->bursts = {{0, 20}};
  ps->startLifetime = 0.5f;
  // Without speed the particles stay on top of each other at the centre, so the pixel read below
  // is sure to hit them.
  ps->startSpeed = 0;
  ps->startSize = 60;
  ps->startColor = Color(1, 1, 0, 1);
  ps->sortingOrder = 5000;  // above the canvas
  EXPECT_TRUE(ps->isStopped());
  ps->Play();
  Frame();
  EXPECT_EQ(ps->particleCount(), 20);
  auto shot = CaptureFrame();
  const Color c = PixelAt(shot, 384, 683);
  EXPECT_GT(c.r, 0.9f);
  EXPECT_GT(c.g, 0.9f);
  EXPECT_LT(c.b, 0.1f);
  ps->Pause();
  // The same number of frames is enough further down to age out a burst and end the run, so a
  // count still at 20 is the work of the pause.
  Frame(60);
  EXPECT_EQ(ps->particleCount(), 20);  // paused: nothing ages
  EXPECT_TRUE(ps->isPaused());
  ps->Clear();
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Play();
  Frame(60);
  EXPECT_EQ(ps->particleCount(), 0);  // the burst happened once, aged out, and the run ended
  EXPECT_TRUE(ps->isStopped());
}

TEST_F(AnimatorAndParticles, SpriteRendererDrawsAtPixelsPerUnit) {
  auto tex = Texture::Create(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) tex->SetPixel(x, y, Color(0, 1, 1, 1));
  auto obj = GameObject::Create("sr", canvas->transform());
  auto sr = obj->AddComponent<SpriteRenderer>();
  // The last argument is pixels per unit: 16 / 0.1 = 160 units. Half of that is 80, so 70 from the
  // centre is inside and 90 is outside.
  sr->SetSprite(Sprite::Create(tex, Rect(0, 0, 16, 16), {0.5f, 0.5f}, {}, 0.1f));  // 160 units wide
  sr->sortingOrder = 2000;
  Frame();
  auto shot = CaptureFrame();
  ExpectColor(shot, 384, 683, Color(0, 1, 1), "centre");
  ExpectColor(shot, 384 + 70, 683, Color(0, 1, 1), "inside");
  ExpectColor(shot, 384 + 90, 683, Color::Black(), "outside");
}
