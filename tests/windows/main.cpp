#include <gtest/gtest.h>

#include "Application.h"

// One Application for every test, as the program has.
int main(int argc, char* argv[]) {
    Application application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
