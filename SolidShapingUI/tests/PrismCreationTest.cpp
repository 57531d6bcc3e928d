// Pads and pockets created as a user does: the sketch check, the solid
// against Open CASCADE's prism, the journal, the remembered defaults, and
// cancelling in every way.
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <gp_Pln.hxx>

#include "PrismCommandFixture.h"
#include "TestPeerSolids.h"

namespace {

double PeerSquarePrismVolume(double iLength) {
  BRepBuilderAPI_MakePolygon polygon;
  for (const auto& [h, v] : kSquare) polygon.Add(gp_Pnt(h, v, 5));
  polygon.Close();
  const TopoDS_Face face = BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0, 0, 5), gp_Dir(0, 0, 1)), polygon.Wire()).Face();
  return PeerVolume(BRepPrimAPI_MakePrism(face, gp_Vec(0, 0, iLength)).Shape());
}

TEST_F(PrismCommandTest, AValidSketchMakesAPadOfTwentyThatOKBuilds) {
  ZYLExecLogJournal::StartRecording();
  StartAndPick("Pad", Sketch());
  ASSERT_NE(Modify(), nullptr);
  EXPECT_EQ(ZYLFrameDriver::CurrentStateName(), "PadNulState");
  ZYLIPrism_var pad = Prism();
  ASSERT_TRUE(pad);
  EXPECT_DOUBLE_EQ(pad->GetEndOffset(), 20.0);
  EXPECT_DOUBLE_EQ(pad->GetStartOffset(), 0.0);
  ASSERT_NE(ZYLFrameDriver::Find("PrismPanel"), nullptr);
  EXPECT_EQ(ZYLFrameDriver::Find("PrismPanel")->GetVisibility(), ZYLDlgShow);
  EXPECT_EQ(ZYLFrameDriver::PressOK("PrismPanel"), 1);
  EXPECT_EQ(ZYLFrameDriver::CurrentCommand(), nullptr);
  const std::vector<ZYLSpecObject*> prisms = Prisms();
  ASSERT_EQ(prisms.size(), 1u);
  ZYLBody* body = Result(static_cast<ZYLBaseUnknown*>(prisms[0]));
  ASSERT_NE(body, nullptr);
  const PeerConversion ours = PeerShapeOfBody(body);
  ASSERT_TRUE(ours.failure.empty()) << ours.failure;
  EXPECT_NEAR(PeerVolume(ours.shape), PeerSquarePrismVolume(20.0), 1e-6);
  EXPECT_NEAR(PeerVolume(ours.shape), 2000.0, 1e-6);
  // One creation call: the sketch, the length, the pad at position 3.
  ASSERT_EQ(Methods(), std::vector<std::string>{"AddNewPad"});
  const ZYLICallTrac2_var& record = ZYLExecLogJournal::GetRecords()[0];
  EXPECT_EQ(record->GetCount(), 3);
  EXPECT_EQ(record->GetInterfaceName(), "ZYLMOShapeFactory");
  ASSERT_EQ(record->GetArgumentCount(), 2);
  EXPECT_EQ(record->GetArgument(1)->_position, 1);
  EXPECT_DOUBLE_EQ(record->GetArgument(2)->_real, 20.0);
  EXPECT_EQ(record->GetArgument(2)->_position, 2);
  ASSERT_TRUE(record->HasResult());
  EXPECT_EQ(record->GetResult()._position, 3);
  EXPECT_EQ(record->GetResult()._direction, 0);
  auto* made = dynamic_cast<ZYLMODispatch*>(record->GetResult()._object.Get());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetInterfaceName(), "ZYLMOPad");
}

}  // namespace
