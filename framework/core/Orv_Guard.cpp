#include "framework/core/Orv_Guard.h"

#include "engine/core/Console.h"
#include "framework/core/IOrv_Mod_Log.h"
#include "framework/core/Orv_Root.h"

namespace Orv_Runtime {

void Orv_LogCaught(const std::string& text, Orv_Caught how) {
  if (!Orv::Log)
    engine::Console::Error(text);
  else if (how == Orv_Caught::AsObject)
    Orv::Log->LogError(Orv_LogObject(text));
  else
    // As a format argument: a thrown text with braces in it is not read as a format.
    Orv::Log->LogError("{0}", {text});
}

}  // namespace Orv_Runtime
