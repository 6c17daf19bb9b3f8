// The preference store file "<data>/prefs.json" (engine::Prefs): whatever is on disk is
// read; a damaged file is moved aside, one with bad entries keeps the others (and a copy is
// kept). Checks that a store read from disk and saved again reads back whole: a save must
// never write a file that the next start throws away or finds fault with.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/AppInfo.h"
#include "engine/core/Prefs.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceConsole();
  engine::AppInfo::SetPersistentDataPath(fuzz::ScratchDir());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  const std::string path = engine::Prefs::FilePath();
  const std::string aside = path + ".corrupt";
  std::error_code ec;
  fs::remove(aside, ec);
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::Prefs::Reload();
  (void)engine::Prefs::HasKey("SoundSwitchKey");  // loads the file
  if (!fs::exists(path)) return 0;                // refused whole and moved aside: fine
  fs::remove(aside, ec);                          // a copy beside a store kept in part

  // The store was accepted, whole or for its sound entries. Change one value and save, as
  // the game does after a run.
  (void)engine::Prefs::GetFloat("SoundVolumeKey", 1.f);
  (void)engine::Prefs::GetString("LanguageKey");
  engine::Prefs::SetInt("HightCompleteMapNumKey", 7);
  if (!engine::Prefs::Save()) std::abort();
  engine::Prefs::Reload();
  if (engine::Prefs::GetInt("HightCompleteMapNumKey") != 7)
    std::abort();                       // the saved store was not read back
  if (fs::exists(aside)) std::abort();  // the store we wrote ourselves was thrown away as damaged
  return 0;
}
