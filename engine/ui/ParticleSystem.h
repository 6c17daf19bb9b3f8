#pragma once
// A minimal particle system: emits square particles (tinted, optionally textured by the
// material's main texture or a sprite) at a rate and in bursts, moves them by their speed
// and gravity in the object's local space, fades them out over their lifetime, and draws
// them through the camera like any renderer.
#include <random>
#include <vector>

#include "engine/render/ScreenVertex.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Renderers.h"

namespace engine {

class ParticleSystem : public Cloneable<ParticleSystem, Renderer> {
 public:
  struct Burst {
    float time;
    int count;
  };
  float duration = 5;
  bool loop = true;
  bool playOnAwake = true;
  float startLifetime = 1;
  float startSpeed = 5;
  float startSize = 1;
  Color startColor = Color::White();
  Vec2 gravity{0, 0};
  float emissionRate = 10;  // per second
  std::vector<Burst> bursts;
  int maxParticles = 1000;
  float spreadDegrees = 360;  // emission cone around +y
  uint32_t randomSeed = 1;
  SpritePtr sprite;

  void Play();
  void Pause();
  // Stops emitting; live particles finish unless clear.
  void Stop(bool clear = false);
  void Clear();
  void Simulate(float dt);
  bool isPlaying() const { return m_Playing && !m_Paused; }
  bool isPaused() const { return m_Paused; }
  bool isStopped() const { return !m_Playing && m_Particles.empty(); }
  int particleCount() const { return static_cast<int>(m_Particles.size()); }
  float time() const { return m_Time; }

  void Draw(DrawBatcher& out, const Camera& cam, float screenHeight) override;
  bool WantsUpdate() const override { return true; }

 protected:
  // Play-on-awake waits for the first frame, so settings made after AddComponent apply.
  void Start() override;
  void Update() override;

 private:
  struct Particle {
    Vec2 pos, vel;
    float age, life, size;
  };
  void Emit(int n);
  std::vector<Particle> m_Particles;
  std::mt19937 m_Rng{1};
  bool m_Playing = false;
  bool m_Paused = false;
  float m_Time = 0;
  float m_EmitDebt = 0;
  std::vector<ScreenVertex> m_Verts;
  std::vector<int> m_Indices;
};

}  // namespace engine
