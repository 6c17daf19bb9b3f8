#pragma once
#include <array>
#include <cstddef>

namespace Orv_Runtime {

// The root's module slots, in declaration (= creation) order.
enum class Orv_ModSlot : int {
  Pool,
  Log,
  Event,
  Timer,
  UI,
  Data,
  Font,
  Http,
  Gobj,
  LocalImg,
  OnlineImg,
  Scene,
  Preload,
  Behavior,
  Sound,
  Effect,
  Entity,
  Mat,
  LocalTex,
  Guide,
};
inline constexpr size_t Orv_ModSlotCount = 20;

const char* Orv_ModSlotName(Orv_ModSlot slot);

// Start-up order of the modules' Initialize routines.
inline constexpr std::array<Orv_ModSlot, 20> Orv_InitializeOrder{
    Orv_ModSlot::Pool,    Orv_ModSlot::Log,      Orv_ModSlot::Data,      Orv_ModSlot::Event,
    Orv_ModSlot::Font,    Orv_ModSlot::Timer,    Orv_ModSlot::UI,        Orv_ModSlot::Http,
    Orv_ModSlot::Gobj,    Orv_ModSlot::LocalImg, Orv_ModSlot::OnlineImg, Orv_ModSlot::Scene,
    Orv_ModSlot::Preload, Orv_ModSlot::Behavior, Orv_ModSlot::Sound,     Orv_ModSlot::Effect,
    Orv_ModSlot::Mat,     Orv_ModSlot::LocalTex, Orv_ModSlot::Entity,    Orv_ModSlot::Guide,
};

// The modules ticked every frame, in tick order.
inline constexpr std::array<Orv_ModSlot, 13> Orv_TickOrder{
    Orv_ModSlot::Log,   Orv_ModSlot::Event,    Orv_ModSlot::Timer,    Orv_ModSlot::UI,
    Orv_ModSlot::Http,  Orv_ModSlot::Gobj,     Orv_ModSlot::LocalImg, Orv_ModSlot::OnlineImg,
    Orv_ModSlot::Scene, Orv_ModSlot::Behavior, Orv_ModSlot::Sound,    Orv_ModSlot::Effect,
    Orv_ModSlot::Guide,
};

}  // namespace Orv_Runtime
