#pragma once
// Guarded calls: a callback that throws is reported and its caller goes on (the frame loop,
// an event's listeners, a module's handlers never stop for one bad callback).
#include <exception>
#include <string>
#include <utility>

namespace base {

// The text of a caught exception: what() of a std::exception, a thrown string as it is,
// "unknown exception" for anything else, "" for no exception.
std::string ExceptionText(std::exception_ptr error);
inline std::string CurrentExceptionText() { return ExceptionText(std::current_exception()); }

// Runs f(); when it throws, calls report(text, isStdException) and returns false. The text
// is the exception's (see ExceptionText); isStdException tells a std::exception from
// anything else thrown, for callers whose messages tell them apart.
template <class F, class Report>
bool GuardedCall(F&& f, Report&& report) {
  try {
    std::forward<F>(f)();
    return true;
  } catch (const std::exception& e) {
    report(std::string(e.what()), true);
  } catch (...) {
    report(CurrentExceptionText(), false);
  }
  return false;
}

}  // namespace base
