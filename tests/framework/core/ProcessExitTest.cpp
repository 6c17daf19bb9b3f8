#include <sys/wait.h>
#include <unistd.h>

#include "framework/core/Orv_Entity.h"
#include "tests/framework/core/FakeModules.h"
#include "tests/framework/core/OrvTestRig.h"

using namespace Orv_Runtime;

class ProcessExit : public OrvTestRig {};

// There is no shutdown path: modules live until the process ends. Entities still alive
// then are dropped after the modules' slots are emptied, so ending the process is clean.
TEST_F(ProcessExit, EndingTheProcessWithLiveEntitiesIsClean) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    engine::Console::SetSink([](engine::LogLevel, const std::string&) {});
    // A module in an earlier slot than Entity (so destroyed after it) owns a live entity,
    // as the UI module owns its panels.
    struct HoldingUI : FakeUI {
      std::shared_ptr<Orv_Entity> m_Kept;
    };
    Orv::InstallModule(Orv_ModSlot::UI, [] { return std::make_unique<HoldingUI>(); });
    BringUp();
    for (int i = 0; i < 5; ++i) Frame(0.016f);
    {
      auto kept = Orv_Entity::Create(nullptr);
      Orv::Entity->AddEntity(kept.get());
      static_cast<HoldingUI*>(Orv::UI)->m_Kept = std::move(kept);
    }
    std::exit(Orv::Entity ? 0 : 3);  // runs the static destructors
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "the child died on a signal at exit: " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
}
