#pragma once
// The framework's "any object": a polymorphic base that event data, pooled items and
// components share, so that one shared pointer can travel as event data and still be
// recognised as a pooled item by the receiver.
#include <any>
#include <memory>
#include <vector>

namespace Orv_Runtime {

class Orv_Object {
 public:
  virtual ~Orv_Object() = default;
};

using Orv_ObjectPtr = std::shared_ptr<Orv_Object>;

// An array of loosely typed values: creation arguments of entities and panels, and the
// argument lists that observable data raise as event data.
using Orv_Args = std::vector<std::any>;

// Orv_Args boxed as an object, so that an argument array can be passed as event data.
class Orv_ObjectArray : public virtual Orv_Object {
 public:
  Orv_ObjectArray() = default;
  explicit Orv_ObjectArray(Orv_Args items) : Items(std::move(items)) {}
  Orv_Args Items;
};

}  // namespace Orv_Runtime
