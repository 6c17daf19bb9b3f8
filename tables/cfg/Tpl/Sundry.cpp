/*
 * Builds the one-record table from element 0 of its root and marks that record's errors with
 * "[0]".
 */
#include "tables/cfg/Tpl/Sundry.h"

#include "tables/cfg/SerializationException.h"

namespace cfg::Tpl {

Sundry::Sundry(const Json& root) {
  // Checked before the size, since an object with one member also has size 1.
  if (!root.is_array()) throw SerializationException("", "expected an array holding one record");
  if (root.size() != 1) throw SerializationException("", "table mode=one, but size != 1");
  try {
    _data = TplSundry::DeserializeTplSundry(root[0]);
  } catch (SerializationException& e) {
    e.Prepend("[0]");
    throw;
  }
}

}  // namespace cfg::Tpl
