#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // Tests never reach past this machine: the internet clock (in-process and in every
    // executable a test starts) asks a closed local port unless a test sets its own server.
    ::setenv("VEMLAK_TIME_SOURCE_URL", "http://127.0.0.1:9/", 1);
    // Every test, and every executable a test starts, scores the same device, whatever
    // machine runs it: one that is not low fidelity. Tests that need another set their own.
    ::setenv("VEMLAK_DEVICE_FACTS", "8,3000,1024", 1);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
