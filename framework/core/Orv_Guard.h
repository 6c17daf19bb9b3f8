#pragma once
// Text of an exception caught with catch (...), for the guarded callbacks of the framework.
#include <exception>
#include <string>

namespace Orv_Runtime {

inline std::string Orv_ExceptionText(std::exception_ptr error) {
  try {
    if (error) std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (const std::string& s) {
    return s;
  } catch (const char* s) {
    return s ? s : "";
  } catch (...) {
    return "unknown exception";
  }
  return "";
}

inline std::string Orv_CurrentExceptionText() { return Orv_ExceptionText(std::current_exception()); }

}  // namespace Orv_Runtime
