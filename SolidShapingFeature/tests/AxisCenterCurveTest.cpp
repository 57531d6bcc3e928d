// The axis and centre-curve inputs on features of a part: directions from
// a vector or a reference, reversal, moves and what moves, ownership of
// the fixed vector; the spine's element, support, body and test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "SketchFixture.h"
#include "ZYLCallbackManager.h"
#include "ZYLIDescendants.h"
#include "ZYLIGraphicProperties.h"
#include "ZYLIMove.h"
#include "ZYLInterfaceEvents.h"
#include "ZYLIPrtAxis1.h"
#include "ZYLIPrtSketch.h"
#include "ZYLMathConstants.h"
#include "ZYLMathLine.h"
#include "ZYLMathTransformation.h"
#include "ZYLPlane.h"
#include "ZYLPrtModifyNotification.h"

namespace {

// Counts the notifications of class N a feature dispatches.
template <class N>
class Announcements {
 public:
  // The manager is kept as a plain pointer while the interface handle used to reach it is
  // temporary, so the feature must outlive the counter. Members are initialised in declaration
  // order, hence _manager has to stay declared before _cookie, whose initialiser uses it.
  explicit Announcements(ZYLBaseUnknown* iFeature)
      : _manager(ZYLInterfaceEvents_var(iFeature)->GetCallbackManager()),
        _cookie(_manager->AddCallback(N::ClassName(),
                                      [this](const char*, void*, ZYLNotification*, void*, ZYLCallback) { ++count; })) {}
  // The callback holds this object's address; left registered, it would write to a dead counter at
  // the next dispatch.
  ~Announcements() { _manager->RemoveCallback(_cookie); }
  // A copy would remove the same callback a second time, and its count would never rise, as the
  // callback writes to the original.
  Announcements(const Announcements&) = delete;
  Announcements& operator=(const Announcements&) = delete;
  int count = 0;

 private:
  ZYLCallbackManager* _manager;
  ZYLCallback _cookie;
};

// An absolute bound, wide enough for the rounding of a quarter turn, whose cosine comes out near
// 6e-17 instead of 0.
bool Near(const ZYLMathVector& iA, const ZYLMathVector& iB) { return (iA - iB).Norm() < 1e-9; }

class AxisCenterCurveTest : public SketchPartTest {
 protected:
  ZYLISpecObject_var Axis() {
    // Declared although its result is dropped: a fixed vector is held by the axis in a child
    // object, while a referenced element adds no child.
    StartUp("Direction", {{"DX", tk_real}, {"DY", tk_real}, {"DZ", tk_real}});
    ZYLSpecObject* startup = StartUp("Axis1", {{"OX", tk_real},
                                               {"OY", tk_real},
                                               {"OZ", tk_real},
                                               {"Direction", tk_specobject},
                                               {"Rev", tk_integer}});
    return ZYLISpecObject_var(startup->Instanciate());
  }
  ZYLISpecObject_var CenterCurve() {
    return ZYLISpecObject_var(StartUp("CenterCurve", {{"Item", tk_specobject}})->Instanciate());
  }
  // A plane element that is no profile: a bare sketch of the sketcher,
  // whose geometry is its plane.
  ZYLISpecObject_var PlaneElement() {
    Sketch(nullptr);  // makes the sketcher's types
    ZYLSpecObject* plane = part->LocateStartUp(ZYLUnicodeString(ZYLSketchType))->Instanciate();
    ZYLList<double> axis;
    // Three triples: the origin (0, 0, 0), then the plane's directions (0, 1, 0) and (0, 0, 1),
    // whose cross product is (1, 0, 0).
    for (double value : {0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0}) axis.Append(value);
    plane->SetListDouble(plane->GetAttrKeyPtr(ZYLUnicodeString(ZYLSketchAxisAttribute)), axis);
    return ZYLISpecObject_var(plane);
  }
  // Counts what the axis owns; a former vector left behind by a reversal would show as 2.
  static int Children(const ZYLISpecObject_var& iAxis) {
    ZYLListVal<ZYLISpecObject_var> children;
    ZYLIDescendants_var(iAxis.Get())->ListChildren(nullptr, children);
    return children.Size();
  }
};

// Each row takes a fresh axis through the same steps: set, read, reverse, read, turn by 90 degrees
// about z, read. The turn acts on the reversed direction, so the fixed vector goes from (1, 0, 0)
// to (-1, 0, 0) and then to (0, -1, 0). The plane element's row keeps (-1, 0, 0): its direction
// comes from the plane, which is then what GetMovable hands out.
TEST_F(AxisCenterCurveTest, AxisDirectionsReversalsAndMoves) {
  const ZYLMathTransformation quarterTurn(ZYLMathLine(ZYLMathPoint(0, 0, 0), ZYLMathVector(0, 0, 1)), ZYLPI / 2);
  const struct {
    const char* name;
    std::function<void(ZYLIPrtAxis1*)> set;  // null: nothing set
    ZYLMathVector direction, reversed, moved;
    // 0 for the fixed vector, since the vector itself is turned round; 1 in the other rows, even
    // where there is no direction to reverse.
    int revAfterReverse;
    bool reference, movableIsAxis;
    // Setting a reference dispatches one direction notification and owns nothing; setting a vector
    // dispatches none and owns one child.
    int directionNotes, children;
  } rows[] = {
      {"no direction", nullptr, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 1, false, true, 0, 0},
      {"fixed vector",
       [](ZYLIPrtAxis1* a) { a->SetDirection(ZYLMathVector(1, 0, 0)); },
       {1, 0, 0}, {-1, 0, 0}, {0, -1, 0}, 0, false, true, 0, 1},
      // The sketch's plane normal: H x V = +z.
      {"profile",
       [this](ZYLIPrtAxis1* a) { a->SetDirection(Sketch(SketchSquare)); },
       {0, 0, 1}, {0, 0, -1}, {0, 0, -1}, 1, true, true, 1, 0},
      // Its plane spans y and z: normal +x.
      {"plane element",
       [this](ZYLIPrtAxis1* a) { a->SetDirection(PlaneElement()); },
       {1, 0, 0}, {-1, 0, 0}, {-1, 0, 0}, 1, true, false, 1, 0},
      {"empty reference", [](ZYLIPrtAxis1* a) { a->SetDirection(ZYLISpecObject_var()); },
       {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 1, false, true, 0, 0},
  };
  for (const auto& row : rows) {
    ZYLISpecObject_var feature = Axis();
    ZYLIPrtAxis1_var axis(feature.Get());
    ASSERT_TRUE(axis) << row.name;
    // Made before the direction is set, so that setting it is counted, and after the feature, so
    // that they are destroyed before it.
    Announcements<ZYLPrtModifyDirectionNotification> directionNotes(feature.Get());
    Announcements<ZYLPrtModifyRevNotification> revNotes(feature.Get());
    if (row.set) row.set(axis.Get());
    EXPECT_TRUE(Near(axis->GetDirection(), row.direction)) << row.name;
    EXPECT_EQ(static_cast<bool>(axis->GetDirReference()), row.reference) << row.name;
    // Read ahead of the reversal, so it covers the setting alone.
    EXPECT_EQ(directionNotes.count, row.directionNotes) << row.name;
    axis->ReverseDirection();
    EXPECT_TRUE(Near(axis->GetDirection(), row.reversed)) << row.name;
    EXPECT_EQ(axis->IsReversed(), row.revAfterReverse) << row.name;
    EXPECT_EQ(revNotes.count, 1) << row.name;
    // The fixed vector is replaced, not added to.
    EXPECT_EQ(Children(feature), row.children) << row.name;
    ZYLIMove_var move(feature.Get());
    move->Move(quarterTurn);
    EXPECT_TRUE(Near(axis->GetDirection(), row.moved)) << row.name;
    // The list is the caller's to delete.
    std::unique_ptr<ZYLListValZYLBaseUnknown_var> movable(move->GetMovable());
    ASSERT_EQ(movable->Size(), 1) << row.name;
    const ZYLBaseUnknown* expected = row.movableIsAxis ? feature.Get() : axis->GetDirReference().Get();
    // Compares the underlying objects, as two interface pointers to one object may differ.
    EXPECT_TRUE(ZYLISpecObject_var((*movable)[1].Get())->GetSpecObject() ==
                ZYLISpecObject_var(const_cast<ZYLBaseUnknown*>(expected))->GetSpecObject())
        << row.name;
  }
}

// Two reversals must cancel out for a direction off the main axes and leave one child, with the
// origin untouched.
TEST_F(AxisCenterCurveTest, AFixedVectorReversedTwiceComesBack) {
  ZYLISpecObject_var feature = Axis();
  ZYLIPrtAxis1_var axis(feature.Get());
  axis->SetDirection(ZYLMathVector(0, 0.6, 0.8));
  axis->SetOrigin(ZYLMathPoint(1, 2, 3));
  axis->ReverseDirection();
  axis->ReverseDirection();
  EXPECT_TRUE(Near(axis->GetDirection(), ZYLMathVector(0, 0.6, 0.8)));
  EXPECT_EQ(axis->IsReversed(), 0);
  EXPECT_EQ(Children(feature), 1);
  // A tolerance of 0 asks for exact equality: no rounding may reach the origin.
  EXPECT_NEAR(axis->GetOrigin().DistanceTo(ZYLMathPoint(1, 2, 3)), 0.0, 0.0);
}

// Setting a second sketch replaces the first: both settings are announced, the first sketch is
// shown again and the second hidden.
TEST_F(AxisCenterCurveTest, CenterCurveTakesAndGivesBackSketches) {
  ZYLISpecObject_var feature = CenterCurve();
  ZYLIPrtCenterCurve_var curve(feature.Get());
  ASSERT_TRUE(curve);
  Announcements<ZYLPrtModifyCenterCurveNotification> notes(feature.Get());
  ZYLISpecObject_var first = Sketch([](ZYLI2DWFFactory& f, double) {
    f.CreateLine(f.CreatePoint(0, 0), f.CreatePoint(10, 0));
  });
  ZYLISpecObject_var second = Sketch(SketchSquare);
  curve->SetElement(first);
  curve->SetElement(second);
  EXPECT_EQ(notes.count, 2);
  EXPECT_EQ(ZYLISketch_var(first)->GetConnections().size(), 1u);
  EXPECT_EQ(ZYLISketch_var(second)->GetConnections().size(), 1u);
  EXPECT_EQ(ZYLIGraphicProperties_var(first.Get())->GetShowAttr(), ZYLShowStateShown);
  EXPECT_EQ(ZYLIGraphicProperties_var(second.Get())->GetShowAttr(), ZYLShowStateHidden);
  ZYLISpecObject_var element;
  curve->GetElement(element);
  ASSERT_TRUE(element);
  EXPECT_EQ(element->GetSpecObject(), second->GetSpecObject());
  ZYLGeometry_var support;
  curve->GetGeomSupport(support);
  // Support and body are checked by address: the curve gives the sketch's own objects, not copies.
  EXPECT_EQ(support.Get(), static_cast<ZYLGeometry*>(ZYLISketch_var(second)->GetSupport()));
  ZYLBody_var body;
  curve->GetBody(body);
  EXPECT_EQ(body.Get(), ZYLISketch_var(second)->GetBody());
}

// An open or a closed wire passes. Two wires share the error code of a missing element, 0x20001,
// while an isolated point has its own, 0x20006.
TEST_F(AxisCenterCurveTest, CenterCurveValidity) {
  const struct {
    const char* name;
    SketchDrawing draw;  // null: no element
    int valid, error;
  } rows[] = {
      {"no element", nullptr, 0, 0x20001},
      {"one wire", [](ZYLI2DWFFactory& f, double) { f.CreateLine(f.CreatePoint(0, 0), f.CreatePoint(10, 0)); }, 1,
       0},
      {"closed wire", SketchSquare, 1, 0},
      {"two wires",
       [](ZYLI2DWFFactory& f, double) {
         f.CreateLine(f.CreatePoint(0, 0), f.CreatePoint(10, 0));
         f.CreateLine(f.CreatePoint(0, 5), f.CreatePoint(10, 5));
       },
       0, 0x20001},
      {"isolated point",
       [](ZYLI2DWFFactory& f, double r) {
         // The square passes by itself in the closed wire row, so the extra point alone causes the
         // refusal.
         SketchSquare(f, r);
         f.CreatePoint(20, 20);
       },
       0, 0x20006},
  };
  for (const auto& row : rows) {
    ZYLIPrtCenterCurve_var curve(CenterCurve().Get());
    if (row.draw) curve->SetElement(Sketch(row.draw));
    // Starts at a value no row expects, so a test that leaves it unwritten fails, valid rows
    // included.
    int error = -1;
    EXPECT_EQ(curve->TestValidity(0, error), row.valid) << row.name;
    EXPECT_EQ(error, row.error) << row.name;
  }
}

}  // namespace
