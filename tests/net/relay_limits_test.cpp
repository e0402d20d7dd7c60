// The rate limits of the relay, on a clock the test sets.
#include <gtest/gtest.h>

#include "net/enet/FailedJoinTally.h"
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

TEST(RelayFailedJoinTally, CountsPerAddressAndForgivesWithTime) {
  FailedJoinTally tally(0.5);  // half a failure forgiven per second
  for (int i = 0; i < 4; ++i) tally.Add(1, 10.0);
  tally.Add(2, 10.0);
  EXPECT_DOUBLE_EQ(tally.Count(1, 10.0), 4.0);
  EXPECT_DOUBLE_EQ(tally.Count(2, 10.0), 1.0);
  EXPECT_DOUBLE_EQ(tally.Count(3, 10.0), 0.0);
  EXPECT_DOUBLE_EQ(tally.Count(1, 14.0), 2.0);
  tally.Prune(12.0);
  EXPECT_EQ(tally.size(), 1u);  // address 2 is forgiven
  EXPECT_DOUBLE_EQ(tally.Count(1, 30.0), 0.0);
}

}  // namespace
}  // namespace hb::net
