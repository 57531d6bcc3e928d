// The solids a script builds: a pad and a pocket through its top made by
// the shape factory, measured against the same prisms and cut made by Open
// CASCADE, before and after the pad's length is changed through the live
// length the script holds.
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include "ScriptPartFixture.h"
#include "TestPeerSolids.h"
#include "ZYLMfProcReport.h"

namespace {

class ScriptedSolids : public ScriptPartTest {
 protected:
  double Volume(ZYLBaseUnknown* iFeature) {
    ZYLISpecObject_var feature(iFeature);
    ZYLMfProcReport* report = part->GetBRepContainer()->Find(feature->GetName().ConvertToChar());
    ZYLBody* body = report ? report->GetResult() : nullptr;
    if (!body) return -1.0;
    const PeerConversion ours = PeerShapeOfBody(body);
    return ours.failure.empty() ? PeerVolume(ours.shape) : -2.0;
  }
  // The square 10 x 10 at height iZ swept by iHeight along z.
  static TopoDS_Shape PeerPrism(double iZ, double iHeight) {
    BRepBuilderAPI_MakePolygon square(gp_Pnt(0, 0, iZ), gp_Pnt(10, 0, iZ), gp_Pnt(10, 10, iZ), gp_Pnt(0, 10, iZ),
                                      true);
    return BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(square.Wire()).Face(), gp_Vec(0, 0, iHeight)).Shape();
  }
  static double PeerPocketed(double iHeight) {
    return PeerVolume(BRepAlgoAPI_Cut(PeerPrism(0, iHeight), PeerPrism(15, 5)).Shape());
  }
};

}  // namespace

TEST_F(ScriptedSolids, APadAndAPocketThroughItsTop) {
  ZYLMOShapeFactory_var factory = ShapeFactory();
  ZYLMOPad_var pad;
  ASSERT_EQ(factory->AddNewPad(Sketch(), 20.0, pad.Out()), S_OK);
  ZYLMOPocket_var pocket;
  ASSERT_EQ(factory->AddNewPocket(Sketch(kSquare, 20), 5.0, pocket.Out()), S_OK);
  ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(pocket.Get()))->Update();
  const double expected = PeerPocketed(20);
  EXPECT_NEAR(expected, 1500.0, 1e-6);
  EXPECT_NEAR(Volume(pocket.Get()), expected, 1e-6 * expected);
  // The pad's length through the live ZYLMOLength: 30 after the update.
  ZYLMOLimit_var first;
  ASSERT_EQ(pad->get_FirstLimit(first.Out()), S_OK);
  ZYLMOLength_var length;
  ASSERT_EQ(first->get_Dimension(length.Out()), S_OK);
  ASSERT_EQ(length->put_Value(30.0), S_OK);
  ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(pocket.Get()))->Update();
  const double longer = PeerPocketed(30);
  EXPECT_NEAR(longer, 2500.0, 1e-6);
  EXPECT_NEAR(Volume(pocket.Get()), longer, 1e-6 * longer);
}
