/*
 * Turns a stored exception into text by rethrowing it, since an exception_ptr's content can only
 * be reached by catching it.
 */
#include "base/Guard.h"

namespace base {

std::string ExceptionText(std::exception_ptr error) {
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

}  // namespace base
