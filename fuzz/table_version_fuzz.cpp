// The table version record: the shipped "TableVersionInfo" text, the cached copy in the
// data folder and the answer of the table server all go through TableVersionInfo::Parse.
// Checks that a record survives its own writer and that comparisons stay antisymmetric.
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "tables/TableVersionInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  auto info = TableVersionInfo::Parse(std::string(fuzz::AsText(data, size)), &error);
  if (!info) return 0;
  static const auto shipped =
      TableVersionInfo::Parse(fuzz::SourceFile("content/TableDatas/TableVersionInfo.json"));

  auto again = TableVersionInfo::Parse(info->ToJson(), &error);
  if (!again || again->Versions != info->Versions) std::abort();  // the writer must give back what was read

  for (const auto& [name, version] : info->Versions) {
    const TableVersionInfo* other = shipped ? &*shipped : nullptr;
    if (CompTableVersion(&*info, other, name) != -CompTableVersion(other, &*info, name)) std::abort();
    if (CompTableVersion(&*info, &*info, name) != 0) std::abort();
  }
  return 0;
}
