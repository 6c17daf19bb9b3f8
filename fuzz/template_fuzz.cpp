// Object templates ("prefabs") and scenes: JSON node trees decoded from bundles and built
// by engine::TemplateInstantiator with every component type the game registers (the UI
// types and the game's own). A bad template must give errors, never a fault.
#include "engine/content/Template.h"
#include "fuzz/FuzzSupport.h"
#include "game/GameTemplateTypes.h"
#include "game/templates/UiTemplateTypes.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceConsole();
  RegisterGameTemplateTypes();
  RegisterUiTemplateTypes();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto root = nlohmann::ordered_json::parse(data, data + size, nullptr, false);
  // The content catalog hands over objects only (see DecodeAsset).
  if (root.is_discarded() || !root.is_object()) return 0;
  std::vector<std::string> errors;
  auto go = engine::TemplateInstantiator::BuildDetached(root, "Fuzz/Panel.prefab", &errors);
  (void)go;
  return 0;
}
