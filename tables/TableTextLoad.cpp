#include "tables/TableTextLoad.h"

#include <filesystem>
#include <map>

#include "boot/AddressMgr.h"
#include "engine/content/ContentCatalog.h"
#include "tables/TableTexts.h"

namespace TableTextLoad {

namespace {
constexpr const char* kLabel = "TableDatas";
}

engine::Task Load(Texts* out) {
  Res::AddressMgr& address = Res::AddressMgr::Instance();
  engine::ContentHandle locationsHandle = address.GetResourceLocationsByLabel(kLabel);
  co_await locationsHandle;
  if (auto list = locationsHandle.ResultAs<engine::LocationList>())
    for (const auto& location : list->Items) out->m_Keys.push_back(location->PrimaryKey);
  address.ReleaseByHandle(locationsHandle);
  if (out->m_Keys.empty()) co_return;

  auto texts = address.LoadMutilResAsync(out->m_Keys, false, nullptr, engine::AssetType::Text);
  co_await *texts;
  // Each text is named by the key it was loaded under, so a text that failed to load
  // cannot shift the others onto the wrong names.
  if (auto assets = texts->GetResAs<engine::AssetList>()) {
    for (const auto& asset : assets->Items) {
      auto text = std::dynamic_pointer_cast<engine::TextAsset>(asset);
      if (!text) continue;
      out->m_Loaded.push_back(text->Key());
      out->m_Texts.push_back(text->Text());
    }
  }
  address.ReleaseRes(texts->GetRes());
}

engine::Task CheckCurrent(std::string* fault) {
  Texts texts;
  co_await Load(&texts);
  if (texts.m_Keys.empty()) {
    *fault = "the content holds no tables";
    co_return;
  }
  // The first text of a name wins, as when the game loads them.
  std::map<std::string, const std::string*> byName;
  for (size_t i = 0; i < texts.m_Loaded.size(); ++i)
    byName.try_emplace(std::filesystem::path(texts.m_Loaded[i]).stem().string(), &texts.m_Texts[i]);
  auto result = TableTexts::SetFault([&](const std::string& name) -> std::optional<std::string> {
    auto it = byName.find(name);
    if (it == byName.end()) return std::nullopt;
    return *it->second;
  });
  if (result) *fault = *result;
}

}  // namespace TableTextLoad
