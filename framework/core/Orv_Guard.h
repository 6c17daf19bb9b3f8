#pragma once
// The framework's guard around every call into game and component code: whatever the
// callee throws (a std::exception or anything else) is logged as an error through Orv.Log
// and the caller goes on with the next item.
#include <exception>
#include <string>
#include <utility>

#include "base/Guard.h"

namespace Orv_Runtime {

inline std::string Orv_ExceptionText(std::exception_ptr error) { return base::ExceptionText(error); }

inline std::string Orv_CurrentExceptionText() { return Orv_ExceptionText(std::current_exception()); }

// How a caught throw is logged: as the exception object, Orv.Log.LogError(o) (its text
// alone), or as an error line with its text, in the log module's format (time stamp and
// colour). Each guard keeps the form its caller has always used.
enum class Orv_Caught { AsObject, AsText };

// Logs a caught throw's text as an error (Orv.Log, or the console before the log module is
// there).
void Orv_LogCaught(const std::string& text, Orv_Caught how = Orv_Caught::AsObject);

// Runs f(); true when it returned, false when it threw anything (the throw logged, with
// `context` before its text when given).
template <class F>
bool Orv_GuardedCall(F&& f, Orv_Caught how = Orv_Caught::AsObject, const std::string& context = {}) {
  return base::GuardedCall(std::forward<F>(f), [&](const std::string& text, bool) {
    Orv_LogCaught(context.empty() ? text : context + text, how);
  });
}

}  // namespace Orv_Runtime
