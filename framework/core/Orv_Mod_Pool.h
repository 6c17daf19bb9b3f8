#pragma once
#include <optional>
#include <unordered_map>

#include "framework/core/IOrv_Mod_Pool.h"

namespace Orv_Runtime {

class Orv_Mod_Pool : public IOrv_Mod_Pool {
 public:
  engine::Task Initialize() override;
  void Running(float, float) override {}

 protected:
  std::shared_ptr<IOrv_Pool> FindOrAddPool(std::type_index type, PoolFactory make) override;

 private:
  // Made by Initialize: the module serves no request before its initialisation.
  std::optional<std::unordered_map<std::type_index, std::shared_ptr<IOrv_Pool>>> m_Pools;
};

}  // namespace Orv_Runtime
