// ZYLBody::Check: the number of offences of the body's check-up.
#include <gtest/gtest.h>

#include "TestCheckUpCube.h"
#include "ZYLBody.h"
#include "ZYLCX_CHECKUP.h"

namespace {

using BodyCheckTest = CheckUpCubeTest;

TEST_F(BodyCheckTest, AValidBodyHasNoOffenceASpoiledOneHasSome) {
  ZYLBody* body = cube->body->GetBodyInterface();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->Check(), 0);
  // A face turned against its shell: the check counts what a reporter of
  // the whole body counts.
  cube->shell->SetStoredOrientation(2, ZYLSubdFalse);
  const int offences = body->Check();
  EXPECT_GT(offences, 0);
  ZYLCX_CHECKUP reporter("spoiled");
  reporter.Generate(cube->body);
  EXPECT_EQ(offences, reporter.NumberOfRepressiveErrors());
  // Checking again finds the same (each check has its own report).
  EXPECT_EQ(body->Check(), offences);
}

}  // namespace
