#pragma once

#include "ErpTestSupport.h"

#include <gtest/gtest.h>

namespace talus::erp::test {

// The role password of the test databases only; generated per run, never a product value.
std::string testRolePassword();

// A small demo database generated once for the whole test program (read-mostly: tests that
// write use copies or undo their changes).
class DemoDatabase : public ::testing::Test
{
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    static const std::string& file();
    // A private copy of the demo database for a test that writes.
    static std::string copy(const TempDir& dir, const std::string& name);

    static constexpr int companies = 3;
    static constexpr int accounts = 8;
    static constexpr int days = 120;
};

} // namespace talus::erp::test
