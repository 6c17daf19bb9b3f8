// The configuration tables as the table service loads them (SH_TableData::InitializeFromTexts):
// the texts labelled "TableDatas" become cfg::Tables. The first byte picks which of the five
// files the rest of the input replaces; the others are the shipped ones, so the fuzzer
// reaches the records and the links between tables. The service promises that a bad table
// raises cfg::SerializationException naming the file and nothing else; any other exception
// escapes the harness and is reported as a fault.
#include <array>

#include "engine/core/AppInfo.h"
#include "fuzz/FuzzSupport.h"
#include "tables/SH_TableData.h"
#include "tables/cfg/SerializationException.h"

namespace {
const std::array<const char*, 5> kFiles = {"TplLanguage", "TplMap", "JigsawUnit", "TplSundry",
                                           "TableVersionInfo"};
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceConsole();
  engine::AppInfo::SetPersistentDataPath(fuzz::ScratchDir());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const std::array<std::string, 5> shipped = [] {
    std::array<std::string, 5> t;
    for (size_t i = 0; i < kFiles.size(); ++i)
      t[i] = fuzz::SourceFile(std::string("content/TableDatas/") + kFiles[i] + ".json");
    return t;
  }();
  const size_t replaced = data[0] % kFiles.size();
  std::vector<std::string> keys, texts;
  for (size_t i = 0; i < kFiles.size(); ++i) {
    keys.push_back(std::string("TableDatas/") + kFiles[i] + ".json");
    texts.push_back(i == replaced ? std::string(fuzz::AsText(data + 1, size - 1)) : shipped[i]);
  }
  SH_TableData service;
  try {
    service.InitializeFromTexts(keys, texts, "English");
  } catch (const cfg::SerializationException&) {
    return 0;  // the one error a bad table may raise
  }
  // What the game reads from loaded tables.
  const auto& datas = service.Datas();
  for (const auto& r : datas->Map->DataList()) (void)r->ToString();
  for (const auto& r : datas->JigsawUnit->DataList()) (void)r->ToString();
  for (const auto& r : datas->Language->DataList()) (void)service.GetI18nString(r->Key);
  (void)datas->Sundry->Data()->ToString();
  return 0;
}
