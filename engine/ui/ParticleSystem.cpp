/*
 * Simulates particles in the object's local space and draws them as one batch of quads. Update
 * advances Simulate unless paused: live particles age, move and expire first, then bursts and the
 * steady rate add new ones while playing. Particles emitted in a step therefore first move in the
 * next one. Draw refills vertex and index buffers that are kept between calls.
 */
#include "engine/ui/ParticleSystem.h"

#include "engine/render/DrawBatcher.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Camera.h"

namespace engine {

void ParticleSystem::Start() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  // Resuming from a pause keeps the clock and random state. A start after a stop resets both, but
  // particles still alive remain.
  if (!m_Playing) {
    m_Time = 0;
    m_EmitDebt = 0;
    m_Rng.seed(randomSeed);
  }
  m_Playing = true;
  m_Paused = false;
}

void ParticleSystem::Pause() { m_Paused = true; }

void ParticleSystem::Stop(bool clear) {
  m_Playing = false;
  m_Paused = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() { m_Particles.clear(); }

void ParticleSystem::Update() {
  if (!m_Paused) Simulate(Time::deltaTime());
}

void ParticleSystem::Emit(int n) {
  std::uniform_real_distribution<float> u(-0.5f, 0.5f);
  // Particles over the cap are dropped, not postponed.
  for (int i = 0; i < n && static_cast<int>(m_Particles.size()) < maxParticles; ++i) {
    // A spread of 60 gives angles from 60 to 120 degrees; 0 sends everything straight up.
    const float a = (90 + u(m_Rng) * spreadDegrees) * 3.14159265f / 180;
    m_Particles.push_back(
        {{0, 0}, {std::cos(a) * startSpeed, std::sin(a) * startSpeed}, 0, startLifetime, startSize});
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  for (auto& p : m_Particles) {
    p.age += dt;
    p.vel += gravity * dt;
    p.pos += p.vel * dt;
  }
  std::erase_if(m_Particles, [](const Particle& p) { return p.age >= p.life; });
  if (!m_Playing) return;
  const float before = m_Time;
  m_Time += dt;
  for (const Burst& b : bursts) {
    // Bursts repeat every cycle when looping.
    const float cycle = duration > 0 ? duration : 1;
    const int c0 = static_cast<int>(std::floor(before / cycle)),
              c1 = static_cast<int>(std::floor(m_Time / cycle));
    for (int c = std::max(0, c0); c <= c1; ++c) {
      const float t = c * cycle + b.time;
      // The window excludes its start and includes its end, so a burst on a step boundary fires
      // once. Time 0 needs its own case, as it is never later than the start of the first step.
      if ((t > before || (before == 0 && t == 0)) && t <= m_Time && (loop || c == 0)) Emit(b.count);
    }
  }
  const float emitEnd = loop ? m_Time : std::min(m_Time, duration);
  const float emitStart = loop ? before : std::min(before, duration);
  // The fraction left over carries to the next step: at 10 per second and 60 steps per second each
  // adds about 0.17, so a particle appears roughly every sixth step.
  m_EmitDebt += (emitEnd - emitStart) * emissionRate;
  const int n = static_cast<int>(m_EmitDebt);
  m_EmitDebt -= n;
  Emit(n);
  if (!loop && m_Time >= duration) m_Playing = false;
}

void ParticleSystem::Draw(DrawBatcher& out, const Camera& cam, float screenHeight) {
  if (m_Particles.empty()) return;
  const Transform& t = *transform();
  const Affine2D m = cam.WorldToScreenMatrix(t.position().z) * t.LocalToWorld();
  TexturePtr tex = sprite ? sprite->texture() : (DrawMaterial() ? DrawMaterial()->mainTexture() : nullptr);
  // uv0 is the top-left and uv1 the bottom-right of the picture, as Sprite::UV takes fractions
  // with y up.
  const Vec2 uv0 = sprite ? sprite->UV(0, 1) : Vec2(0, 0), uv1 = sprite ? sprite->UV(1, 0) : Vec2(1, 1);
  m_Verts.clear();
  m_Indices.clear();
  for (const Particle& p : m_Particles) {
    Color c = startColor;
    c.a *= 1 - p.age / p.life;
    const float h = p.size / 2;
    const Vec2 q[4] = {m.Apply({p.pos.x - h, p.pos.y - h}), m.Apply({p.pos.x - h, p.pos.y + h}),
                       m.Apply({p.pos.x + h, p.pos.y + h}), m.Apply({p.pos.x + h, p.pos.y - h})};
    const Vec2 uv[4] = {{uv0.x, uv1.y}, {uv0.x, uv0.y}, {uv1.x, uv0.y}, {uv1.x, uv1.y}};
    const int b = static_cast<int>(m_Verts.size());
    // Screen vertices count y from the top, hence the flip against the screen height.
    for (int i = 0; i < 4; ++i)
      m_Verts.push_back({q[i].x, screenHeight - q[i].y, c.R8(), c.G8(), c.B8(), c.A8(), uv[i].x, uv[i].y});
    m_Indices.insert(m_Indices.end(), {b, b + 1, b + 2, b + 2, b + 3, b});
  }
  out.Draw(tex, DrawMaterial(), AsSdlVertices(m_Verts.data()), static_cast<int>(m_Verts.size()),
           m_Indices.data(), static_cast<int>(m_Indices.size()), std::nullopt);
}

}  // namespace engine
