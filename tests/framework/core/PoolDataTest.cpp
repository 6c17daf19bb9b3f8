/*
 * Checks how pooled items, registered records and boxed values behave once they are given back.
 * Returning an item clears it, either at once or through a timer in the next frame, and the pool
 * then makes a new object instead of reusing the old one. The record tests go through Orv::Data,
 * which keeps records per class by id or by key. The modules are reached through Orv's static
 * slots, so the fixture has to run BringUp before a test body starts.
 */
#include <string>

#include "OrvTestRig.h"
#include "framework/core/Orv_BaseData.h"
#include "framework/core/Orv_RecordData.h"
#include "framework/core/Orv_ValueRef.h"

using namespace Orv_Runtime;

namespace {
struct Item : Orv_PoolItem {
  // Counts the calls to Clear, which is how the tests see that an item was given back.
  int clears = 0;
  void Clear() override { ++clears; }
};
struct Special : Item {};
struct Piece : Orv_BaseData {
  int Size = 0;
};
struct OtherPiece : Orv_BaseData {};

class PoolData_ : public OrvTestRig {
 protected:
  void SetUp() override {
    OrvTestRig::SetUp();
    BringUp();
  }
};
}  // namespace

TEST_F(PoolData_, PoolsNeverHandOutAnItemAgain) {
  auto first = Orv::Pool->Get<Item>();
  first->BackPool();
  EXPECT_EQ(first->clears, 1);
  auto second = Orv::Pool->Get<Item>();
  EXPECT_NE(first, second);
  EXPECT_EQ(Orv::Pool->GetPool<Item>(), Orv::Pool->GetPool<Item>());
  // The object is a Special but it belongs to the pool of Item, the first template argument.
  std::shared_ptr<Special> sub = Orv::Pool->Get<Item, Special>();
  EXPECT_EQ(sub->HoldPool(), Orv::Pool->GetPool<Item>());

  Item direct;
  direct.BackPool();
  EXPECT_EQ(direct.clears, 0) << "an item from no pool is not even cleared";
}

TEST_F(PoolData_, BackPoolDelayClearsInTheNextTimerTick) {
  auto item = Orv::Pool->Get<Item>();
  item->BackPoolDelay();
  EXPECT_EQ(item->clears, 0) << "untouched for the rest of the frame";
  Frame(0.016f);
  EXPECT_EQ(item->clears, 1);

  auto dropped = Orv::Pool->Get<Item>();
  std::weak_ptr<Item> weak = dropped;
  // The delayed return holds its own reference, so dropping the caller's pointer here must not
  // destroy the item before the tick that clears it.
  dropped->BackPoolDelay();
  dropped.reset();
  EXPECT_FALSE(weak.expired()) << "the pending return keeps the item alive";
}

TEST_F(PoolData_, RegistryByIdAndKey) {
  EXPECT_EQ(Orv::Data->GetAllForID<Piece>(), nullptr);
  // A lookup with false makes no record, yet it leaves an id map behind: GetAllForID goes from
  // null to an empty map.
  EXPECT_EQ(Orv::Data->Get<Piece>(5, false), nullptr);
  ASSERT_NE(Orv::Data->GetAllForID<Piece>(), nullptr) << "the empty id map now exists";
  EXPECT_TRUE(Orv::Data->GetAllForID<Piece>()->empty());

  auto p = Orv::Data->Get<Piece>(5, true);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->ID(), 5);
  EXPECT_EQ(Orv::Data->Get<Piece>(5, true), p);
  EXPECT_TRUE(Orv::Data->Has<Piece>(5));
  EXPECT_FALSE(Orv::Data->Has<OtherPiece>(5)) << "registries are per class";

  auto k = Orv::Data->Get<Piece>(std::string("main"), true);
  EXPECT_EQ(k->Key(), "main");
  // Removing the empty key must leave the record under "main" alone.
  Orv::Data->Remove<Piece>(std::string(""));
  EXPECT_TRUE(Orv::Data->Has<Piece>(std::string("main")));
  Orv::Data->Remove<Piece>(std::string("main"));
  // The test still holds k, so the removed record can be read after the registry has let go of it.
  EXPECT_EQ(k->Key(), "") << "removal clears the record";
  EXPECT_FALSE(Orv::Data->Has<Piece>(std::string("main")));

  // Given back directly, a record stays registered in its cleared state.
  p->BackPool();
  EXPECT_EQ(Orv::Data->Get<Piece>(5, false), p);
  EXPECT_EQ(Orv::Data->GetAllForID<Piece>()->size(), 1u);

  Orv::Data->Get<Piece>(6, true);
  Orv::Data->RemoveAllForID<Piece>();
  EXPECT_TRUE(Orv::Data->GetAllForID<Piece>()->empty());
  EXPECT_NE(Orv::Data->Get<Piece>(), Orv::Data->Get<Piece>()) << "unregistered records are always new";
}

TEST_F(PoolData_, ValueRefReadsTheSameFrameThenDefaultsAfterTheTimerTick) {
  auto box = Orv_ValueRef<int>::Pack(42);
  Orv_ObjectPtr asObject = box;
  EXPECT_EQ(Orv_ValueRef<int>::GetValue(asObject), 42);
  EXPECT_EQ(Orv_ValueRef<int>::GetValue(asObject), 42);
  // The first read above started the delayed return, so after the ticks the box holds the default
  // 0. A second read in the same frame still gave 42.
  Frame(0.016f);
  Frame(0.016f);
  EXPECT_EQ(Orv_ValueRef<int>::GetValue(asObject), 0);

  auto unread = Orv_ValueRef<int>::Pack(7);
  Frame(0.016f);
  EXPECT_EQ(unread->Value(), 7) << "only the first read starts the return";
}

TEST_F(PoolData_, RecordEventAppendsNameColonTimeStamp) {
  Orv_RecordData::EventList.clear();
  Orv_RecordData::RecordEvent("Open");
  ASSERT_EQ(Orv_RecordData::EventList.size(), 1u);
  const std::string& e = Orv_RecordData::EventList[0];
  ASSERT_TRUE(e.starts_with("Open:"));
  // "Open:" is five characters long, so the time stamp starts at index 5.
  const std::string digits = e.substr(5);
  EXPECT_FALSE(digits.empty());
  EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos);
  // The clock may move on between the two readings, hence the tolerance of 2.
  EXPECT_NEAR(std::stoll(digits), Orv_RecordData::TimeStamp(), 2);
}
