#pragma once
// Text of an exception caught with catch (...), for the guarded callbacks of the framework.
#include <exception>
#include <string>

#include "base/Guard.h"

namespace Orv_Runtime {

inline std::string Orv_ExceptionText(std::exception_ptr error) { return base::ExceptionText(error); }

inline std::string Orv_CurrentExceptionText() { return Orv_ExceptionText(std::current_exception()); }

}  // namespace Orv_Runtime
