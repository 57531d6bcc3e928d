// The profile of a sketch-based feature on sketches of a part: validity by
// the sketch's geometry, the face of a closed profile (against Open
// CASCADE's face of the same loops), the list's changes.
#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pnt.hxx>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "TestPeerSolids.h"
#include "ZYLCallbackManager.h"
#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLInterfaceEvents.h"
#include "ZYLIPrtProfile.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNDebug.h"
#include "ZYLPrtCont.h"
#include "ZYLPrtErrors.h"
#include "ZYLPrtModifyNotification.h"
#include "ZYLSketchFeature.h"
#include "ZYLSpecObject.h"

namespace {

// The plane of the tests' sketches.
constexpr double SketchHeight = 5.0;

using Drawing = std::function<void(ZYLI2DWFFactory&)>;

// Each corner becomes one point, shared by the two lines that meet there, so the outline closes on
// the same point object rather than on equal coordinates. The modulo closes it: with four corners,
// i = 3 draws from points[3] to points[0]. An empty list draws nothing, as neither loop runs.
void Polygon(ZYLI2DWFFactory& f, const std::vector<std::pair<double, double>>& iCorners) {
  std::vector<ZYLI2DPoint*> points;
  for (const auto& [h, v] : iCorners) points.push_back(f.CreatePoint(h, v));
  for (size_t i = 0; i < points.size(); ++i) f.CreateLine(points[i], points[(i + 1) % points.size()]);
}

// Two lines joined at b only. The ends at (0, 0) and (10, 10) stay free, which makes the contour
// open.
void Open(ZYLI2DWFFactory& f) {
  ZYLI2DPoint* a = f.CreatePoint(0, 0);
  ZYLI2DPoint* b = f.CreatePoint(10, 0);
  f.CreateLine(a, b);
  f.CreateLine(b, f.CreatePoint(10, 10));
}

void Square(ZYLI2DWFFactory& f) { Polygon(f, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}); }

// Each test gets a new part holding one profile feature with an empty list. Tests fill the list
// through AddSketch, which draws a sketch in the plane and hands it to the profile, then question
// the profile through its interface.
class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The call gives back the previous setting, which TearDown puts back so that the stricter
    // check does not reach other tests.
    _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    part = ZYLPrtCont::Create();
    ZYLSpecObject* startup =
        ZYLSpecObject::CreateStartUp(ZYLUnicodeString("Profile"), ZYLUnicodeString("Profile"), part);
    // The list attribute is declared on the start-up before Instanciate, so that the instance
    // comes from a type that already has it.
    startup->AddAttribute(ZYLUnicodeString("ProfileList"), tk_list, tk_specobject);
    profileFeature = startup->Instanciate(ZYLUnicodeString("Profile.1"));
    profile = ZYLIPrtProfile_var(profileFeature);
  }
  void TearDown() override {
    // The interface handle is dropped before the part is released, so it does not outlive the
    // container of its feature.
    profile = NULL_var;
    part->Release();
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck);
  }
  // A sketch of the part in the plane z = 5 with that drawing, in the profile.
  ZYLISpecObject_var AddSketch(const Drawing& iDraw) {
    // The inner cast settles that the ZYLBaseUnknown handed on is the one reached through
    // ZYLFeatContainer.
    ZYLISketchFactory_var factory(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    ZYLISpecObject_var sketch =
        factory->CreateSketch(ZYLMathPoint(0, 0, SketchHeight), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0));
    iDraw(*ZYLISketch_var(sketch)->GetFactory());
    // The order is draw, update, add: the profile receives a sketch whose geometry is already up
    // to date.
    sketch->Update();
    profile->AddElement(sketch);
    return sketch;
  }
  // Counts the objects of the container behind the geometry. Comparing two counts shows whether a
  // failed call left anything behind.
  size_t Objects() { return part->GetGeometricContainer()->GetContainer()->GetObjectCount(); }

  ZYLPrtCont* part = nullptr;
  ZYLSpecObject* profileFeature = nullptr;
  ZYLIPrtProfile_var profile;

 private:
  int _previousCheck = 0;
};

TEST_F(ProfileTest, ValidityBySketchGeometry) {
  // A lone open contour and any of the closed sets here are valid, with error 0. Mixing a closed
  // contour with an open one gives the same identifier as an empty profile, 0x20001, while a stray
  // point beside a closed contour has its own, 0x20006.
  const struct {
    const char* name;
    Drawing draw;  // null: an empty profile
    int valid, error;
  } rows[] = {
      {"empty", nullptr, 0, 0x20001},
      {"one open", Open, 1, 0},
      {"one closed", Square, 1, 0},
      {"two closed",
       [](ZYLI2DWFFactory& f) {
         Square(f);
         Polygon(f, {{20, 0}, {30, 0}, {30, 10}});
       },
       1, 0},
      {"closed and open",
       [](ZYLI2DWFFactory& f) {
         Square(f);
         f.CreateLine(f.CreatePoint(20, 0), f.CreatePoint(30, 0));
       },
       0, 0x20001},
      {"isolated point",
       [](ZYLI2DWFFactory& f) {
         Square(f);
         f.CreatePoint(20, 20);
       },
       0, 0x20006},
  };
  for (const auto& row : rows) {
    // The rows share one profile, so the previous sketch has to go first. For the row without a
    // drawing, this emptied list is the case under test.
    profile->RemoveAllElements();
    if (row.draw) AddSketch(row.draw);
    // Starts at a value no row expects, so the valid rows also prove that TestValidity writes 0 on
    // success.
    int error = -1;
    EXPECT_EQ(profile->TestValidity(0, error), row.valid) << row.name;
    EXPECT_EQ(error, row.error) << row.name;
  }
}

TEST_F(ProfileTest, TheFaceOfAClosedProfileOrItsWireBody) {
  // A flag of 1 asks for a face, and face tells whether a body other than the sketch's own must
  // come back. One closed contour gives a face only when asked, two give one even with flag 0, and
  // an open contour never does. In the crossing outline the sides (0, 0)-(10, 10) and (10, 0)-(0,
  // 10) meet at (5, 5); that is an error only when the face is asked for.
  const struct {
    const char* name;
    Drawing draw;
    int flags;
    bool face;
    uint32_t error;
  } rows[] = {
      {"open, face asked", Open, 1, false, 0},
      {"open", Open, 0, false, 0},
      {"closed", Square, 0, false, 0},
      {"closed, face asked", Square, 1, true, 0},
      {"two closed",
       [](ZYLI2DWFFactory& f) {
         Square(f);
         Polygon(f, {{20, 0}, {30, 0}, {30, 10}});
       },
       0, true, 0},
      {"crossing, face asked", [](ZYLI2DWFFactory& f) { Polygon(f, {{0, 0}, {10, 10}, {10, 0}, {0, 10}}); }, 1, false,
       0x20001},
      {"crossing", [](ZYLI2DWFFactory& f) { Polygon(f, {{0, 0}, {10, 10}, {10, 0}, {0, 10}}); }, 0, false, 0},
  };
  for (const auto& row : rows) {
    profile->RemoveAllElements();
    ZYLISpecObject_var sketch = AddSketch(row.draw);
    // Taken before the count, so that objects this call might create are not put down to the
    // profile's GetBody.
    ZYLBody* wires = ZYLISketch_var(sketch)->GetBody();
    const size_t before = Objects();
    ZYLBody_var body;
    uint32_t error = 0;
    try {
      profile->GetBody(row.flags, body);
    } catch (ZYLErrorException& e) {
      EXPECT_TRUE(e.Peek()->IsAKindOf(ZYLPrtSketchInputError::ClassName())) << row.name;
      error = e.Peek()->GetId();
    }
    EXPECT_EQ(error, row.error) << row.name;
    if (error) {
      EXPECT_FALSE(body) << row.name;            // the output untouched
      EXPECT_EQ(Objects(), before) << row.name;  // nothing left of the failed face
      continue;
    }
    ASSERT_TRUE(body) << row.name;
    // Identity is compared, not shape: without a face the profile must answer the very body of the
    // sketch.
    EXPECT_EQ(body.Get() != wires, row.face) << row.name;
  }
}

TEST_F(ProfileTest, ListChangesAreAnnouncedOnceEach) {
  int notified = 0;
  ZYLCallbackManager* manager = ZYLInterfaceEvents_var(profileFeature)->GetCallbackManager();
  const ZYLCallback cookie = manager->AddCallback(ZYLPrtModifyProfileNotification::ClassName(),
                                                  [&](const char*, void*, ZYLNotification*, void*, ZYLCallback) {
                                                    ++notified;
                                                  });
  ZYLISpecObject_var first = AddSketch(Square);
  AddSketch(Open);
  EXPECT_EQ(notified, 2);
  EXPECT_EQ(profile->GetElementCount(), 2);
  // Positions run from 1, so 0 and 3 both miss a list of two. Nothing is removed, yet each call
  // still notifies, which takes the count from 2 to 4.
  profile->RemoveElement(0);
  profile->RemoveElement(3);
  EXPECT_EQ(profile->GetElementCount(), 2);
  EXPECT_EQ(notified, 4);
  ZYLISpecObject_var element;
  profile->GetElement(1, element);
  ASSERT_TRUE(element);
  EXPECT_EQ(element->GetSpecObject(), first->GetSpecObject());
  // element still holds the first sketch here, so the empty result shows that a position out of
  // range clears the output.
  profile->GetElement(3, element);
  EXPECT_FALSE(element);
  EXPECT_EQ(profile->GetContourCount(), 2);
  ZYLMathPoint centre;
  profile->GetCenter(centre);
  // Both drawings span 0 to 10 in each direction, so the middle is (5, 5) in the plane at height
  // 5.
  EXPECT_NEAR(centre.DistanceTo(ZYLMathPoint(5, 5, 5)), 0.0, 1e-9);
  // Two elements leave with a single notification, from 4 to 5.
  profile->RemoveAllElements();
  EXPECT_EQ(notified, 5);
  EXPECT_EQ(profile->GetElementCount(), 0);
  // centre still holds (5, 5, 5); an empty profile must overwrite it with the exact origin, hence
  // the zero tolerance.
  profile->GetCenter(centre);
  EXPECT_NEAR(centre.DistanceTo(ZYLMathPoint(0, 0, 0)), 0.0, 0.0);
  // The callback refers to the local counter, so it is removed before that goes out of scope.
  manager->RemoveCallback(cookie);
}

// One side of a closed loop: from its corner to the next side's corner,
// straight or along the arc through a point.
struct LoopSide {
  LoopSide(double iH, double iV, std::optional<std::pair<double, double>> iThrough = std::nullopt)
      : h(iH), v(iV), through(iThrough) {}
  double h, v;
  // A point on the arc between its ends, not its centre. Without it the side is straight.
  std::optional<std::pair<double, double>> through;
};
using Loop = std::vector<LoopSide>;

// Draws from the same Loop data that PeerFace reads, so both faces come from one description.
// Neighbouring sides share their corner point, and the last side returns to the first corner.
void DrawLoop(ZYLI2DWFFactory& f, const Loop& iLoop) {
  std::vector<ZYLI2DPoint*> corners;
  for (const LoopSide& side : iLoop) corners.push_back(f.CreatePoint(side.h, side.v));
  for (size_t i = 0; i < iLoop.size(); ++i) {
    ZYLI2DPoint* end = corners[(i + 1) % corners.size()];
    if (iLoop[i].through)
      f.CreateArc(corners[i], f.CreatePoint(iLoop[i].through->first, iLoop[i].through->second), end);
    else
      f.CreateLine(corners[i], end);
  }
}

// Open CASCADE's face of the loops in the sketch's plane, the first loop
// bounding it (anticlockwise), the others its holes (clockwise).
TopoDS_Face PeerFace(const std::vector<Loop>& iLoops) {
  // The sketch's axes are x and y, so h and v carry over unchanged and only the height is added.
  auto at = [](double iH, double iV) { return gp_Pnt(iH, iV, SketchHeight); };
  std::vector<TopoDS_Wire> wires;
  for (const Loop& loop : iLoops) {
    BRepBuilderAPI_MakeWire wire;
    // Sides are added in loop order because MakeWire needs each new edge to touch the wire built
    // so far; it then joins the coincident ends into one vertex.
    for (size_t i = 0; i < loop.size(); ++i) {
      const LoopSide& side = loop[i];
      const LoopSide& next = loop[(i + 1) % loop.size()];
      if (side.through)
        wire.Add(BRepBuilderAPI_MakeEdge(
                     GC_MakeArcOfCircle(at(side.h, side.v), at(side.through->first, side.through->second),
                                        at(next.h, next.v))
                         .Value())
                     .Edge());
      else
        wire.Add(BRepBuilderAPI_MakeEdge(at(side.h, side.v), at(next.h, next.v)).Edge());
    }
    wires.push_back(wire.Wire());
  }
  // Standard_True accepts a plane only as the surface found for the wire.
  BRepBuilderAPI_MakeFace face(wires.front(), Standard_True);
  for (size_t i = 1; i < wires.size(); ++i) face.Add(wires[i]);
  return face.Face();
}

TEST_F(ProfileTest, FacesAgreeWithOpenCascade) {
  // The expected area of the square with its hole is 100 - 9 = 91. The arched outline has 60 +
  // 12.5 pi, about 99.27.
  const Loop square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const Loop hole = {{3, 3}, {3, 6}, {6, 6}, {6, 3}};
  // A half disc of radius 5 on a 10 x 6 rectangle.
  const Loop arched = {{0, 0}, {10, 0}, {10, 6, std::make_pair(5.0, 11.0)}, {0, 6}};
  const struct {
    const char* name;
    std::vector<Loop> loops;
  } rows[] = {
      {"square with a hole", {square, hole}},
      {"polygon with an arc", {arched}},
  };
  for (const auto& row : rows) {
    profile->RemoveAllElements();
    AddSketch([&row](ZYLI2DWFFactory& f) {
      for (const Loop& loop : row.loops) DrawLoop(f, loop);
    });
    ZYLBody_var body;
    profile->GetBody(1, body);
    ASSERT_TRUE(body) << row.name;
    ZYLListPtrZYLCell faces;
    body->GetAllCells(faces, 2);
    ASSERT_EQ(faces.Size(), 1) << row.name;
    const TopoDS_Face peer = PeerFace(row.loops);
    // The peer is checked first, since agreement with an invalid face would prove nothing.
    EXPECT_TRUE(BRepCheck_Analyzer(peer).IsValid()) << row.name;
    const double area = dynamic_cast<ZYLFace*>(faces[1])->CalcArea();
    const double peerArea = PeerArea(peer);
    // The sign of CalcArea is left out of the comparison. The tolerance is relative: for an area
    // of 91 it is 9.1e-5.
    EXPECT_NEAR(std::abs(area), peerArea, 1e-6 * peerArea) << row.name;
    // Equal areas could hide a split side or an unshared corner, so the topology is counted too.
    // The square with its hole has eight sides and eight corners, the arched outline four of each.
    const PeerCounts ours = PeerCountBody(body.Get()), theirs = PeerCountShape(peer);
    EXPECT_EQ(ours.faces, theirs.faces) << row.name;
    EXPECT_EQ(ours.edges, theirs.edges) << row.name;
    EXPECT_EQ(ours.vertices, theirs.vertices) << row.name;
  }
}

}  // namespace
