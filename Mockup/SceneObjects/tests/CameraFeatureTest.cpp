// The camera feature: its placement read and written through the camera
// interfaces and ZYLIMovable, the refusal of degenerate frames, its events,
// its edit and its removal.
#include "CameraFixture.h"
#include "ZYLCameraLifeCycle.h"
#include "ZYLIEdit.h"

#include <cmath>
#include <functional>

using namespace camera_test;

// The startup is made as a side effect of the first camera, so each check on it must follow
// NewCamera(). Its target is not a separate placement: eye (0, 0, 0) plus 420 along the sight (0,
// 0, -1) gives (0, 0, -420).
TEST_F(CameraTest, AFreshStartupReadsTheValuesItWasMadeWith) {
  NewCamera();
  ZYLIFeatCamera_var startup(Startup().Get());
  ASSERT_TRUE(startup);
  ExpectPoint(startup->GetOrigin(), 0, 0, 0);
  ExpectVector(startup->GetDirection(), 0, 0, -1);
  ExpectVector(startup->GetZenith(), 0, 1, 0);
  ExpectPoint(startup->GetTarget(), 0, 0, -420);
  EXPECT_DOUBLE_EQ(startup->GetViewAngle(), 15.0);
  EXPECT_DOUBLE_EQ(startup->GetZoom(), 1.0);
  EXPECT_EQ(startup->GetType(), 0);
  EXPECT_EQ(startup->GetVisuMode(), 0) << "the startup has no VisuMode";
}

TEST_F(CameraTest, PlacementSettersMoveTheFrame) {
  ZYLIFeatCamera_var camera = NewCamera();
  // Aiming at a point 100 away makes it the target and the focus.
  camera->SetTarget(ZYLMathPoint(0.0, 60.0, -80.0));
  // The focus is the distance from the eye at the origin: sqrt(60² + 80²) = 100, and dividing the
  // offset by it gives the sight (0, 0.6, -0.8).
  EXPECT_DOUBLE_EQ(camera->GetFocus(), 100.0);
  ExpectPoint(camera->GetTarget(), 0.0, 60.0, -80.0);
  ExpectVector(camera->GetDirection(), 0.0, 0.6, -0.8);
  // Moving the eye turns towards the old target but keeps the focus.
  camera->SetOrigin(ZYLMathPoint(0.0, 60.0, 0.0));
  EXPECT_DOUBLE_EQ(camera->GetFocus(), 100.0);
  ExpectVector(camera->GetDirection(), 0.0, 0.0, -1.0);
  // The old target was only 80 from the new eye, but the focus of 100 is kept, so the target
  // slides on along the sight from z = -80 to z = -100.
  ExpectPoint(camera->GetTarget(), 0.0, 60.0, -100.0);
  // A skew zenith is stored as given and read back normalised.
  camera->SetZenith(ZYLMathDirection(1.0, 1.0, 0.0));
  ExpectVector(camera->GetZenith(), std::sqrt(0.5), std::sqrt(0.5), 0.0);
  ExpectVector(camera->GetDirection(), 0.0, 0.0, -1.0);
  camera->SetDirection(ZYLMathDirection(1.0, 0.0, 0.0));
  ExpectVector(camera->GetDirection(), 1.0, 0.0, 0.0);
  ExpectPoint(camera->GetOrigin(), 0.0, 60.0, 0.0);
}

// Both placements turn and shift, so a product taken in the wrong order, or a reference that is
// ignored, gives different coefficients. The last three numbers are the translation: taking R's
// (10, 0, 0) from T's (5, 6, 7) leaves (-5, 6, 7), which R's inverse rotation then turns.
TEST_F(CameraTest, APositionRelativeToAReferenceIsRInverseT) {
  ZYLIFeatCamera_var camera = NewCamera();
  ZYLIFeatCamera_var reference = NewCamera();
  const double t[12] = {0, -1, 0, 1, 0, 0, 0, 0, 1, 5, 6, 7};
  const double r[12] = {0, 0, 1, 0, 1, 0, -1, 0, 0, 10, 0, 0};
  ZYLIMovable_var movable(camera.Get()), placed(reference.Get());
  ASSERT_TRUE(movable && placed);
  // An empty reference handler means the placement is taken as it stands, with no frame to convert
  // from.
  placed->SetPosition(ZYLMathTransformation(r), ZYLIMovable_var());
  movable->SetPosition(ZYLMathTransformation(t), ZYLIMovable_var());
  const ZYLMathTransformation relative = movable->GetPosition(placed);
  const ZYLMathTransformation expected = ZYLMathTransformation(r).Inverse() * ZYLMathTransformation(t);
  double got[12], want[12];
  relative.GetCoef(got);
  expected.GetCoef(want);
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(got[i], want[i], 1e-12) << i;
  // Writing the relative placement back with the same reference must undo the read, since R * (R
  // inverse * T) = T. The attribute therefore holds the absolute T, not the relative value passed
  // in.
  movable->SetPosition(relative, placed);
  const std::vector<double> stored = Matrix(camera.Get());
  ASSERT_EQ(stored.size(), 12u);
  for (int i = 0; i < 12; ++i) EXPECT_NEAR(stored[static_cast<size_t>(i)], t[i], 1e-12) << i;
}

TEST_F(CameraTest, DegenerateSettersAreRefusedAndSendNothing) {
  // Most cases take their argument from the camera itself, so they stay degenerate wherever it
  // stands. The last one relies on the zenith (0, 1, 0) of a new camera.
  const struct {
    const char* _what;
    std::function<void(ZYLIFeatCamera*)> _set;
  } cases[] = {
      {"origin on the target", [](ZYLIFeatCamera* c) { c->SetOrigin(c->GetTarget()); }},
      {"target on the eye", [](ZYLIFeatCamera* c) { c->SetTarget(c->GetOrigin()); }},
      {"sight along the zenith", [](ZYLIFeatCamera* c) { c->SetDirection(c->GetZenith()); }},
      {"zenith along the sight", [](ZYLIFeatCamera* c) { c->SetZenith(c->GetDirection()); }},
      {"target along the zenith", [](ZYLIFeatCamera* c) { c->SetTarget(c->GetOrigin() + ZYLMathVector(0, 5, 0)); }},
  };
  // One camera serves every case: a refused setter leaves it as it was, so the next case starts
  // from the same frame.
  ZYLIFeatCamera_var camera = NewCamera();
  RecordModel(camera.Get());
  for (const auto& c : cases) {
    SCOPED_TRACE(c._what);
    const std::vector<double> before = Matrix(camera.Get());
    const double focus = camera->GetFocus();
    _log.clear();
    c._set(camera.Get());
    // The comparison is exact, without a tolerance, because a refusal must not rewrite the matrix
    // even with rounded values.
    EXPECT_EQ(Matrix(camera.Get()), before);
    // The focus is not among the twelve matrix numbers, so a setter that changed it before
    // refusing would show only here.
    EXPECT_EQ(camera->GetFocus(), focus);
    EXPECT_TRUE(_log.empty());
    // An infinity equals itself and would pass the comparison above, hence the separate check for
    // finite values.
    for (double v : Matrix(camera.Get())) EXPECT_TRUE(std::isfinite(v));
  }
}

TEST_F(CameraTest, TwoCamerasKeepTheirOwnNames) {
  ZYLIFeatCamera_var first = NewCamera();
  ZYLIFeatCamera_var second = NewCamera();
  // Both names are held before they are compared, so storage shared between cameras would make
  // them equal.
  const ZYLUnicodeString& a = first->GetName();
  const ZYLUnicodeString& b = second->GetName();
  EXPECT_FALSE(a == b);
  // The number is padded with blanks to three places, which is why two spaces stand before a
  // single digit.
  EXPECT_EQ(Text(a), "Camera  1");
  EXPECT_EQ(Text(b), "Camera  2");
}

TEST_F(CameraTest, SetPositionSendsOneModifyAndOneMoveEvenUnchanged) {
  ZYLIFeatCamera_var camera = NewCamera();
  RecordModel(camera.Get());
  _log.clear();
  ZYLIMovable_var movable(camera.Get());
  // The camera gets back the placement it already has. SetPosition does not compare old and new,
  // unlike SetVisuMode, so both notifications are still due, the model's before the frame's.
  movable->SetPosition(movable->GetPosition(ZYLIMovable_var()), ZYLIMovable_var());
  EXPECT_EQ(_log, (std::vector<std::string>{"ZYLModify", "CAMERA_MOVED"}));
  // Model notifications add to _log but not to _data, so the last entry belongs to CAMERA_MOVED.
  EXPECT_EQ(_data.back(), CameraOf(camera.Get()));
  ZYLMathTransformation unused;
  EXPECT_EQ(movable->GetAbsPosition(unused), E_FAIL);
  EXPECT_EQ(movable->SetAbsPosition(unused), E_FAIL);
}

TEST_F(CameraTest, VisuModeChangesAreModificationsOnlyWhenTheyChange) {
  ZYLIFeatCamera_var camera = NewCamera();
  RecordModel(camera.Get());
  _log.clear();
  // A new camera already has VisuMode 1, so this sets nothing new; the change to 0 below is the
  // first real one.
  camera->SetVisuMode(1);
  EXPECT_TRUE(_log.empty());
  camera->SetVisuMode(0);
  EXPECT_EQ(_log, (std::vector<std::string>{"ZYLModify"}));
  EXPECT_EQ(camera->GetVisuMode(), 0);
}

TEST_F(CameraTest, EachEditSendsCameraEditedAndOpensNoCommand) {
  ZYLIFeatCamera_var camera = NewCamera();
  // Creating the camera has logged CAMERA_CREATED, which must go before the edit events are
  // counted.
  _log.clear();
  ZYLIEdit_var edit(camera.Get());
  ASSERT_TRUE(edit);
  EXPECT_EQ(edit->Activate(nullptr), nullptr);
  EXPECT_EQ(edit->Activate(nullptr), nullptr);
  EXPECT_EQ(edit->GetPanelItem(nullptr, ZYLString("any")), nullptr);
  EXPECT_EQ(_log, (std::vector<std::string>{"CAMERA_EDITED", "CAMERA_EDITED"}));
}

TEST_F(CameraTest, RemovalTellsTheFrameAndTheContainerInOrder) {
  ZYLIFeatCamera_var camera = NewCamera();
  ZYLIPersistentCamera_var cameras = Cameras();
  ZYLBaseUnknown* container = cameras->GetCameraContainer();
  RecordModel(container, "container ");
  ZYLICamera* pointer = CameraOf(camera.Get());
  // Starts at -1 so that a callback that is not called can be told from one that finds an empty
  // list.
  int listedAtDelete = -1;
  // The list is read inside the callback because its size after RemoveCamera returns would not
  // show the order. The captured locals are still alive then, as the event is sent during that
  // call.
  ZYLFrmLayout::GetCurrentLayout()->GetCallbackManager()->AddCallback(
      ZYLFrmCameraEvents::CAMERA_DELETED(), [&](const char*, void*, ZYLNotification*, void*, ZYLCallback) {
        listedAtDelete = cameras->ListCameras()->Size();
      });
  _log.clear();
  cameras->RemoveCamera(pointer);
  EXPECT_EQ(_log, (std::vector<std::string>{"CAMERA_SELECTED", "container ZYLDelete", "CAMERA_DELETED"}));
  EXPECT_EQ(_data.front(), pointer);
  EXPECT_EQ(listedAtDelete, 0) << "the camera is gone when CAMERA_DELETED is sent";
}

TEST_F(CameraTest, SilentRemovalsSendNothing) {
  // The default camera's name, a non-zero flag: removed without events.
  ZYLIFeatCamera_var named = NewCamera();
  ZYLIFeatCamera_var flagged = NewCamera();
  named->SetName(ZYLUnicodeString("* Document Default Camera"));
  ZYLIPersistentCamera_var cameras = Cameras();
  RecordModel(cameras->GetCameraContainer(), "container ");
  _log.clear();
  // Each removal has one reason for silence: here the name alone, with flag 0, and below the flag
  // alone, with a generated name.
  LifeCycleObject_var(named.Get())->remove(0);
  LifeCycleObject_var(flagged.Get())->remove(1);
  EXPECT_TRUE(_log.empty());
  EXPECT_EQ(cameras->ListCameras()->Size(), 0);
}

TEST_F(CameraTest, AnExternalCameraIsMadeSilentlyWithoutVisuMode) {
  // This camera is made only so that the startup container used below exists.
  NewCamera();
  _log.clear();
  ZYLICamera_var external = CreateExternalCamera(GetCameraStartupContainer(_document), ZYLUnicodeString("Loose"),
                                                 _document);
  ASSERT_TRUE(external);
  EXPECT_EQ(Text(external->GetName()), "Loose");
  EXPECT_EQ(ZYLIFeatCamera_var(external.Get())->GetVisuMode(), 0) << "no VisuMode on an external camera";
  EXPECT_TRUE(_log.empty()) << "an external camera sends nothing";
  // An empty container handler gives back an empty camera handler.
  EXPECT_FALSE(CreateExternalCamera(ZYLIContainer_var(), ZYLUnicodeString("None"), _document));
}

TEST_F(CameraTest, ALifeCycleOutsideAnyContainerSendsNothing) {
  // A removal that finds no feature container leaves everything in place
  // and tells the frame nothing (no CAMERA_SELECTED for a camera that stays).
  ZYLCameraLifeCycle loose;
  _log.clear();
  // Flag 0 does not ask for silence, so the empty log comes from the lack of a container.
  loose.remove(0);
  EXPECT_TRUE(_log.empty());
}
