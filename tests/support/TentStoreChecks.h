#pragma once

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "platform/io/KeyValueStore.h"

// What a run that levelled the home tent to 2 and captured Tent_1 at level 1 leaves in the
// store: the home tent's level-1 place paid and gone with its level-2 place waiting, Tent_1
// the player's with its place asking the full level-2 price, and only Tent_1's recapture
// timer running, drawn from [120, 240] s at level 1.
inline void ExpectHomeTentLevelledAndTent1Captured(platform::KeyValueStore& store) {
    EXPECT_EQ(store.GetInt("T-0_2_Camptent0", -1), 2);
    EXPECT_FALSE(store.HasKey("T-3_-1_Tenttentupg"));
    EXPECT_EQ(store.GetInt("T-5_-3_Tenttentupg", -1), 15);
    EXPECT_EQ(store.GetInt("T-0_21_Camptent1", -1), 1);
    EXPECT_EQ(store.GetInt("T-0_21_Camptent1_capturedByPlayer", -1), 1);
    EXPECT_EQ(store.GetInt("T-0_21_Camptent1_isNeutral", -1), 0);
    EXPECT_EQ(store.GetInt("T-3_17_Tenttentupg", -1), 12);
    const auto record = nlohmann::json::parse(store.GetString("qemzut_sd", "{}"));
    ASSERT_TRUE(record.contains("_tentRecaptureTimes")) << record.dump();
    const auto& timers = record["_tentRecaptureTimes"];
    ASSERT_EQ(timers.size(), 3u) << timers.dump();
    EXPECT_EQ(timers[0].get<double>(), 0.0);
    EXPECT_GE(timers[1].get<double>(), 120.0);
    EXPECT_LE(timers[1].get<double>(), 240.0);
    EXPECT_EQ(timers[2].get<double>(), 0.0);
}
