#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // Tests never reach past this machine: the internet clock (in-process and in every
    // executable a test starts) asks a closed local port unless a test sets its own server.
    ::setenv("VEMLAK_TIME_SOURCE_URL", "http://127.0.0.1:9/", 1);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
