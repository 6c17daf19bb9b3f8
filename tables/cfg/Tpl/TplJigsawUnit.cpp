/*
 * Reads one piece row, first all members by kind, then their ranges, so an object that comes out
 * of the JSON constructor keeps the limits of TableLimits.
 */
#include "tables/cfg/Tpl/TplJigsawUnit.h"

#include "tables/cfg/Tpl/TableLimits.h"

namespace cfg::Tpl {

TplJigsawUnit::TplJigsawUnit(const Json& json) {
  // Goes before the reads: Member finds nothing in a non-object and would report the first member
  // as missing.
  RequireObject(json);
  Type = JsonRead::Int(json, "Type");
  Complete = JsonRead::IntList(json, "Complete");
  Shape = JsonRead::IntListList(json, "Shape");
  using namespace TableLimits;
  RequireBetween(Type, 1, kMaxType, "Type", "the largest type");
  RequireCompleteRange(Complete);
  if (Shape.empty() || Shape.size() > size_t{kMaxShapePairs})
    throw SerializationException(
        ".Shape", std::to_string(Shape.size()) + " pairs; expected 1 to " + std::to_string(kMaxShapePairs));
  // At most 20 pairs of weight 1000000 add up to 20000000, far from overflow.
  int64_t total = 0;
  for (size_t p = 0; p < Shape.size(); ++p) {
    const std::string where = "Shape[" + std::to_string(p) + "]";
    // The length is checked before elements 0 and 1 are touched. `where` has no leading dot
    // because RequireBetween adds one.
    if (Shape[p].size() != 2)
      throw SerializationException("." + where,
                                   "expected [cell count, weight], found " + ListToString(Shape[p]));
    RequireBetween(Shape[p][0], kMinPieceCells, kMaxPieceCells, where + "[0]", "the largest piece");
    RequireBetween(Shape[p][1], 0, kMaxWeight, where + "[1]", "the largest weight");
    total += Shape[p][1];
  }
  // Single weights may be 0: [[1,0],[2,5]] totals 5 and passes, while [[1,0]] totals 0 and is
  // refused.
  if (total == 0)
    throw SerializationException(".Shape", "no positive weight: this row can never choose a piece size");
}

// Stores the values as given; none of the limits above are applied.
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
