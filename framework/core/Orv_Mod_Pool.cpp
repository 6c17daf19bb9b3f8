#include "framework/core/Orv_Mod_Pool.h"

#include <stdexcept>

#include "framework/core/Orv.h"
#include "framework/core/Orv_PoolItem.h"
#include "framework/core/Orv_TypeName.h"

namespace Orv_Runtime {

engine::Task Orv_Mod_Pool::Initialize() {
  m_Pools.emplace();
  co_return;
}

std::shared_ptr<IOrv_Pool> Orv_Mod_Pool::FindOrAddPool(std::type_index type, PoolFactory make) {
  if (!m_Pools)
    throw std::logic_error("Orv.Pool used before its initialisation (pool of " + Orv_TypeName::Full(type) +
                           ")");
  auto it = m_Pools->find(type);
  if (it != m_Pools->end()) return it->second;
  return m_Pools->emplace(type, make()).first->second;
}

void Orv_PoolItem::BackPoolDelay() {
  if (holdPool) holdPool->BackDelay(shared_from_this());
}

void Orv_PoolBackDelay(const std::shared_ptr<IOrv_Pool>& pool, std::shared_ptr<IOrv_PoolItem> obj) {
  auto timer = Orv::Timer->GetTimer(
      0, true, [pool, obj] { pool->Back(*obj); }, true);
  timer->Start();
}

}  // namespace Orv_Runtime
