// The configuration tables: cfg::Tables built from JSON texts, as the table service does
// with the shipped files and with tables downloaded from the table server. The first byte
// picks which of the four files the rest of the input replaces; the other three are the
// shipped ones, so the fuzzer reaches the records and the links between tables.
#include <array>
#include <stdexcept>

#include "fuzz/FuzzSupport.h"
#include "tables/cfg/SerializationException.h"
#include "tables/cfg/Tables.h"

namespace {
const std::array<const char*, 4> kFiles = {"TplLanguage", "TplMap", "JigsawUnit", "TplSundry"};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  static const std::array<std::string, 4> shipped = [] {
    std::array<std::string, 4> t;
    for (size_t i = 0; i < kFiles.size(); ++i) t[i] = fuzz::SourceFile(std::string("content/TableDatas/") + kFiles[i] + ".json");
    return t;
  }();
  const size_t replaced = data[0] % kFiles.size();
  const std::string text(fuzz::AsText(data + 1, size - 1));

  auto loader = [&](const std::string& file) {
    for (size_t i = 0; i < kFiles.size(); ++i)
      if (file == kFiles[i]) {
        const std::string& t = i == replaced ? text : shipped[i];
        // The table service turns a JSON syntax error into a SerializationException.
        try {
          return cfg::Json::parse(t);
        } catch (const cfg::Json::parse_error& e) {
          throw cfg::SerializationException(file, e.what());
        }
      }
    throw cfg::SerializationException(file, "missing");
  };
  try {
    cfg::Tables tables(loader);
    // What the game does with loaded tables: texts, lookups and the diagnostic texts.
    tables.TranslateText([](const std::string&, const std::string& original) { return original; });
    for (const auto& r : tables.Map()->DataList()) (void)r->ToString();
    for (const auto& r : tables.JigsawUnit()->DataList()) (void)r->ToString();
    for (const auto& r : tables.Language()->DataList()) (void)tables.Language()->GetOrDefault(r->Key);
    (void)tables.Sundry()->Data()->ToString();
  } catch (const cfg::SerializationException&) {
    // The one error a bad table may raise.
  }
  return 0;
}
