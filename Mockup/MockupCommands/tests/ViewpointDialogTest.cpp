// The viewpoint dialog driven as a user would.
#include "ZYLFrameDriver.h"
#include "ZYLViewpointManipulate.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kViewpointDialogTol = 1e-6;

// Directions are compared with this helper too, after conversion to a point, so one tolerance
// covers lengths and the components of unit vectors.
void ViewpointDialogExpectPoint(const ZYLMathPoint& iActual, double iX, double iY, double iZ, double iTol = kViewpointDialogTol) {
  EXPECT_NEAR(iActual.GetX(), iX, iTol);
  EXPECT_NEAR(iActual.GetY(), iY, iTol);
  EXPECT_NEAR(iActual.GetZ(), iZ, iTol);
}

// Each test starts from the same view: the eye at (0,0,-10) looks along +Z with Y up and a focus
// distance of 10, which puts the target at -10 + 10 * 1 = 0, the origin. The expected numbers in
// the tests follow from these values.
struct ViewpointDialog : testing::Test {
  void SetUp() override {
    ZYLFrameDriver::Setup();
    document = ZYLMake<ZYLBaseUnknown>();
    window = ZYLFrameDriver::OpenWindow(document, "First");
    ZYL3DViewpoint& vp = Viewpoint();
    vp.SetOrigin(ZYLMathPoint(0, 0, -10));
    vp.SetSightDirection(ZYLMathVector(0, 0, 1));
    vp.SetUpDirection(ZYLMathVector(0, 1, 0));
    vp.SetFocusDistance(10);
    header = ZYLMake<ZYLCommandHeader>(ZYLString("Navigation"), ZYLString("MockupCommands"),
                                       ZYLString("ZYLDMUNavigationCmd"));
  }
  // A test may leave its dialog open or may have closed it already, hence the check before Close.
  // The instance count is read last, after the pump and the teardown, so a dialog that outlives
  // its test makes that test fail.
  void TearDown() override {
    if (Dialog()) ZYLFrameDriver::Close("ViewpointDialog");
    ZYLFrameDriver::Pump();
    ZYLFrameDriver::Teardown();
    EXPECT_EQ(ZYLViewpointManipulate::_init, 0);
  }
  // Goes through the window on each call, so it needs a non-null window and must not be used once
  // a test has set that to null.
  ZYL3DViewpoint& Viewpoint() { return window->GetViewer()->GetMain3DViewpoint(); }
  // Null both when no dialog has this name and when the one found is of another class; the tests
  // use that to check that the dialog has gone.
  static ZYLViewpointManipulate* Dialog() {
    return dynamic_cast<ZYLViewpointManipulate*>(ZYLDialog::FindDialog("ViewpointDialog"));
  }
  static ZYLDlgSpinner* Spinner(const char* iName) { return dynamic_cast<ZYLDlgSpinner*>(ZYLFrameDriver::Find(iName)); }
  static ZYLDlgPushButton* Button(const char* iName) {
    return dynamic_cast<ZYLDlgPushButton*>(ZYLFrameDriver::Find(iName));
  }
  void Open() {
    ZYLFrameDriver::StartCommand("Navigation");
    ASSERT_NE(Dialog(), nullptr);
  }
  ZYLBaseUnknown_var document;
  ZYLFrmWindow* window = nullptr;
  ZYLHandler<ZYLCommandHeader> header;
};

// The same pointer and an instance count of 1, not 2, show that the second start reuses the open
// dialog.
TEST_F(ViewpointDialog, ASecondStartKeepsOneDialogShowingTheViewpoint) {
  Open();
  ZYLViewpointManipulate* first = Dialog();
  ZYLFrameDriver::StartCommand("Navigation");
  EXPECT_EQ(Dialog(), first);
  EXPECT_EQ(ZYLViewpointManipulate::_init, 1);
  EXPECT_EQ(first->GetManagedViewpoint(), &Viewpoint());
  EXPECT_NEAR(Spinner("EyeZEditor")->GetCurrentValue(), -10, kViewpointDialogTol);
  EXPECT_NEAR(Spinner("TargetZEditor")->GetCurrentValue(), 0, kViewpointDialogTol);
  EXPECT_NEAR(Spinner("ViewDistanceLabel")->GetCurrentValue(), 10, kViewpointDialogTol);
  // The target is held fixed by default. Later tests rely on this: their first click on this
  // button releases the target and makes the eye the fixed end.
  EXPECT_EQ(dynamic_cast<ZYLDlgCheckButton*>(ZYLFrameDriver::Find("TargetFixeButton"))->GetState(), ZYLDlgCheck);
  ZYLFrameDriver::PressCancel("ViewpointDialog");
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(ZYLViewpointManipulate::_init, 0);
}

TEST_F(ViewpointDialog, HoldingATranslationButtonAccelerates) {
  Open();
  // Repeat counts and the multiple of the step moved by the last repetition.
  const struct {
    int repeats;
    double factor;
  } cases[] = {{1, 1}, {5, 2}, {10, 5}, {20, 50}};
  for (const auto& c : cases) {
    Button("FrontTransButton")->Push();  // a click resets the counter
    const double before = Viewpoint().GetOrigin().GetZ();
    // Brings the counter to one below the count under test, so that the single Hold(1) further
    // down is exactly the repetition measured. For 20, nineteen repetitions go by unmeasured and
    // the twentieth moves 50 steps of 1 unit; for 1, this call holds for zero repetitions.
    Button("FrontTransButton")->Hold(c.repeats - 1);
    const double beforeLast = Viewpoint().GetOrigin().GetZ();
    Button("FrontTransButton")->Hold(1);
    // Has to stand before the expectations, since it adds the repeat count only to failures
    // reported after it in this scope.
    SCOPED_TRACE(c.repeats);
    EXPECT_EQ(Dialog()->GetRepeatCount(), c.repeats);
    EXPECT_NEAR(Viewpoint().GetOrigin().GetZ() - beforeLast, c.factor, kViewpointDialogTol);
    EXPECT_GT(Viewpoint().GetOrigin().GetZ(), before);
  }
  const double z = Viewpoint().GetOrigin().GetZ();
  ZYLFrameDriver::Push("BackTransButton");  // a click after the hold: one step
  EXPECT_NEAR(Viewpoint().GetOrigin().GetZ(), z - 1, kViewpointDialogTol);
  // Rotation multipliers by repeat count, 1 degree a step, about the eye.
  ZYLFrameDriver::Spin("RotateFactSpinner", 1);
  ZYLFrameDriver::Click("TargetFixeButton");
  const struct {
    int repeats;
    double degrees;
  } turns[] = {{1, 1}, {5, 2}, {10, 5}, {20, 10}};
  for (const auto& t : turns) {
    Button("LeftRotateButton")->Push();
    Button("LeftRotateButton")->Hold(t.repeats - 1);
    // A copy taken before the last repetition, so the angle to the later direction is that of one
    // repetition alone. The angle comes in radians and is divided into degrees. At 20 repetitions
    // the factor is 10 here, against 50 for translations.
    const ZYLMathVector before = Viewpoint().GetSightDirection();
    Button("LeftRotateButton")->Hold(1);
    const ZYLMathVector after = Viewpoint().GetSightDirection();
    EXPECT_NEAR(before.GetAngleTo(after) / ZYLDegreeToRadian, t.degrees, 1e-6) << t.repeats;
  }
}

TEST_F(ViewpointDialog, RotationsAboutTheTargetReturnAndFrontBackTurnOnlyTheUp) {
  Open();
  ZYLFrameDriver::Push("LeftRotateButton");
  ViewpointDialogExpectPoint(Viewpoint().GetTarget(), 0, 0, 0);
  // With the target held, a rotation has to carry the eye sideways around it; the opposite button
  // then brings the eye and the sight back to the start.
  EXPECT_GT(std::fabs(Viewpoint().GetOrigin().GetX()), 1.0);
  ZYLFrameDriver::Push("RightRotateButton");
  ViewpointDialogExpectPoint(Viewpoint().GetOrigin(), 0, 0, -10);
  ViewpointDialogExpectPoint(ZYLMathPoint(Viewpoint().GetSightDirection()), 0, 0, 1);
  // The pass with the target fixed must come first, because the button starts checked and the
  // click in the second pass toggles it.
  for (int aboutTarget : {1, 0}) {
    if (!aboutTarget) ZYLFrameDriver::Click("TargetFixeButton");
    // Copied before the push, as the turn about the sight line must leave the eye where it was in
    // both modes.
    const ZYLMathPoint origin = Viewpoint().GetOrigin();
    ZYLFrameDriver::Push("FrontRotateButton");
    ViewpointDialogExpectPoint(Viewpoint().GetOrigin(), origin.GetX(), origin.GetY(), origin.GetZ());
    ViewpointDialogExpectPoint(ZYLMathPoint(Viewpoint().GetSightDirection()), 0, 0, 1);
    ViewpointDialogExpectPoint(ZYLMathPoint(Viewpoint().GetUpDirection()), 0.5, std::sqrt(3.0) / 2, 0);  // -30 degrees about the sight
    // Undoes the turn, so the up direction is (0,1,0) again and the second pass can expect the
    // same (sin 30, cos 30, 0) = (0.5, 0.866, 0).
    ZYLFrameDriver::Push("BackRotateButton");
    ViewpointDialogExpectPoint(ZYLMathPoint(Viewpoint().GetUpDirection()), 0, 1, 0);
  }
}

TEST_F(ViewpointDialog, TypedCoordinatesKeepTheOtherEnd) {
  Open();
  ZYLFrameDriver::Spin("EyeXEditor", 10);  // the target stays at the origin
  ViewpointDialogExpectPoint(Viewpoint().GetTarget(), 0, 0, 0);
  ViewpointDialogExpectPoint(Viewpoint().GetOrigin(), 10, 0, -10);
  // The sight now runs from (10,0,-10) to (0,0,5), which is (-10,0,15) with a length of about
  // 18.03, so both the direction and the distance change while the eye stays.
  ZYLFrameDriver::Spin("TargetZEditor", 5);  // the eye stays
  ViewpointDialogExpectPoint(Viewpoint().GetOrigin(), 10, 0, -10);
  ViewpointDialogExpectPoint(Viewpoint().GetTarget(), 0, 0, 5, 1e-5);
  // Distance about the eye: only the target moves.
  ZYLFrameDriver::Click("TargetFixeButton");
  ZYLFrameDriver::Spin("ViewDistanceLabel", 3);
  ViewpointDialogExpectPoint(Viewpoint().GetOrigin(), 10, 0, -10);
  EXPECT_NEAR(Viewpoint().GetFocusDistance(), 3, kViewpointDialogTol);
}

// An eye and a target at the same point leave no sight direction. The edit must be dropped as a
// whole: the viewpoint keeps its values and the field goes back to the old number.
TEST_F(ViewpointDialog, AnEyeTypedOntoTheTargetIsRefused) {
  Open();
  ZYLFrameDriver::Spin("EyeZEditor", 0);  // onto the target (0,0,0)
  ViewpointDialogExpectPoint(Viewpoint().GetOrigin(), 0, 0, -10);
  ViewpointDialogExpectPoint(ZYLMathPoint(Viewpoint().GetSightDirection()), 0, 0, 1);
  EXPECT_NEAR(Spinner("EyeZEditor")->GetCurrentValue(), -10, kViewpointDialogTol);
  // The first edit was refused, so the eye is still at z = -10 and this value lands on it.
  ZYLFrameDriver::Spin("TargetZEditor", -10);  // onto the eye
  ViewpointDialogExpectPoint(Viewpoint().GetTarget(), 0, 0, 0);
  EXPECT_NEAR(Spinner("TargetZEditor")->GetCurrentValue(), 0, kViewpointDialogTol);
  // Normalising a zero-length sight would divide 0 by 0 and give NaN, which the comparisons with
  // the eye and target fields alone would not name as the cause.
  EXPECT_FALSE(std::isnan(Viewpoint().GetSightDirection().GetX()));
}

// Larger values get fewer decimals: 0.5, 5, 50, 500, 2000 and 12345 show 5, 4, 3, 2, 1 and 0 of
// them. The cases are out of order, so the format has to change in both directions.
TEST_F(ViewpointDialog, SpinnerFormatsFollowTheMagnitude) {
  Open();
  const struct {
    double value;
    const char* format;
  } cases[] = {{12345, "%.f"}, {500, "%.2f"}, {0.5, "%.5f"}, {50, "%.3f"}, {5, "%.4f"}, {2000, "%.1f"}};
  for (const auto& c : cases) {
    ZYLFrameDriver::Spin("EyeXEditor", c.value);
    EXPECT_EQ(Spinner("EyeXEditor")->GetFormat(), c.format) << c.value;
  }
}

TEST_F(ViewpointDialog, StandardViewPadAndWindowSwitching) {
  Open();
  // Switches the pad from moving the eye to choosing standard views; the changed icon shows it,
  // and the same Back button now sets a whole view.
  ZYLFrameDriver::Click("ChangeViewButton");
  EXPECT_EQ(Button("LeftTransButton")->GetIconName(), ZYLString("I_MoveHYXRight"));
  ZYLFrameDriver::Push("BackTransButton");  // view type 1: along north, target kept
  // Looking along +X at the origin from the unchanged distance of 10 puts the eye at x = -10.
  ViewpointDialogExpectPoint(Viewpoint().GetOrigin(), -10, 0, 0, 1e-5);
  ViewpointDialogExpectPoint(ZYLMathPoint(Viewpoint().GetSightDirection()), 1, 0, 0, 1e-6);

  auto second = ZYLMake<ZYLBaseUnknown>();
  ZYLFrmWindow* other = ZYLFrameDriver::OpenWindow(second, "Second");
  ZYL3DViewpoint& vp2 = other->GetViewer()->GetMain3DViewpoint();
  // Opening a window is enough to move the dialog to its viewpoint, without starting the command
  // again.
  EXPECT_EQ(Dialog()->GetManagedViewpoint(), &vp2);
  // The change is made on the viewpoint itself and not through the dialog, so the field can only
  // follow by being told of it.
  vp2.SetOrigin(ZYLMathPoint(1, 2, 3));
  EXPECT_NEAR(Spinner("EyeYEditor")->GetCurrentValue(), 2, kViewpointDialogTol);
  // The first window's viewpoint no longer refreshes the fields.
  Viewpoint().SetOrigin(ZYLMathPoint(7, 7, 7));
  EXPECT_NEAR(Spinner("EyeYEditor")->GetCurrentValue(), 2, kViewpointDialogTol);
  ZYLApplicationFrame::GetFrame()->ActivateWindow(window);
  // The 7 was set while the other window was active, so activating the window has to read its
  // viewpoint afresh.
  EXPECT_NEAR(Spinner("EyeYEditor")->GetCurrentValue(), 7, kViewpointDialogTol);
  // Closing the windows ends the dialog.
  ZYLApplicationFrame::GetFrame()->CloseWindow(other);
  ZYLApplicationFrame::GetFrame()->CloseWindow(window);
  ZYLFrameDriver::Pump();
  EXPECT_EQ(Dialog(), nullptr);
}

TEST_F(ViewpointDialog, WithoutViewerNothingIsManaged) {
  ZYLApplicationFrame::GetFrame()->CloseWindow(window);
  // Cleared because the window has just been closed and must not be reached through the fixture
  // any more.
  window = nullptr;
  ZYLFrameDriver::StartCommand("Navigation");
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_EQ(ZYLFrameDriver::Find("FrameGlobal")->GetSensitivity(), ZYLDlgInsensitive);
  EXPECT_EQ(ZYLFrameDriver::Find("EditDistanceFrame")->GetSensitivity(), ZYLDlgSensitive);
  // Without a viewpoint the coordinates show 0, while the distance shows 0.1 and not zero.
  for (const char* name : {"EyeXEditor", "TargetZEditor", "ViewDistanceLabel"})
    EXPECT_NEAR(Spinner(name)->GetCurrentValue(), std::string(name) == "ViewDistanceLabel" ? 0.1 : 0.0, kViewpointDialogTol);
  ZYLFrameDriver::Spin("AngleViewEditor", 40);  // changes nothing, no crash
}

}  // namespace
