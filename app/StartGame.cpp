#include "app/HostOptions.h"

namespace quillet {
// The boot layer is not wired in yet: the host runs its bare loop.
void StartGame() {}
}  // namespace quillet
