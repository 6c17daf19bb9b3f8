#include "framework/core/Orv_EventId.h"

#include "framework/core/Orv_TypeName.h"

namespace Orv_Runtime {

std::string Orv_EventIdView::ToString() const {
  return m_Type ? Orv_TypeName::Full(*m_Type) : std::string(m_Name);
}

}  // namespace Orv_Runtime
