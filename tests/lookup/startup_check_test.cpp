#include "lookup/startup_check.h"

#include <gtest/gtest.h>

namespace zorvek::lookup {
namespace {

// The test machine has everything a lookup needs (the build links libcurl
// with TLS, ICU and the parser), so the check must pass and say nothing.
TEST(StartupCheck, PassesWhereEverythingIsInstalled) {
  const StartupCheckResult result = check_startup();
  EXPECT_TRUE(result.ok) << result.description;
  EXPECT_EQ(result.description, "");
  EXPECT_EQ(result.install_command, "");
}

}  // namespace
}  // namespace zorvek::lookup
