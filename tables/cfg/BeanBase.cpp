/*
 * Rejects a record node that is not a JSON object by throwing.
 */
#include "tables/cfg/BeanBase.h"

#include "tables/cfg/SerializationException.h"

namespace cfg {

void BeanBase::RequireObject(const Json& node) {
  if (!node.is_object()) throw SerializationException("", "expected an object");
}

}  // namespace cfg
