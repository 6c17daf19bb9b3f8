/*
 * Keeps one store in a single slot and fills the slot with the local one when a request finds it
 * empty.
 */
#include "engine/store/StoreSdk.h"

#include "engine/store/LocalStoreSdk.h"

namespace engine::store {
namespace {
std::shared_ptr<IStoreSdk>& Installed() {
  static std::shared_ptr<IStoreSdk> sdk;
  return sdk;
}
}  // namespace

std::shared_ptr<IStoreSdk> StoreSdk::Shared() {
  auto& sdk = Installed();
  if (!sdk) sdk = std::make_shared<LocalStoreSdk>();
  return sdk;
}

// The reference owns nothing; hold Shared() to keep a store past Install.
IStoreSdk& StoreSdk::Get() { return *Shared(); }

void StoreSdk::Install(std::shared_ptr<IStoreSdk> sdk) { Installed() = std::move(sdk); }

}  // namespace engine::store
