/*
 * Gives each test a fresh content stack: the setup points the app paths at temporary folders,
 * resets the bundle manager, catalog and task list, writes the bundles, and only then initializes
 * the managers that read them. Those objects are process-wide, so the teardown empties them again.
 * Nothing advances on its own; tests call Frames to move loads and coroutines forward, and Init to
 * start a module's coroutine and pump it.
 */
#pragma once
// A packed content folder with templates, sprites, an atlas and textures, the catalog and
// AddressMgr pointed at it, and a frame pump that does what the host does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "boot/AddressMgr.h"
#include "boot/BundleMgr.h"
#include "engine/content/BuiltinResources.h"
#include "engine/core/AppInfo.h"
#include "engine/core/Console.h"
#include "engine/core/World.h"
#include "tests/engine/content/ContentFixture.h"

class ResModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink captures this, so TearDown has to put the previous one back before the fixture and
    // its log are gone.
    m_Sink = engine::Console::SetSink([this](engine::LogLevel, const std::string& s) { log.push_back(s); });
    engine::AppInfo::SetPersistentDataPath(data.str());
    engine::AppInfo::SetContentPath(app.str());
    engine::BuiltinResources::SetRoot("");
    BundleMgr::ResetInstance();
    engine::ContentCatalog::Instance().Reset();
    engine::Tasks::Clear();
    // The 4x2 page holds two 2x2 sprites side by side, Stone at x 0 and Cell at x 2. The page name
    // has to match the Extra entry below.
    nlohmann::json atlas = {{"pages", {"UI/Atlas.spriteatlas.0.png"}},
                            {"sprites",
                             {{{"name", "Stone"}, {"page", 0}, {"x", 0}, {"y", 0}, {"w", 2}, {"h", 2}},
                              {{"name", "Cell"}, {"page", 0}, {"x", 2}, {"y", 0}, {"w", 2}, {"h", 2}}}}};
    testfx::ContentBuilder b;
    b.Add("ui", {"UI/Panel.prefab", engine::AssetType::ObjectTemplate,
                 testfx::Bytes(R"({"name":"Panel","children":[{"name":"Icon","active":false}]})")})
        .Add("ui",
             {"UI/Other.prefab", engine::AssetType::ObjectTemplate, testfx::Bytes(R"({"name":"Other"})")})
        .Add("ui", {"UI/Bg.png", engine::AssetType::Texture, testfx::SolidPng(3, 2, 1, 2, 3)})
        .Add("ui", {"UI/Atlas.spriteatlas", engine::AssetType::SpriteAtlas, testfx::Bytes(atlas.dump())})
        .Extra("ui", "UI/Atlas.spriteatlas.0.png", testfx::SolidPng(4, 2, 9, 9, 9))
        .Add("ui", {"UI/Gray.shader", engine::AssetType::Shader, testfx::Bytes("UI/Gray")})
        .Add("ui", {"UI/Gray.mat", engine::AssetType::Material,
                    testfx::Bytes(R"({"shader":"UI/Gray","floats":{"_Blend":0.25}})")});
    b.Write(app.str());
    std::filesystem::create_directories(app.path / "Version");
    // The temporary stream closes at the end of the statement, so the file is complete before
    // Initialize runs.
    std::ofstream(app.path / "Version/BuildInBundleConfig.json") << R"({"BuildInNames":["ui_v1"]})";
    ASSERT_TRUE(BundleMgr::Instance().Initialize());
    bool ready = false;
    Res::AddressMgr::Instance().Init([&] { ready = true; });
    Frames(2);
    ASSERT_TRUE(ready);
  }
  void TearDown() override {
    engine::Tasks::Clear();
    engine::World::Instance().Clear();
    engine::ContentCatalog::Instance().Reset();
    BundleMgr::ResetInstance();
    engine::Console::SetSink(m_Sink);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Catalog progress comes before the task step, so tasks can see it in the same frame, and
      // destroys they request are flushed at its end.
      engine::ContentCatalog::Instance().Update();
      engine::Tasks::Step();
      engine::World::Instance().FlushDestroys();
    }
  }
  template <class M>
  void Init(M& module) {
    engine::Tasks::Start(module.Initialize());
    Frames(3);
  }
  int CatalogRefs(const std::string& key) { return engine::ContentCatalog::Instance().RefCount(key); }

  testfx::TempDir data{"res-data"}, app{"res-app"};
  std::vector<std::string> log;
  engine::Console::Sink m_Sink;
};
