#pragma once
#include <array>
#include <cstddef>

namespace Orv_Runtime {

// The root's module slots, each once, in declaration (= creation) order: X(slot, interface).
// The enum, the root's static pointers, the slot names and the interface check at creation
// are all made from this list.
#define ORV_MOD_SLOTS(X)           \
  X(Pool, IOrv_Mod_Pool)           \
  X(Log, IOrv_Mod_Log)             \
  X(Event, IOrv_Mod_Event)         \
  X(Timer, IOrv_Mod_Timer)         \
  X(UI, IOrv_Mod_UI)               \
  X(Data, IOrv_Mod_Data)           \
  X(Font, IOrv_Mod_Font)           \
  X(Http, IOrv_Mod_Http)           \
  X(Gobj, IOrv_Mod_Gobj)           \
  X(LocalImg, IOrv_Mod_LocalImg)   \
  X(OnlineImg, IOrv_Mod_OnlineImg) \
  X(Scene, IOrv_Mod_Scene)         \
  X(Preload, IOrv_Mod_Preload)     \
  X(Behavior, IOrv_Mod_Behavior)   \
  X(Sound, IOrv_Mod_Sound)         \
  X(Effect, IOrv_Mod_Effect)       \
  X(Entity, IOrv_Mod_Entity)       \
  X(Mat, IOrv_Mod_Material)        \
  X(LocalTex, IOrv_Mod_LocalTex)   \
  X(Guide, IOrv_Mod_Guide)

enum class Orv_ModSlot : int {
#define ORV_MOD_SLOT_ENUM(slot, iface) slot,
  ORV_MOD_SLOTS(ORV_MOD_SLOT_ENUM)
#undef ORV_MOD_SLOT_ENUM
};
#define ORV_MOD_SLOT_ONE(slot, iface) +1
inline constexpr size_t Orv_ModSlotCount = 0 ORV_MOD_SLOTS(ORV_MOD_SLOT_ONE);
#undef ORV_MOD_SLOT_ONE
static_assert(Orv_ModSlotCount == 20, "the root has twenty module slots");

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
