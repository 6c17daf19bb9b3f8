// Every text of every template fits its box, in both languages, at the widest value it can
// show: the texts of every key it can be given, and the numbers at their table maxima (counts
// without a table bound at three digits). Measured with the game's own fonts, in the booted
// game.
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/content/Template.h"
#include "engine/ui/Text.h"
#include "framework/core/Orv_Format.h"
#include "framework/ui/Orv_I18NLanguageUtil.h"
#include "framework/ui/Orv_UILayer.h"
#include "game/model/Game.h"
#include "game/model/GameTextKeys.h"
#include "game/model/NewPiecesRule.h"
#include "game/screen/PL_StartGamePanel.h"
#include "tables/SH_TableData.h"
#include "tables/TplDataMap.h"
#include "tests/game/flow/GameFlowRig.h"

using namespace flowtest;
using Orv_Runtime::Language;
using Orv_Runtime::Orv;

namespace {
// Looks the key up in the language chosen at the moment of the call, so results must not be kept
// across a ChangeLanguage.
std::string Key(const std::string& key) { return Orv_Runtime::Orv_I18NLanguageUtil::GetI18nString(key); }
std::string Format(const std::string& key, const Orv_Runtime::Orv_FormatArgs& args) {
  return Orv_Runtime::Orv_I18NLanguageUtil::GetI18nFormatString(key, args);
}
// Every digit repeated n times: one of them is the widest n-digit number in any font.
std::vector<std::string> Numbers(int n) {
  // emplace_back(n, d) builds a string from a count and then a character, so n = 3 gives 000, 111
  // and so on up to 999.
  std::vector<std::string> out;
  for (char d = '0'; d <= '9'; ++d) out.emplace_back(n, d);
  return out;
}
std::vector<std::string> Prefixed(const std::string& prefix, const std::vector<std::string>& tails,
                                  const std::string& suffix = "") {
  std::vector<std::string> out;
  for (auto& t : tails) out.push_back(prefix + t + suffix);
  return out;
}
// Gives one entry per table row, repeats included. It reads the loaded tables, so it may run only
// once the game has booted.
std::vector<int> RewardTimes() {
  std::vector<int> out;
  for (auto& row : Game::Tables().Map->DataList()) out.push_back(row->RewardTime);
  return out;
}

// What the code writes into the texts it fills, by template and path, in the language now
// chosen. A text neither keyed in its template nor listed here fails the test.
using Values = std::function<std::vector<std::string>()>;
// Each key must equal a TextNode id: the template's path under content, a colon, then the node's
// path without the root's name. The values are functions because the map is built once while the
// language changes later; stored strings would stay in the language they were built in.
std::map<std::string, Values> CodeTexts() {
  const Values best = [] { return Prefixed(Key("Quillet_Text_01"), Numbers(3)); };
  return {
      {"Windows/Game/JigsawGamePanel.prefab:Top/GameTimeText", [] { return Prefixed("", Numbers(3), "s"); }},
      {"Windows/Game/JigsawGamePanel.prefab:Top/HightMapNumText", best},
      {"Windows/Game/JigsawGamePanel.prefab:CurMapNumText",
       [] { return Prefixed(Key(std::string(GameTextKeys::CurMapNum)), Numbers(3)); }},
      {"Windows/Game/JigsawGamePanel.prefab:RewadTimeText",
       [] {
         std::vector<std::string> out;
         // A row with a reward time of 5 gives the text of Quillet_Text_04 followed by " +5s".
         for (int s : RewardTimes())
           out.push_back(Orv_Runtime::Orv_Format("{0} +{1}s", {Key("Quillet_Text_04"), s}));
         return out;
       }},
      {"Windows/Game/JigsawGamePanel.prefab:MapGroup/Celebrate/Gain",
       [] {
         std::vector<std::string> out;
         for (int s : RewardTimes()) out.push_back(Format(std::string(GameTextKeys::SecondsGained), {s}));
         return out;
       }},
      {"Windows/Game/JigsawGamePanel.prefab:RewardUnit/Text (TMP)", [] { return Prefixed("x", Numbers(2)); }},
      {"Windows/Game/JigsawGamePanel.prefab:NewPiecesBtn/Text",
       [] {
         // The cost is one constant, so a single string covers this text.
         return std::vector<std::string>{
             Format(std::string(GameTextKeys::NewPieces), {NewPiecesRule::kCostSeconds})};
       }},
      {"Windows/Game/SettlementPanel.prefab:Bg/ReasonText",
       [] {
         return std::vector<std::string>{Key(std::string(GameTextKeys::NoMovesLeft)),
                                         Key(std::string(GameTextKeys::GaveUp)),
                                         Key(std::string(GameTextKeys::TimeUp))};
       }},
      {"Windows/Game/SettlementPanel.prefab:Bg/CompleteNumText", [] { return Numbers(3); }},
      {"Windows/Game/SettlementPanel.prefab:Bg/HightesText", best},
      {"Windows/Start/StartGamePanel.prefab:HightesText", best},
      {"Windows/Start/StartGamePanel.prefab:LoginBtn/Text",
       [] {
         return std::vector<std::string>{Key("Quillet_Text_06"), Key(std::string(GameTextKeys::TryAgain))};
       }},
      {"Windows/Start/StartGamePanel.prefab:LoginBtn/Hint",
       [] {
         // The six keys in the loop are the same as those of the dialog's BodyText below; a
         // message added to one list probably belongs in the other as well.
         std::vector<std::string> out{Key("Quillet_Text_16")};
         for (const char* k : {"Quillet_Text_49", "Quillet_Text_51", "Quillet_Text_53", "Quillet_Text_55",
                               "Quillet_Text_57", "Quillet_Text_59"})
           out.push_back(Key(k));
         return out;
       }},
      {"Windows/Common/SettingsPanel.prefab:Bg/AudioSwitch/Text",
       [] {
         // Both texts are measured whatever the switch is set to now, since either can appear.
         return std::vector<std::string>{Key("Quillet_Text_38"), Key("Quillet_Text_39")};
       }},
      {"Windows/Common/SettingsPanel.prefab:Bg/SoundSwitch/Text",
       [] {
         return std::vector<std::string>{Key("Quillet_Text_38"), Key("Quillet_Text_39")};
       }},
      {"Windows/Common/ConfirmDialog.prefab:Bg/TitleText",
       [] {
         std::vector<std::string> out;
         for (const char* k : {"Quillet_Text_30", "Quillet_Text_33", "Quillet_Text_48", "Quillet_Text_50",
                               "Quillet_Text_52", "Quillet_Text_54", "Quillet_Text_56"})
           out.push_back(Key(k));
         // The code is a parameter of this title, so it is tried with ten four-digit values, 0000
         // to 9999 with equal digits.
         for (auto& code : Numbers(4))
           out.push_back(Format(std::string(GameTextKeys::OtherRefusalTitle), {code}));
         return out;
       }},
      // The store's own message comes first when it sends one; its length is the store's.
      {"Windows/Common/ConfirmDialog.prefab:Bg/BodyText",
       [] {
         std::vector<std::string> out;
         for (const char* k : {"Quillet_Text_49", "Quillet_Text_51", "Quillet_Text_53", "Quillet_Text_55",
                               "Quillet_Text_57", "Quillet_Text_59"})
           out.push_back(Key(k));
         return out;
       }},
  };
}
// Texts that run past their box on purpose, or whose words come from elsewhere.
const std::set<std::string> kExempt = {
    // The slot's refresh seconds run past the small mask over the piece (set to overflow).
    "Windows/Game/JigsawGamePanel.prefab:UnitGroup/Group/Item/Mask/Text (TMP)",
    // The scene loader's tips are its callers'; this game shows none.
    "Panels/Common/Prefabs/FrameLoadingPanel.prefab:Loading/Text",
};

// Joins what the template's JSON says about a text with the live component that can be measured.
// The pointer owns nothing and is good only until the template's root is destroyed at the end of
// its pass.
struct TextNode {
  std::string id;   // template key ":" path
  std::string key;  // the I18N key its template gives, if any
  std::string literal;
  engine::Text* text = nullptr;
};

// Walks the JSON and the instantiated tree in step: the JSON supplies the key and the literal, the
// tree supplies the component. The path starts empty at the root, so a child Top with a child
// GameTimeText ends as "Top/GameTimeText".
void Collect(const nlohmann::ordered_json& node, engine::Transform* t, const std::string& templateKey,
             const std::string& path, std::vector<TextNode>& out) {
  if (node.contains("components"))
    for (auto& c : node["components"])
      if (c.value("type", "") == "Text") {
        TextNode n;
        n.id = templateKey + ":" + path;
        n.literal = c.value("text", "");
        // The key sits in a neighbouring component of the same node, not in the Text itself, so
        // the node's components are searched again. Without one, key stays empty.
        for (auto& k : node["components"])
          if (k.value("type", "") == "Orv_I18NTextmesh") n.key = k.value("I18NKey", "");
        n.text = t->gameObject()->GetComponent<engine::Text>().get();
        out.push_back(n);
      }
  if (!node.contains("children")) return;
  for (auto& child : node["children"]) {
    const std::string name = child.value("name", "");
    engine::Transform* ct = t->Find(name);
    // A child with no counterpart in the live tree is left out together with everything below it.
    if (ct) Collect(child, ct, templateKey, path.empty() ? name : path + "/" + name, out);
  }
}

class TextFit : public GameFlowRig {};
}  // namespace

// Each template goes through the same pass: instantiated, laid out for one frame, its texts
// collected, measured in both languages, destroyed. The lists are checked both ways: a text with
// no known value fails, and so does a listed id that no template contains.
TEST_F(TextFit, EveryTextOfEveryTemplateFitsItsBoxInBothLanguagesAtItsWidest) {
  // The boot has to finish first, because the tables, the fonts and the UI layers used below come
  // from the running game.
  ASSERT_TRUE(
      RunUntil([] { return Shown(Orv::UI ? Orv::UI->GetPanel<PL_StartGamePanel>() : nullptr); }, 900));
  namespace fs = std::filesystem;
  const fs::path content = fs::path(QUILLET_SOURCE_DIR) / "content";
  engine::Transform* layer = Orv::UI->GetLayer(Orv_Runtime::Orv_UILayerNames::Loading)->transform();
  const auto code = CodeTexts();
  std::set<std::string> seen;
  int measured = 0;
  for (auto& entry : fs::recursive_directory_iterator(content)) {
    if (entry.path().extension() != ".prefab") continue;
    // generic_string gives forward slashes on every platform, which the ids in CodeTexts and
    // kExempt rely on.
    const std::string templateKey = fs::relative(entry.path(), content).generic_string();
    std::ifstream in(entry.path());
    const auto json = nlohmann::ordered_json::parse(in);
    auto root = engine::TemplateInstantiator::Instantiate(json, templateKey, layer);
    ASSERT_TRUE(root) << templateKey;
    root->SetActive(true);
    Frame();  // laid out
    std::vector<TextNode> texts;
    Collect(json, root->transform(), templateKey, "", texts);
    for (Language language : {Language::Chinese, Language::English}) {
      SH_TableData::ChangeLanguage(language);
      const char* lang = language == Language::Chinese ? "Chinese" : "English";
      for (const TextNode& n : texts) {
        // Recorded before the exemption is applied, so an exempt text still counts as found.
        seen.insert(n.id);
        if (kExempt.count(n.id) || !n.text) continue;
        std::vector<std::string> values;
        // A text with both a key and a listed entry is measured with the values of both.
        if (!n.key.empty()) values.push_back(Key(n.key));
        if (auto it = code.find(n.id); it != code.end())
          for (auto& v : it->second()) values.push_back(v);
        // The template's literal counts only when neither a key nor the code supplies a value;
        // otherwise it may be placeholder text that players do not see.
        if (values.empty() && !n.literal.empty()) values.push_back(n.literal);
        // This assertion ends the whole test at the first unlisted text, while a text that is too
        // large is only recorded and the loop goes on.
        ASSERT_FALSE(values.empty()) << n.id << ": no value known; list what the code writes into it";
        // The box is copied before the first SetText, so all values are held against the size the
        // template's layout gave.
        const engine::Rect box = n.text->transform()->rect();
        for (const std::string& v : values) {
          n.text->SetText(v);
          const float w = n.text->preferredWidth(), h = n.text->preferredHeight();
          ++measured;
          // Half a unit is allowed for rounding: a box 200 wide accepts a text of 200.5 but not
          // one of 200.6.
          EXPECT_TRUE(w <= box.width + 0.5f && h <= box.height + 0.5f)
              << n.id << " (" << lang << "): \"" << v << "\" needs " << w << " x " << h << ", its box is "
              << box.width << " x " << box.height;
        }
      }
    }
    // Back to Chinese, so that each template is instantiated in the same language and not in the
    // one the previous pass ended with.
    SH_TableData::ChangeLanguage(Language::Chinese);
    engine::GameObject::Destroy(root.get());
    // A frame runs after the destroy so that the removal can take effect before the next template
    // is put on the same layer.
    Frame();
  }
  // Catches entries left behind when a node is renamed or moved; they would otherwise go unused
  // without notice.
  for (auto& [id, values] : code) EXPECT_TRUE(seen.count(id)) << id << " is listed but no template has it";
  // Guards against a pass that proves nothing, such as a content folder in which no templates are
  // found.
  EXPECT_GT(measured, 100);
  EXPECT_TRUE(m_Errors.empty()) << m_Errors.front();
}
