// Shipped tables with random members replaced by values of every kind: building the table
// set either succeeds or fails with a located SerializationException, never anything else.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "tables/cfg/SerializationException.h"
#include "tables/cfg/Tables.h"

namespace {

cfg::Json Shipped(const std::string& name) {
  std::ifstream in(std::string(QUILLET_SOURCE_DIR) + "/content/TableDatas/" + name + ".json");
  std::stringstream text;
  text << in.rdbuf();
  return cfg::Json::parse(text.str());
}

// The values cover the JSON kinds plus awkward numbers: 2.5 is a fraction, while 1e300 and the
// largest unsigned 64-bit value are far outside the 32-bit range.
cfg::Json RandomValue(std::mt19937& rng) {
  switch (rng() % 9) {
    case 0:
      return nullptr;
    case 1:
      return true;
    case 2:
      return "text";
    case 3:
      return 1e300;
    case 4:
      return -7;
    case 5:
      return 2.5;
    case 6:
      return cfg::Json::array({1, "x"});
    case 7:
      return cfg::Json::object({{"a", 1}});
    default:
      return 18446744073709551615ull;
  }
}

// Replaces one node somewhere in the tree (or drops a member).
void Mutate(cfg::Json& node, std::mt19937& rng) {
  // At each non-empty container the walk goes deeper three times out of four and otherwise
  // replaces the container itself, so even the whole table may be swapped. Scalars and empty
  // containers are replaced at once, since an empty one would make the modulo below divide by
  // zero.
  if ((node.is_object() || node.is_array()) && !node.empty() && rng() % 4 != 0) {
    size_t index = rng() % node.size();
    if (node.is_object()) {
      auto it = node.begin();
      std::advance(it, static_cast<long>(index));
      // The return is needed because erasing the member invalidates the iterator.
      if (rng() % 6 == 0) {
        node.erase(it.key());
        return;
      }
      Mutate(it.value(), rng);
    } else {
      Mutate(node[index], rng);
    }
    return;
  }
  node = RandomValue(rng);
}

}  // namespace

TEST(MalformedTables, EveryFaultIsALocatedSerializationError) {
  const std::vector<std::string> names{"TplLanguage", "TplMap", "JigsawUnit", "TplSundry"};
  std::map<std::string, cfg::Json> shipped;
  for (const auto& n : names) shipped[n] = Shipped(n);
  // The seed is fixed, so a failing round comes up again on the next run.
  std::mt19937 rng(20261230);
  int failures = 0;
  for (int round = 0; round < 3000; ++round) {
    // Each round works on a copy, so faults do not pile up from round to round.
    auto texts = shipped;
    const std::string& victim = names[rng() % names.size()];
    for (int k = 0, n = 1 + static_cast<int>(rng() % 3); k < n; ++k) Mutate(texts[victim], rng);
    try {
      cfg::Tables tables([&](const std::string& name) { return texts.at(name); });
    } catch (const cfg::SerializationException& e) {
      ++failures;
      // rfind with position 0 matches only at the start, so the message has to begin with the name
      // of the mutated table.
      EXPECT_EQ(std::string(e.what()).rfind(victim, 0), 0u) << e.what();
    } catch (const std::exception& e) {
      ADD_FAILURE() << "unexpected " << typeid(e).name() << ": " << e.what() << "\n" << texts[victim].dump();
      break;
    }
  }
  // A round may also succeed, so without this floor the test would pass even if the mutations
  // changed nothing.
  EXPECT_GT(failures, 1000);  // the mutations do hit the readers
}
