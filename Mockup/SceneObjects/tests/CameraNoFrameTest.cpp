// Cameras of a document outside an interactive frame, and of a document
// without a compound container.
#include "CameraFixture.h"
#include "ZYLIEdit.h"

using namespace camera_test;

namespace {
class CameraWithoutLayout : public CameraTest {
 protected:
  // The flag is set in the constructor because googletest runs that before SetUp, which reads it.
  CameraWithoutLayout() { _withWindow = false; }
};
class CameraWithoutCompound : public CameraTest {
 protected:
  CameraWithoutCompound() { _withCompound = false; }
};
}  // namespace

TEST_F(CameraWithoutLayout, NoLayoutNoFrameEvent) {
  ASSERT_EQ(ZYLFrmLayout::GetCurrentLayout(), nullptr);
  ZYLIFeatCamera_var camera = NewCamera();
  ASSERT_TRUE(camera);
  // Model notifications go through the camera's own dispatcher, so they can be recorded with no
  // layout. The edit and the removal below only have frame events to send to the layout, and leave
  // no trace in the log.
  RecordModel(camera.Get());
  camera->SetTarget(ZYLMathPoint(0.0, 0.0, -50.0));
  ZYLIEdit_var(camera.Get())->Activate(nullptr);
  Cameras()->RemoveCamera(CameraOf(camera.Get()));
  EXPECT_EQ(_log, (std::vector<std::string>{"ZYLModify"})) << "only the placement's model notification";
  EXPECT_EQ(Cameras()->ListCameras()->Size(), 0);
}

TEST_F(CameraWithoutCompound, NoContainerNoCameraAndTheDefaultReturns) {
  ZYLIPersistentCamera_var cameras = Cameras();
  ASSERT_TRUE(cameras);
  // With no compound container there is nowhere to create the camera container, so each call
  // answers null or an empty list.
  EXPECT_EQ(cameras->CreateCamera(nullptr), nullptr);
  EXPECT_EQ(cameras->GetDefaultCamera(), nullptr);
  cameras->SetDefaultCamera(nullptr);
  EXPECT_EQ(cameras->ListCameras()->Size(), 0);
  EXPECT_EQ(cameras->GetCameraContainer(), nullptr);
  EXPECT_TRUE(_log.empty());
  EXPECT_FALSE(GetCameraStartupContainer(_document));
}
