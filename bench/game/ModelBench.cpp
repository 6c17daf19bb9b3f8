// The model operations themselves, on a running framework with the shipped tables: board
// generation (with its event), piece records (with the data module) and the preview.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/AppInfo.h"
#include "engine/core/Task.h"
#include "framework/core/Orv.h"
#include "game/model/Game.h"
#include "game/model/JigsawUnitDataManager.h"
#include "game/model/SH_MapData.h"
#include "tables/SH_TableData.h"

namespace {

// Brings the framework up once and loads the shipped tables.
void EnsureGame() {
  static bool ready = [] {
    auto data = std::filesystem::temp_directory_path() / "quillet-bench-data";
    std::filesystem::create_directories(data);
    engine::AppInfo::SetPersistentDataPath(data.string());
    Orv_Runtime::Orv::Instance()->Initialize(nullptr);
    for (int i = 0; i < 100 && !Orv_Runtime::Orv::Instance()->IsInitialization(); ++i) engine::Tasks::Step();
    std::vector<std::string> keys, texts;
    for (const char* name : {"TplLanguage", "TplMap", "JigsawUnit", "TplSundry", "TableVersionInfo"}) {
      std::ifstream in(std::string(QUILLET_SOURCE_DIR) + "/content/TableDatas/" + name + ".json");
      std::stringstream text;
      text << in.rdbuf();
      keys.push_back(std::string("TableDatas/") + name + ".json");
      texts.push_back(text.str());
    }
    SH_TableData::Instance()->InitializeFromTexts(keys, texts);
    Game::Instance()->Reset();
    return true;
  }();
  (void)ready;
}

void BM_SH_MapData_GeneratorMap(benchmark::State& state) {
  EnsureGame();
  const auto& rows = Game::Tables().Map->DataList();
  const int32_t type = rows.at(static_cast<size_t>(state.range(0)))->Type;
  for (auto _ : state) SH_MapData::Instance()->GeneratorMap(type);
  state.SetLabel("Type " + std::to_string(type));
}
BENCHMARK(BM_SH_MapData_GeneratorMap)->Arg(0)->Arg(5)->Arg(10);

void BM_JigsawUnitDataManager_GenJigsawUnitData(benchmark::State& state) {
  EnsureGame();
  auto* manager = JigsawUnitDataManager::Instance();
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // Records are reused by ID across runs, so the data module does not grow without end.
    if (manager->JigsawUnitDataGenID > 1000) manager->Reset();
    benchmark::DoNotOptimize(manager->GenJigsawUnitData(n));
  }
}
BENCHMARK(BM_JigsawUnitDataManager_GenJigsawUnitData)->Arg(1)->Arg(4)->Arg(10)->Arg(20);

void BM_SH_MapData_CheckLightMap(benchmark::State& state) {
  EnsureGame();
  SH_MapData* map = SH_MapData::Instance();
  map->GeneratorMap(Game::Tables().Map->DataList().back()->Type);
  auto piece = JigsawUnitDataManager::Instance()->GenJigsawUnitData(4);
  const int cells = static_cast<int>(map->MapDatas.size() * map->MapDatas[0].size());
  int start = 0;
  for (auto _ : state) {
    map->CheckLightMap(start, *piece);
    start = (start + 7) % cells;
  }
}
BENCHMARK(BM_SH_MapData_CheckLightMap);

}  // namespace
