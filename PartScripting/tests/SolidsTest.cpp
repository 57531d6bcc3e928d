// The solids a script makes, against Open CASCADE: a pad and a pocket
// through its top, then the pad's length changed through the script's live
// ZYLMOLength and the part updated.
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <gp_Pln.hxx>
#include <gp_Vec.hxx>

#include <tuple>
#include <vector>

#include "ScriptPartFixture.h"
#include "ScriptReplay.h"
#include "TestPeerSolids.h"
#include "ZYL3DWFFactory.h"
#include "ZYL3DWFFactory.h"
#include "ZYLBody.h"
#include "ZYLMathPlane.h"
#include "FaceWhere.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include <cmath>
#include <functional>
#include "ZYLMathPlane.h"
#include "FaceWhere.h"
#include "ZYLISpecAttrAccess.h"
#include "ZYLMfBRep.h"
#include "ZYLMfBRepAccess.h"
#include <cmath>
#include <functional>
#include "ZYLMfProcReport.h"

namespace {

// The peer's prism of the square [0, 10]^2 from z0 over a height.
TopoDS_Shape PeerSquarePrism(double iZ0, double iHeight) {
  BRepBuilderAPI_MakePolygon polygon;
  for (const auto& [x, y] : ScriptCorners{{0, 0}, {10, 0}, {10, 10}, {0, 10}}) polygon.Add(gp_Pnt(x, y, iZ0));
  polygon.Close();
  const TopoDS_Face face = BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0, 0, iZ0), gp_Dir(0, 0, 1)), polygon.Wire()).Face();
  return BRepPrimAPI_MakePrism(face, gp_Vec(0, 0, iHeight)).Shape();
}

class Solids : public ScriptPartTest {
 protected:
  double Volume(const ZYLISpecObject_var& iLast) {
    iLast->Update();
    ZYLBody* body = part->GetBRepContainer()->GetCurrentBody();
    if (!body) return -1;
    const PeerConversion ours = PeerShapeOfBody(body);
    EXPECT_TRUE(ours.failure.empty()) << ours.failure;
    return PeerVolume(ours.shape);
  }
};

}  // namespace

TEST_F(Solids, APadAndAPocketThroughItsTopAsTheScriptChangesThem) {
  ZYLMOShapeFactory_var factory = ShapeFactory();
  ZYLMOPad_var pad;
  ASSERT_EQ(factory->AddNewPad(Sketch(kSquare, 0).Get(), 20.0, pad.Out()), S_OK);
  ZYLMOPocket_var pocket;
  ASSERT_EQ(factory->AddNewPocket(Sketch(kSquare, 20.0).Get(), 5.0, pocket.Out()), S_OK);
  const ZYLISpecObject_var last(static_cast<ZYLBaseUnknown*>(pocket.Get()));
  const double peer = PeerVolume(BRepAlgoAPI_Cut(PeerSquarePrism(0, 20), PeerSquarePrism(15, 5)).Shape());
  EXPECT_NEAR(peer, 1500.0, 1e-6);
  EXPECT_NEAR(Volume(last), peer, 1e-6 * peer);
  // The pad's first limit, 30 long through the script: its top rises, the
  // pocket's sketch stays at 20 and cuts 15..20.
  ZYLMOLimit_var first;
  ASSERT_EQ(pad->get_FirstLimit(first.Out()), S_OK);
  ZYLMOLength_var length;
  ASSERT_EQ(first->get_Dimension(length.Out()), S_OK);
  ASSERT_EQ(length->put_Value(30.0), S_OK);
  const double taller = PeerVolume(BRepAlgoAPI_Cut(PeerSquarePrism(0, 30), PeerSquarePrism(15, 5)).Shape());
  EXPECT_NEAR(taller, 2500.0, 1e-6);
  EXPECT_NEAR(Volume(last), taller, 1e-6 * taller);
}

TEST_F(Solids, ARecordedMacroReplayedThroughTheFactoryMakesTheSameSolid) {
  // The records the pad and pocket commands journal.
  ZYLISpecObject_var bottom = SketchFeature(kSquare, 0);
  ZYLISpecObject_var top = SketchFeature(kSquare, 20.0);
  ZYLBaseUnknown* container = static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part));
  std::vector<ZYLICallTrac2_var> records;
  ZYLBaseUnknown_var placeholders[2] = {ZYLMake<ZYLBaseUnknown>(), ZYLMake<ZYLBaseUnknown>()};
  const std::vector<std::tuple<const char*, ZYLISpecObject_var, double, const char*>> rows = {
      {"AddNewPad", bottom, 20.0, "ZYLMOPad"}, {"AddNewPocket", top, 5.0, "ZYLMOPocket"}};
  for (size_t i = 0; i < rows.size(); ++i) {
    const auto& [method, sketch, length, made] = rows[i];
    ZYLICallTrac2_var record(new ZYLICallTrac2, ZYLAdopt);
    record->SetMethod(method, 3);
    record->SetInterfaceName("ZYLMOShapeFactory");
    record->SetCalledObject(ZYLMODispatch::Of(container, "ZYLMOShapeFactory").Get());
    record->SetInputObject(ZYLMODispatch::Of(sketch.Get(), "ZYLMOSketch").Get(), 1, 1);
    record->SetDoubleArgument(length, 2);
    record->SetOutputObject(placeholders[i].Get(), 0, 3);
    records.push_back(record);
  }
  ScriptReplay replay;
  ASSERT_EQ(replay.Run(records), S_OK);
  ZYLISpecObject_var pocket(replay.Resolve(placeholders[1].Get()));
  ASSERT_TRUE(pocket);
  EXPECT_TRUE(pocket->IsSubTypeOf("Pocket"));
  const double peer = PeerVolume(BRepAlgoAPI_Cut(PeerSquarePrism(0, 20), PeerSquarePrism(15, 5)).Shape());
  EXPECT_NEAR(Volume(pocket), peer, 1e-6 * peer);
}

// A rectangular pattern of the pad three times along x, 20 apart: a
// position switched off by the script leaves the solid, switched on comes
// back; a mirror about a plane 5 above the pad's top doubles it.
TEST_F(Solids, PatternPositionsAndAMirrorAsTheScriptMakesThem) {
  ZYLMOShapeFactory_var factory = ShapeFactory();
  ZYLMOPad_var pad;
  ASSERT_EQ(factory->AddNewPad(Sketch(kSquare, 0).Get(), 10.0, pad.Out()), S_OK);
  ZYLI3DWFFactory_var planes(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
  ZYLMOReference_var xy;
  GetReferenceFromSpec(planes->CreatePlane(ZYLMathPlane(ZYLMathPoint(0, 0, 0), ZYLMathVector(1, 0, 0),
                                                        ZYLMathVector(0, 1, 0)),
                                           ZYLUnicodeString("")),
                       xy.Out());
  ZYLMORectPattern_var pattern;
  ASSERT_EQ(factory->AddNewRectPattern(pad.Get(), 3, 1, 20.0, 20.0, 1, 1, xy.Get(), xy.Get(), 1, 1, 0.0,
                                       pattern.Out()),
            S_OK);
  const ZYLISpecObject_var last(static_cast<ZYLBaseUnknown*>(pattern.Get()));
  EXPECT_NEAR(Volume(last), 3000.0, 3e-3);
  ASSERT_EQ(pattern->DesactivatePosition(1, 0), S_OK);
  EXPECT_NEAR(Volume(last), 2000.0, 2e-3);
  ASSERT_EQ(pattern->ActivatePosition(1, 0), S_OK);
  EXPECT_NEAR(Volume(last), 3000.0, 3e-3);

  ZYLMOReference_var above;
  GetReferenceFromSpec(planes->CreatePlane(ZYLMathPlane(ZYLMathPoint(0, 0, 15), ZYLMathVector(1, 0, 0),
                                                        ZYLMathVector(0, 1, 0)),
                                           ZYLUnicodeString("")),
                       above.Out());
  ZYLMOMirror_var mirror;
  ASSERT_EQ(factory->AddNewMirror(above.Get(), mirror.Out()), S_OK);
  const ZYLISpecObject_var mirrored(static_cast<ZYLBaseUnknown*>(mirror.Get()));
  EXPECT_NEAR(Volume(mirrored), 6000.0, 6e-3);
}

namespace {
// A new reference to the face of the body where iTest holds, as a script
// gets one: the face's B-rep feature on the pad.
ZYLMOReference_var FaceReference(ZYLPrtCont* iPart, const ZYLISpecObject_var& iOn,
                                 const std::function<bool(const ZYLMathPoint&)>& iTest) {
  ZYLCell* face = solid_tests::FaceWhere(iPart->GetBRepContainer()->GetCurrentBody(), iTest);
  ZYLIBRepAccess_var access(ZYLBRepDecodeInScope(nullptr, face, iOn), ZYLAdopt);
  ZYLIFeaturize_var featurize(access.Get());
  ZYLMOReference_var reference;
  if (featurize) GetReferenceFromSpec(featurize->Featurize(iOn, MfPermanentBody), reference.Out());
  return reference;
}
int FaceListSize(const ZYLISpecObject_var& iShell) {
  ZYLISpecAttrAccess_var access(iShell.Get());
  ZYLISpecAttrKey_var key(access->GetAttrKey("FaceList"), ZYLAdopt);
  return key ? access->GetListSize(key.Get()) : -1;
}
}  // namespace

// A shell of the 10 box opened at its top (its top face picked on the
// pad, as the script gets it), 1 inside: 1000 - 8 x 8 x 9; a
// side face added and withdrawn again through a fresh reference to it
// leaves the face list as it was.
TEST_F(Solids, AShellOpenedAtTheTopAndItsFacesAsTheScriptChangesThem) {
  ZYLMOShapeFactory_var factory = ShapeFactory();
  ZYLMOPad_var pad;
  ASSERT_EQ(factory->AddNewPad(Sketch(kSquare, 0).Get(), 10.0, pad.Out()), S_OK);
  const ZYLISpecObject_var padFeature(static_cast<ZYLBaseUnknown*>(pad.Get()));
  EXPECT_NEAR(Volume(padFeature), 1000.0, 1e-3);
  auto atZ = [](double z) { return [z](const ZYLMathPoint& p) { return std::abs(p.GetZ() - z) < 1e-9; }; };
  auto atX = [](double x) { return [x](const ZYLMathPoint& p) { return std::abs(p.GetX() - x) < 1e-9; }; };
  // Picked on the pad's result; two references to one side face.
  ZYLMOReference_var top = FaceReference(part, padFeature, atZ(10));
  ZYLMOReference_var side = FaceReference(part, padFeature, atX(10));
  ZYLMOReference_var sideAgain = FaceReference(part, padFeature, atX(10));
  ZYLMOReference_var other = FaceReference(part, padFeature, atX(0));
  ASSERT_TRUE(top && side && sideAgain && other);
  ZYLMOShell_var shell;
  ASSERT_EQ(factory->AddNewShell(top.Get(), 1.0, 0.0, shell.Out()), S_OK);
  const ZYLISpecObject_var shellFeature(static_cast<ZYLBaseUnknown*>(shell.Get()));
  EXPECT_NEAR(Volume(shellFeature), 424.0, 424e-6);
  ZYLMOLength_var inner;
  ASSERT_EQ(shell->get_InternalThickness(inner.Out()), S_OK);
  double value = 0;
  ASSERT_EQ(inner->get_Value(&value), S_OK);
  EXPECT_DOUBLE_EQ(value, 1.0);
  const int faces = FaceListSize(shellFeature);
  EXPECT_EQ(faces, 1);
  EXPECT_EQ(shell->AddFaceToRemove(side.Get()), S_OK);
  EXPECT_EQ(FaceListSize(shellFeature), faces + 1);
  EXPECT_EQ(shell->WithdrawFaceToRemove(sideAgain.Get()), S_OK);
  EXPECT_EQ(FaceListSize(shellFeature), faces);
  // A face the shell does not hold: nothing withdrawn.
  EXPECT_EQ(shell->WithdrawFaceToRemove(other.Get()), S_OK);
  EXPECT_EQ(FaceListSize(shellFeature), faces);
  // The journal names the outer thickness.
  ZYLMOLength_var outer;
  ASSERT_EQ(shell->get_ExternalThickness(outer.Out()), S_OK);
  ZYLIGenTrac_var journal(shell.Get());
  ZYLICallTrac2_var record(journal->GiveTrace(outer.Get()), ZYLAdopt);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->GetInterfaceName(), "ZYLMOShell");
  EXPECT_EQ(record->GetMethodName(), "get_ExternalThickness");
  EXPECT_EQ(journal->GiveTrace(pad.Get()), nullptr);
}
