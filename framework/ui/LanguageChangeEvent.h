#pragma once
// Raised, with its own class as the event id, whenever the current language changes.
#include "framework/core/Orv_BaseEvent.h"

namespace Orv_Runtime {

class LanguageChangeEvent : public Orv_BaseEvent {};

}  // namespace Orv_Runtime
