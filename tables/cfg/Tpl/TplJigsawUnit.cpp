#include "tables/cfg/Tpl/TplJigsawUnit.h"

namespace cfg::Tpl {

TplJigsawUnit::TplJigsawUnit(const Json& json) {
  RequireObject(json);
  Type = JsonRead::Int(json, "Type");
  Complete = JsonRead::IntList(json, "Complete");
  Shape = JsonRead::IntListList(json, "Shape");
}

TplJigsawUnit::TplJigsawUnit(int32_t type, std::vector<int32_t> complete,
                             std::vector<std::vector<int32_t>> shape)
    : Type(type), Complete(std::move(complete)), Shape(std::move(shape)) {}

std::shared_ptr<TplJigsawUnit> TplJigsawUnit::DeserializeTplJigsawUnit(const Json& json) {
  return std::make_shared<TplJigsawUnit>(json);
}

std::string TplJigsawUnit::ToString() const {
  return "{ Type:" + std::to_string(Type) + ",Complete:" + ListToString(Complete) +
         ",Shape:" + ListToString(Shape) + ",}";
}

}  // namespace cfg::Tpl
