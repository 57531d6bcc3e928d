// The document's set of cameras: the container and the startup made on
// first use, generated names, copies of a model, the default camera, the
// migration of persistent-camera objects, and a document without a camera
// container.
#include "CameraFixture.h"

using namespace camera_test;

TEST_F(CameraTest, TheFirstCameraMakesContainerStartupAndCameraOne) {
  ZYLIFeatCamera_var camera = NewCamera();
  ASSERT_TRUE(camera);
  EXPECT_EQ(Text(camera->GetName()), "Camera  1");
  EXPECT_EQ(camera->GetVisuMode(), 1);
  ZYLIPersistentCamera_var cameras = Cameras();
  ZYLBaseUnknown* container = cameras->GetCameraContainer();
  ASSERT_NE(container, nullptr);
  EXPECT_TRUE(container->GetImpl(0)->IsAKindOf("ZYLCameraContainer"));
  EXPECT_EQ(Text(ZYLIUserId_var(container)->GetUserId()), "Camera");
  ZYLICamera_var startup = Startup();
  ASSERT_TRUE(startup);
  EXPECT_EQ(Text(startup->GetName()), "* Document Default Camera");
  EXPECT_EQ(Matrix(startup.Get()), (std::vector<double>{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}));
  // The call that made the startup leaves the default camera as it was.
  EXPECT_EQ(cameras->GetDefaultCamera(), nullptr);
  EXPECT_EQ(_log, (std::vector<std::string>{"CAMERA_CREATED"}));
  EXPECT_EQ(_data.front(), CameraOf(camera.Get()));
  ZYLIFeatCamera_var second = NewCamera();
  EXPECT_EQ(Text(second->GetName()), "Camera  2");
  ZYLListPtrZYLICamera* listed = cameras->ListCameras();
  ASSERT_EQ(listed->Size(), 2);
  EXPECT_EQ(Text((*listed)[1]->GetName()), "Camera  1");
}

TEST_F(CameraTest, GeneratedNamesSkipTakenNumbers) {
  // Numbers present -> the name of the next camera.
  const struct {
    std::vector<int> _present;
    const char* _next;
  } cases[] = {{{1, 3}, "Camera  4"}, {{1, 2, 3, 4, 5, 6, 7, 8, 9}, "Camera 10"}, {{}, "Camera  1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c._next);
    End();
    SetUp();
    std::vector<ZYLIFeatCamera_var> made;
    for (int number : c._present) {
      made.push_back(NewCamera());
      made.back()->SetName(ZYLCameraPersistent::MakeName(number));
    }
    EXPECT_EQ(Text(NewCamera()->GetName()), c._next);
  }
  EXPECT_EQ(Text(ZYLCameraPersistent::MakeName(100)), "Camera100");
  EXPECT_EQ(Text(ZYLCameraPersistent::MakeName(42)), "Camera 42");
}

TEST_F(CameraTest, TheNextNameFollowsRenamesAndRemovalsBetweenCreations) {
  // Step (rename camera i to number n, remove camera i, or create) -> the
  // name of the camera created after it.
  std::vector<ZYLIFeatCamera_var> made;
  for (int i = 0; i < 3; ++i) made.push_back(NewCamera());
  const struct {
    char _step;  // 'r' rename, 'x' remove, 'c' create
    int _camera;
    int _number;
    const char* _next;
  } steps[] = {{'r', 0, 5, "Camera  4"}, {'c', 0, 0, "Camera  6"}, {'r', 1, 7, "Camera  8"},
               {'x', 2, 0, "Camera  9"}, {'r', 4, 10, "Camera 11"}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s._next);
    if (s._step == 'r') made[static_cast<size_t>(s._camera)]->SetName(ZYLCameraPersistent::MakeName(s._number));
    if (s._step == 'x') Cameras()->RemoveCamera(CameraOf(made[static_cast<size_t>(s._camera)].Get()));
    made.push_back(NewCamera());
    EXPECT_EQ(Text(made.back()->GetName()), s._next);
  }
}

TEST_F(CameraTest, NinetyNineCamerasGiveCameraHundred) {
  std::vector<ZYLIFeatCamera_var> made;
  for (int i = 0; i < 99; ++i) made.push_back(NewCamera());
  EXPECT_EQ(Text(made.back()->GetName()), "Camera 99");
  EXPECT_EQ(Text(NewCamera()->GetName()), "Camera100");
}

TEST_F(CameraTest, ACopyTakesTheModelsNameOrTheGeneratedOne) {
  ZYLIFeatCamera_var model = NewCamera();
  model->SetName(ZYLUnicodeString("Front"));
  model->SetTarget(ZYLMathPoint(10.0, 0.0, 0.0));
  model->SetViewAngle(25.0);
  ZYLIFeatCamera_var copy = NewCamera(model.Get());
  EXPECT_EQ(Text(copy->GetName()), "Front");
  ExpectPoint(copy->GetTarget(), 10.0, 0.0, 0.0);
  EXPECT_DOUBLE_EQ(copy->GetFocus(), 10.0);
  EXPECT_DOUBLE_EQ(copy->GetViewAngle(), 25.0);
  model->SetName(ZYLUnicodeString(""));
  ZYLIFeatCamera_var unnamed = NewCamera(model.Get());
  EXPECT_EQ(Text(unnamed->GetName()), "Camera  3");
}

TEST_F(CameraTest, ACameraNamedAsTheDefaultBecomesItAndIsNotListed) {
  ZYLIFeatCamera_var kept = NewCamera();
  ZYLIFeatCamera_var marked = NewCamera();
  marked->SetName(ZYLUnicodeString("* Document Default Camera"));
  ZYLIPersistentCamera_var cameras = Cameras();
  ZYLListPtrZYLICamera* listed = cameras->ListCameras();
  ASSERT_EQ(listed->Size(), 1);
  EXPECT_EQ((*listed)[1], CameraOf(kept.Get()));
  EXPECT_EQ(cameras->GetDefaultCamera(), CameraOf(marked.Get()));
}

TEST_F(CameraTest, TheDefaultCameraOfANewDocumentIsNullThenTheStartup) {
  ZYLIPersistentCamera_var cameras = Cameras();
  EXPECT_EQ(cameras->GetDefaultCamera(), nullptr) << "the startup is made by this call";
  // A fresh extension on the same document finds the startup.
  ZYLCameraPersistent fresh;
  fresh.SetImpl(_document);
  ZYLICamera* startup = fresh.GetDefaultCamera();
  ASSERT_NE(startup, nullptr);
  EXPECT_EQ(Text(startup->GetName()), "* Document Default Camera");
  // Left as specified: after SetDefaultCamera the startup is still answered.
  ZYLIFeatCamera_var camera = NewCamera();
  ZYLCameraPersistent other;
  other.SetImpl(_document);
  other.SetDefaultCamera(ZYLICamera_var(camera.Get()).Get());
  EXPECT_EQ(other.GetDefaultCamera(), startup);
}
