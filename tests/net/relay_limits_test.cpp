// The rate limits of the relay, on a clock the test sets.
#include <gtest/gtest.h>

#include "net/enet/AddressJoinLimiter.h"
#include "net/enet/TokenBucket.h"

namespace hb::net {
namespace {

TEST(RelayTokenBucket, ABurstThenTheSteadyRate) {
  TokenBucket b(2.0, 3.0, 100.0);  // 2 per second, 3 at once
  int taken = 0;
  while (b.Take(100.0)) ++taken;
  EXPECT_EQ(taken, 3);
  EXPECT_FALSE(b.Take(100.4));
  EXPECT_TRUE(b.Take(100.5));
  EXPECT_FALSE(b.Take(100.5));
  // A long pause refills no further than the burst.
  taken = 0;
  while (b.Take(200.0)) ++taken;
  EXPECT_EQ(taken, 3);
  // A clock that goes backwards refills nothing.
  EXPECT_FALSE(b.Take(150.0));
}

TEST(RelayTokenBucket, EmptyingLeavesNoBurst) {
  TokenBucket b(1.0, 5.0, 0.0);
  b.Empty(0.0);
  EXPECT_FALSE(b.Ready(0.5));
  EXPECT_TRUE(b.Take(1.0));
  EXPECT_FALSE(b.Take(1.0));
}

TEST(RelayAddressJoinLimiter, FailuresOfOneAddressHoldBackOnlyThatAddress) {
  AddressJoinLimiter limiter(0.5, 3.0);  // three failures at once, then one per two seconds
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(limiter.Ready(1, 10.0));
    limiter.Failed(1, 10.0);
  }
  EXPECT_FALSE(limiter.Ready(1, 10.0));
  EXPECT_TRUE(limiter.Ready(2, 10.0));
  EXPECT_FALSE(limiter.Ready(1, 11.9));
  EXPECT_TRUE(limiter.Ready(1, 12.0));
  limiter.Failed(2, 12.0);
  limiter.Prune(12.0);
  EXPECT_EQ(limiter.size(), 2u);
  limiter.Prune(20.0);  // both allowances are whole again
  EXPECT_EQ(limiter.size(), 0u);
}
TEST(RelayAddressJoinLimiter, GuessesFromManyAddressesShareOneAllowance) {
  // Each address may fail five at once; all of them together ten, then one a second.
  AddressJoinLimiter limiter(0.1, 5.0, 1.0, 10.0, 0.0);
  for (uint32_t address = 1; address <= 2; ++address)
    for (int i = 0; i < 5; ++i) {
      ASSERT_TRUE(limiter.Ready(address, 0.0));
      limiter.Failed(address, 0.0);
    }
  // Addresses 3 and 4 have their own allowance left, but the shared one is used up by 1 and 2.
  limiter.Failed(3, 0.0);
  EXPECT_FALSE(limiter.Ready(3, 0.0));
  EXPECT_TRUE(limiter.Ready(4, 0.0));  // never failed: never held back
  EXPECT_TRUE(limiter.Ready(3, 1.0));  // the shared allowance comes back at its own rate
}
}  // namespace
}  // namespace hb::net
