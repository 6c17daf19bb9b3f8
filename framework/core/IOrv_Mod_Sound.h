#pragma once
#include <string>

#include "framework/core/IOrv_Module.h"

namespace Orv_Runtime {

// Music ("sound": one looping track, changed with a short fade) and effects ("audio":
// one-shot clips). Addresses are content keys. Switches and volumes persist in the
// preference store and take effect at once; with a switch off nothing of that kind plays.
// A clip that does not load is logged and stays silent; nothing here fails the caller.
class IOrv_Mod_Sound : public IOrv_Module {
 public:
  virtual void PlaySound(const std::string& address) = 0;
  virtual void PlaySoundNow(const std::string& address) = 0;
  virtual void StopSound(float time) = 0;
  virtual void PlayAudio(const std::string& address) = 0;
  virtual void SetSoundSwitch(bool on) = 0;
  virtual void SetAudioSwitch(bool on) = 0;
  virtual void SetSoundVolume(float volume) = 0;
  virtual void SetAudioVolume(float volume) = 0;
  virtual bool GetSoundSwitch() = 0;
  virtual bool GetAudioSwitch() = 0;
  virtual float GetSoundVolume() = 0;
  virtual float GetAudioVolume() = 0;
};

}  // namespace Orv_Runtime
