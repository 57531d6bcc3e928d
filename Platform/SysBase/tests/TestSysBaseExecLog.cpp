// The scripting-call journal: records exist only while recording and not
// forbidden; fields read back; records dropped by a throw leak nothing.
#include "ZYLExecLog.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The journal and its forbid depth are static state shared by these tests, so TearDown resets
// them; otherwise recording left on by one test would break the first test's opening null check. A
// record travels from QueryActiveLog2, through its setters, to InsertLogItem.
class ExecLog : public ::testing::Test {
 protected:
  void TearDown() override { ZYLExecLogJournal::Reset(); }
};

}  // namespace

TEST_F(ExecLog, NoRecordUnlessRecordingAndNotForbidden) {
  EXPECT_EQ(ZYLIExecLogEnv::QueryActiveLog2(), nullptr);
  ZYLExecLogJournal::StartRecording();
  ZYLIExecLogEnv::LogForbidden();
  ZYLIExecLogEnv::LogForbidden();
  ZYLIExecLogEnv::LogAuthorized();
  EXPECT_EQ(ZYLIExecLogEnv::QueryActiveLog2(), nullptr);  // still one forbid deep
  ZYLIExecLogEnv::LogAuthorized();
  ZYLIExecLogEnv::LogAuthorized();  // an extra authorization stays at depth 0
  EXPECT_EQ(ZYLExecLogJournal::GetForbiddenDepth(), 0);
  // Had the extra authorization taken the depth to -1, this forbid would only bring it back to 0
  // and the query would still hand out a record.
  ZYLIExecLogEnv::LogForbidden();
  EXPECT_EQ(ZYLIExecLogEnv::QueryActiveLog2(), nullptr);  // one forbid suspends at once
  ZYLIExecLogEnv::LogAuthorized();
  // The query hands over a reference, so the holder adopts it and releases the record, which is
  // never inserted, at scope end.
  ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
  EXPECT_NE(record.Get(), nullptr);
}

TEST_F(ExecLog, ACreationRecordKeepsItsFieldsInOrder) {
  ZYLExecLogJournal::StartRecording();
  auto factory = ZYLMake<ZYLBaseUnknown>();
  auto sketch = ZYLMake<ZYLBaseUnknown>();
  auto pad = ZYLMake<ZYLBaseUnknown>();
  ZYLICallTrac2* record = ZYLIExecLogEnv::QueryActiveLog2();
  ASSERT_NE(record, nullptr);
  record->SetMethod("AddNewPad", 3);
  record->SetInterfaceName("ZYLMOShapeFactory");
  record->SetCalledObject(factory);
  record->SetInputObject(sketch, 1, 1);
  record->SetDoubleArgument(20.0, 2);
  // Direction 0 makes this the result, so three values are set but GetArgumentCount gives 2.
  record->SetOutputObject(pad, 0, 3);
  ZYLIExecLogEnv::InsertLogItem(record);  // taken over

  const auto& records = ZYLExecLogJournal::GetRecords();
  ASSERT_EQ(records.size(), 1u);
  const ZYLICallTrac2& r = *records[0];
  EXPECT_EQ(r.GetMethodName(), "AddNewPad");
  EXPECT_EQ(r.GetCount(), 3);
  EXPECT_EQ(r.GetInterfaceName(), "ZYLMOShapeFactory");
  EXPECT_EQ(r.GetObject(), factory.Get());
  ASSERT_EQ(r.GetArgumentCount(), 2);
  EXPECT_EQ(r.GetArgument(1)->_object.Get(), sketch.Get());
  EXPECT_EQ(r.GetArgument(1)->_position, 1);
  EXPECT_EQ(r.GetArgument(2)->_kind, ZYLCallArgument::Real);
  EXPECT_DOUBLE_EQ(r.GetArgument(2)->_real, 20.0);
  // Argument positions count from 1; with two arguments, 0 and 3 both fall outside and give null.
  EXPECT_EQ(r.GetArgument(0), nullptr);
  EXPECT_EQ(r.GetArgument(3), nullptr);
  ASSERT_EQ(r.HasResult(), 1);
  EXPECT_EQ(r.GetResult()._direction, 0);
  EXPECT_EQ(r.GetResult()._position, 3);
  EXPECT_EQ(r.GetResult()._object.Get(), pad.Get());
}

TEST_F(ExecLog, ARecordDroppedByAThrowIsReleasedByItsHolder) {
  ZYLExecLogJournal::StartRecording();
  try {
    // Unwinding destroys this holder, whereas a raw pointer would lose its reference at the throw.
    ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
    record->SetMethod("AddNewPad", 3);
    record->SetCalledObject(ZYLMake<ZYLBaseUnknown>());
    throw std::runtime_error("factory failed");
  } catch (const std::runtime_error&) {
  }
  // Filling a record does not add it to the journal; only InsertLogItem does.
  EXPECT_TRUE(ZYLExecLogJournal::GetRecords().empty());
  // The handle form empties the holder: inserted once, released once (ASan).
  ZYLICallTrac2_var record(ZYLIExecLogEnv::QueryActiveLog2(), ZYLAdopt);
  record->SetMethod("put_IsSymmetric", 0);
  ZYLIExecLogEnv::InsertLogItem(record);
  EXPECT_EQ(record.Get(), nullptr);
  EXPECT_EQ(ZYLExecLogJournal::GetRecords().size(), 1u);
}
