// The cutting front end on an imprint: a wire body whose one edge is drawn
// on a face of a unit cube (an intersection edge records it lying on that
// face). Activation through the edge, its wire or its body makes the
// record cut the face; deactivation withdraws it; destruction for the
// cube's body removes it. Every operation leaves the engine's session
// value as it found it, also when the edge raises.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXCutting.h"
#include "ZYLPCurve.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopCutting.h"
#include "ZYLTopologyErrors.h"

namespace {

class TopCuttingTest : public CubeTest {
 protected:
  TopCuttingTest() : run(&factory) {}
  void SetUp() override {
    CubeTest::SetUp();
    wireBody = factory.CreateBody();
    ZYLCXVertex* ends[2] = {};
    for (int i = 0; i < 2; ++i) {
      ends[i] = CubeOf<ZYLCXVertex>(wireBody->CreateVertex());
      ends[i]->SetPoint(factory.CreateCartesianPoint(Cube::Corner(i)), 1);
    }
    // Face 0 of the cube runs from corner 0 along x first: the p-line from
    // (0, 0) to (1, 0) of its plane is the cube's edge 0 -> 1.
    pline = factory.CreatePLine(cube->faces[0]->GetSurface(nullptr), ZYLSurParam(0, 0), ZYLSurParam(1, 0));
    ZYLSimCurve* curve = factory.CreateSimCurve(pline);
    drawn = CubeOf<ZYLCXEdge>(wireBody->CreateEdge());
    drawn->SetStartVertex(ends[0]);
    drawn->SetEndVertex(ends[1]);
    drawn->SetCurve(curve, 1);
    drawn->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                        factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1)));
    wire = wireBody->CreateWire();
    wire->AddCell(drawn->GetCellInterface(), 1);
    wireBody->AddDomain(wire);
    drawn->SetLyingOn(cube->faces[0]->GetCellInterface(), pline);
    GetParameters()->SetSubdSession(ZYLSubdFalse);
  }
  void TearDown() override {
    drawn->DestroyCutting(nullptr);
    CubeTest::TearDown();
  }
  // The drawn edge's intersection edges, in order.
  std::vector<ZYLSubdIntersectionEdge*> Records() const {
    std::vector<ZYLSubdIntersectionEdge*> found;
    for (int32_t i = 0; i < drawn->GetNbOccurences(); ++i)
      if (auto* ie = dynamic_cast<ZYLSubdIntersectionEdge*>(drawn->GetOccurence(i))) found.push_back(ie);
    return found;
  }
  // 1 when the one record cuts the face.
  int Cuts() const {
    const std::vector<ZYLSubdIntersectionEdge*> records = Records();
    if (records.size() != 1u) return -1;
    return ZYLCXIsAmongContents(records[0]->GetContainer(), 1, records[0]);
  }
  ZYLCell* Drawn() const { return drawn->GetCellInterface(); }

  ZYLSubdParametersScope run;
  ZYLBody* wireBody = nullptr;
  ZYLWire* wire = nullptr;
  ZYLCXEdge* drawn = nullptr;
  ZYLPCurve* pline = nullptr;
};

// One form of the three operations: on the edge, on its wire, on its body.
struct TopCuttingForm {
  const char* name;
  std::function<void(ZYLBody*, int)> activate;
  std::function<void()> desactivate;
  std::function<void(ZYLBody*)> destroy;
};

class TopCuttingFormsTest : public TopCuttingTest {
 protected:
  template <class Target>
  static TopCuttingForm Form(const char* name, Target target) {
    return {name, [target](ZYLBody* b, int f) { ZYLTopCutting::ActivateCutting(target, b, f); },
            [target] { ZYLTopCutting::DesactivateCutting(target); },
            [target](ZYLBody* b) { ZYLTopCutting::DestroyCutting(target, b); }};
  }
  std::vector<TopCuttingForm> Forms() {
    return {Form("cell", Drawn()), Form("domain", static_cast<ZYLDomain*>(wire)), Form("body", wireBody)};
  }
};

TEST_F(TopCuttingFormsTest, ActivationCutsTheFaceAndDeactivationWithdrawsIt) {
  for (const TopCuttingForm& form : Forms()) {
    SCOPED_TRACE(form.name);
    ASSERT_EQ(Cuts(), 0);
    cube->faces[0]->SetTouched(0);
    form.activate(cube->bodyItf, 0);
    EXPECT_EQ(Cuts(), 1);
    EXPECT_EQ(Records()[0]->IsLyingOn(), ZYLSubdFalse);
    EXPECT_EQ(cube->faces[0]->ZYLCXTopology::IsTouched(), 1);
    form.desactivate();
    EXPECT_EQ(Cuts(), 0);
    EXPECT_EQ(Records()[0]->IsLyingOn(), ZYLSubdTrue);
    EXPECT_EQ(GetParameters()->GetSubdSession(), ZYLSubdFalse);
  }
}

TEST_F(TopCuttingFormsTest, DestructionRemovesOnlyTheRecordsOfTheBodyGiven) {
  auto* stranger = factory.CreateBody();
  for (const TopCuttingForm& form : Forms()) {
    SCOPED_TRACE(form.name);
    ASSERT_EQ(Records().size(), 1u);
    form.destroy(stranger);
    EXPECT_EQ(Records().size(), 1u);
    form.destroy(cube->bodyItf);
    EXPECT_EQ(Records().size(), 0u);
    drawn->SetLyingOn(cube->faces[0]->GetCellInterface(), pline);
  }
}

// Flag 1 without a second body reaches the edge: its record lies on a face
// active in another body (the cube's), so it goes.
TEST_F(TopCuttingFormsTest, NoSecondBodyWithFlagOneReachesTheEdge) {
  for (const TopCuttingForm& form : Forms()) {
    SCOPED_TRACE(form.name);
    cube->body->Activate();
    form.activate(nullptr, 1);
    EXPECT_EQ(Records().size(), 0u);
    drawn->SetLyingOn(cube->faces[0]->GetCellInterface(), pline);
  }
}

TEST_F(TopCuttingFormsTest, NoSecondBodyWithFlagZeroIsRefusedBeforeAnyChange) {
  ZYLBody* empty = factory.CreateBody();
  const struct {
    const char* name;
    std::function<void()> call;
  } rows[] = {
      {"cell", [&] { ZYLTopCutting::ActivateCutting(Drawn(), nullptr, 0); }},
      {"domain", [&] { ZYLTopCutting::ActivateCutting(wire, nullptr, 0); }},
      {"body", [&] { ZYLTopCutting::ActivateCutting(wireBody, nullptr, 0); }},
      {"body without domains", [&] { ZYLTopCutting::ActivateCutting(empty, nullptr, 0); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(RaisedId(row.call), ZYLSubdErrAbort);
    EXPECT_EQ(Cuts(), 0);
    EXPECT_EQ(GetParameters()->GetSubdSession(), ZYLSubdFalse);
  }
  // Nothing to reach in a body without domains otherwise.
  EXPECT_EQ(RaisedId([&] { ZYLTopCutting::ActivateCutting(empty, cube->bodyItf, 0); }), 0u);
}

TEST_F(TopCuttingFormsTest, MissingObjectsAreRefused) {
  const struct {
    const char* name;
    std::function<void()> call;
  } rows[] = {
      {"activate a null cell", [] { ZYLTopCutting::ActivateCutting(static_cast<ZYLCell*>(nullptr), nullptr, 1); }},
      {"activate a null domain", [] { ZYLTopCutting::ActivateCutting(static_cast<ZYLDomain*>(nullptr), nullptr, 1); }},
      {"activate a null body", [] { ZYLTopCutting::ActivateCutting(static_cast<ZYLBody*>(nullptr), nullptr, 1); }},
      {"deactivate a null cell", [] { ZYLTopCutting::DesactivateCutting(static_cast<ZYLCell*>(nullptr)); }},
      {"deactivate a null domain", [] { ZYLTopCutting::DesactivateCutting(static_cast<ZYLDomain*>(nullptr)); }},
      {"deactivate a null body", [] { ZYLTopCutting::DesactivateCutting(static_cast<ZYLBody*>(nullptr)); }},
      {"destroy on a null cell", [] { ZYLTopCutting::DestroyCutting(static_cast<ZYLCell*>(nullptr), nullptr); }},
      {"destroy on a null domain", [] { ZYLTopCutting::DestroyCutting(static_cast<ZYLDomain*>(nullptr), nullptr); }},
      {"destroy on a null body", [] { ZYLTopCutting::DestroyCutting(static_cast<ZYLBody*>(nullptr), nullptr); }},
  };
  for (const auto& row : rows) EXPECT_EQ(RaisedId(row.call), ZYLTopErrMissingObject) << row.name;
  EXPECT_EQ(GetParameters()->GetSubdSession(), ZYLSubdFalse);
}

// The session value comes back after each operation, whatever it was, and
// when the edge raises in the middle (a record it cannot place).
TEST_F(TopCuttingFormsTest, EveryOperationPutsTheSessionValueBack) {
  for (const ZYLSubdBoolean before : {ZYLSubdFalse, ZYLSubdUndetermined, ZYLSubdTrue}) {
    for (const TopCuttingForm& form : Forms()) {
      SCOPED_TRACE(form.name);
      GetParameters()->SetSubdSession(before);
      form.activate(cube->bodyItf, 0);
      EXPECT_EQ(GetParameters()->GetSubdSession(), before);
      form.desactivate();
      EXPECT_EQ(GetParameters()->GetSubdSession(), before);
      form.destroy(wireBody);
      EXPECT_EQ(GetParameters()->GetSubdSession(), before);
    }
  }
  GetParameters()->SetSubdSession(ZYLSubdFalse);
  ZYLSubdIntersectionEdge* broken = Records()[0];
  broken->SetContainerDimension(-1);
  for (const TopCuttingForm& form : Forms()) {
    SCOPED_TRACE(form.name);
    EXPECT_EQ(RaisedId([&] { form.activate(cube->bodyItf, 0); }), ZYLSubdErrAbort);
    EXPECT_EQ(GetParameters()->GetSubdSession(), ZYLSubdFalse);
    EXPECT_EQ(RaisedId([&] { form.desactivate(); }), ZYLSubdErrAbort);
    EXPECT_EQ(GetParameters()->GetSubdSession(), ZYLSubdFalse);
    EXPECT_EQ(RaisedId([&] { form.destroy(cube->bodyItf); }), ZYLSubdErrAbort);
    EXPECT_EQ(GetParameters()->GetSubdSession(), ZYLSubdFalse);
  }
  broken->SetContainerDimension(1);
}

}  // namespace
