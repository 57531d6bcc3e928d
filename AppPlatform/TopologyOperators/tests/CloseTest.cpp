#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>

#include "ExtrusionFixture.h"
#include "FreeProfileFixture.h"
#include "ZYLCXLocatedDomains.h"
#include "ZYLCircle.h"
#include "ZYLMathConstants.h"
#include "ZYLNurbsCurve.h"
#include "ZYLPCurve.h"
#include "ZYLDynShellBodyOperator.h"
#include "ZYLCloseOperator.h"
#include "ZYLKRNJournal.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopPrism.h"

namespace {

class CloseTest : public FreeExtrusionTest {};

// The faces of a box's and a holed prism's shells filled again: the same
// solids as Open CASCADE's; united with a box that overlaps, the union.
TEST_F(CloseTest, ClosedSkinsAreFilledAndCombined) {
  ZYLBody* box = Box(10);
  {
    ZYLKRNJournalList journal;
    std::unique_ptr<ZYLCloseOperator> op(new ZYLCloseOperator(&factory, box, &journal));
    op->Run();
    ExpectLikePeer(op->GetResult(), BuildPeerShape(PeerBox(0, 0, 0, 10, 10, 10)), 1000);
    EXPECT_EQ(journal.GetNumberOfEntries(), 6);
    EXPECT_EQ(op->GetBooleanResult(), nullptr);
  }
  std::unique_ptr<ZYLTopPrism> prism(
      ZYLTopCreatePrism(&factory, FaceProfile({Square(0, 0, 10), Square(3, 3, 4)}), ZYLMathVector(0, 0, 1), 0, 20));
  prism->Run();
  ZYLBody* beside = BuildPeerBody(factory, PeerBox(8, 2, 2, 5, 4, 4));
  ZYLKRNJournalList booleanJournal;
  std::unique_ptr<ZYLCloseOperator> op(new ZYLCloseOperator(&factory, prism->GetResult(), nullptr));
  op->SetBooleanOperation(1, beside, &booleanJournal);
  op->Run();
  const PeerConversion filled = PeerShapeOfBody(op->GetResult());
  ASSERT_TRUE(filled.failure.empty()) << filled.failure;
  EXPECT_NEAR(PeerVolume(filled.shape), 20 * 84, 1e-6 * 20 * 84);
  const PeerConversion united = PeerShapeOfBody(op->GetBooleanResult());
  ASSERT_TRUE(united.failure.empty()) << united.failure;
  EXPECT_NEAR(PeerVolume(united.shape), 20 * 84 + 80 - 32, 1e-6 * 1728);
  EXPECT_TRUE(PeerValid(united.shape));
  EXPECT_GT(booleanJournal.GetNumberOfEntries(), 0);
  EXPECT_EQ(op->GetSetUpCalls(), std::vector<std::string>{"SetBooleanOperation"});
}

// A skin that does not close and other unusable set-ups are refused; the
// factory stays as it was.
TEST_F(CloseTest, OpenSkinsAndBadSetUpsAreRefused) {
  ZYLBody* face = FaceProfile({Square(0, 0, 10)});
  const size_t before = Objects();
  std::unique_ptr<ZYLCloseOperator> op(new ZYLCloseOperator(&factory, face, nullptr));
  EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { op->Run(); }), ZYLTopOpInError::InvalidInput);
  EXPECT_EQ(op->GetResult(), nullptr);
  EXPECT_EQ(Objects(), before);
  EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { op->SetBooleanOperation(4, face, nullptr); }),
            ZYLTopOpInError::InvalidInput);
  EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { ZYLCloseOperator none(&factory, nullptr, nullptr); }),
            ZYLTopOpInError::InvalidInput);
}

// Closed skins with curved faces (a capped cylinder, a cone frustum, a
// sphere) filled: the solid Open CASCADE makes of the same shell; the
// capped cylinder united with a box across its wall.
TEST_F(CloseTest, CurvedSkinsAreFilledAsThePeerFillsTheirShells) {
  const struct {
    const char* name;
    PeerSolid solid;
  } rows[] = {
      {"capped cylinder", PeerCylinder(0, 0, 0, 5, 10)},
      {"cone frustum", PeerCone(0, 0, 0, 5, 2, 8)},
      {"sphere", PeerSphere(0, 0, 0, 4)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLBody* source = BuildPeerBody(factory, row.solid);
    ZYLListPtrZYLCell cells;
    source->GetAllCells(cells, 2);
    std::vector<ZYLCell*> faces;
    for (int k = 1; k <= cells.Size(); ++k) faces.push_back(cells[k]);
    std::unique_ptr<ZYLDynShellBodyOperator> skin(ZYLDynCreateShellBody(&factory, faces));
    skin->Run();
    const TopoDS_Shape shape = BuildPeerShape(row.solid);
    TopExp_Explorer shells(shape, TopAbs_SHELL);
    ASSERT_TRUE(shells.More());
    BRepBuilderAPI_MakeSolid filling(TopoDS::Shell(shells.Current()));
    ASSERT_TRUE(filling.IsDone());
    const TopoDS_Shape peer = filling.Solid();
    const double volume = PeerVolume(peer);
    ZYLKRNJournalList journal;
    std::unique_ptr<ZYLCloseOperator> op(new ZYLCloseOperator(&factory, skin->GetResult(), &journal));
    op->Run();
    ExpectLikePeer(op->GetResult(), peer, volume);
    EXPECT_EQ(journal.GetNumberOfEntries(), static_cast<int>(faces.size()));
    if (std::string(row.name) != "capped cylinder") continue;
    ZYLBody* box = BuildPeerBody(factory, PeerBox(3, -2, 2, 6, 4, 4));
    std::unique_ptr<ZYLCloseOperator> united(new ZYLCloseOperator(&factory, skin->GetResult(), nullptr));
    united->SetBooleanOperation(1, box, nullptr);
    united->Run();
    const TopoDS_Shape peerUnion = BRepAlgoAPI_Fuse(peer, BuildPeerShape(PeerBox(3, -2, 2, 6, 4, 4))).Shape();
    ExpectLikePeer(united->GetBooleanResult(), peerUnion, PeerVolume(peerUnion));
  }
}

// A closed skin of planar faces, some bounded by arcs (a box whose top and
// bottom are split into a disk and a ring, Open CASCADE's union of the box
// with a cylinder inside it flush with both, brought over): filled as the
// peer's solid, face for face.
TEST_F(CloseTest, PlanarSkinsWithArcsAreFilled) {
  const TopoDS_Shape peer =
      BRepAlgoAPI_Fuse(BuildPeerShape(PeerBox(0, 0, 0, 10, 10, 10)), BuildPeerShape(PeerCylinder(5, 5, 0, 3, 10)))
          .Shape();
  ASSERT_TRUE(PeerValid(peer));
  ZYLOccShapeConverter converter(&factory);
  ZYLBody* skin = converter.ToBody(peer);
  ZYLListPtrZYLCell faces;
  skin->GetAllCells(faces, 2);
  ASSERT_EQ(faces.Size(), 8);
  ZYLKRNJournalList journal;
  std::unique_ptr<ZYLCloseOperator> op(new ZYLCloseOperator(&factory, skin, &journal));
  op->Run();
  ExpectLikePeer(op->GetResult(), peer, 1000);
  EXPECT_EQ(journal.GetNumberOfEntries(), 8);
}

// Closed skins whose edges carry only their lines and circles in space (no
// p-curve on any face): each use gets its p-curve by projection onto its
// face's surface, a seam's two uses a turn apart; filled as Open CASCADE
// fills the same solid's shell, straight through the close operator and
// through a shell body of the faces first.
TEST_F(CloseTest, CurvedSkinsWithoutPCurvesAreFilled) {
  const struct {
    const char* name;
    PeerSolid solid;
  } rows[] = {
      {"capped cylinder", PeerCylinder(1, 2, 3, 5, 10)},
      {"cone frustum", PeerCone(0, 0, 0, 5, 2, 8)},
      {"sphere", PeerSphere(0, 0, 0, 4)},
      {"torus", PeerTorus(0, 0, 0, 6, 2)},
  };
  for (const auto& row : rows) {
    for (const bool throughShellBody : {false, true}) {
      SCOPED_TRACE(std::string(row.name) + (throughShellBody ? ", through a shell body" : ""));
      ZYLBody* skin = WithoutPCurves(BuildPeerBody(factory, row.solid));
      ZYLListPtrZYLCell cells;
      skin->GetAllCells(cells, 2);
      std::unique_ptr<ZYLDynShellBodyOperator> shell;
      if (throughShellBody) {
        std::vector<ZYLCell*> faces;
        for (int k = 1; k <= cells.Size(); ++k) faces.push_back(cells[k]);
        shell.reset(ZYLDynCreateShellBody(&factory, faces));
        shell->Run();
        skin = shell->GetResult();
      }
      const TopoDS_Shape peer = BuildPeerShape(row.solid);
      ZYLKRNJournalList journal;
      std::unique_ptr<ZYLCloseOperator> op(new ZYLCloseOperator(&factory, skin, &journal));
      op->Run();
      ExpectLikePeer(op->GetResult(), peer, PeerVolume(peer));
      EXPECT_EQ(journal.GetNumberOfEntries(), cells.Size());
    }
  }
}

// An edge without p-curve off its face's surface (the cylinder's top
// circle widened off the round face) is refused as input; the factory is
// left as it was.
TEST_F(CloseTest, AnEdgeOffItsCurvedFaceIsRefused) {
  ZYLBody* skin = WithoutPCurves(BuildPeerBody(factory, PeerCylinder(0, 0, 0, 5, 10)));
  ZYLListPtrZYLCell cells;
  skin->GetAllCells(cells, 1);
  for (int k = 1; k <= cells.Size(); ++k) {
    short orientation = 1;
    auto* circle = dynamic_cast<ZYLCircle*>(dynamic_cast<ZYLCXEdge*>(cells[k]->GetImpl())->GetCurve(&orientation)->GetCurve(1));
    if (circle && circle->GetCenter().GetZ() > 5) circle->Set(circle->GetCenter(), circle->GetAxisX(), circle->GetAxisY(), 5.5);
  }
  const size_t before = Objects();
  std::unique_ptr<ZYLCloseOperator> op(new ZYLCloseOperator(&factory, skin, nullptr));
  EXPECT_EQ(RaisedId<ZYLTopOpInError>([&] { op->Run(); }), ZYLTopOpInError::InvalidInput);
  EXPECT_EQ(op->GetResult(), nullptr);
  EXPECT_EQ(Objects(), before);
}

// A closed skin with free edges and no p-curve: our prism of a half
// ellipse (semi-axes 5 and 3) by 10, its side faces tabulated from the
// ellipse's exact form, drawn again on its edges' curves alone; filled,
// the solid counts as Open CASCADE's prism of the same face, valid, its
// volume the end face's area (Green's theorem: Open CASCADE's own reading
// of rational B-spline solids is off) times the length.
TEST_F(CloseTest, ASkinWithFreeEdgesWithoutPCurvesIsFilled) {
  const FreeContour halfEllipse = {FreeLine(5, 0), FreeEllipse(0, 0, 5, 3, 0, ZYLPI)};
  std::unique_ptr<ZYLTopPrism> prism(ZYLTopCreatePrism(&factory, FreeProfile({halfEllipse}), ZYLMathVector(0, 0, 1), 0, 10));
  prism->Run();
  ZYLBody* skin = WithoutPCurves(prism->GetResult());
  std::unique_ptr<ZYLCloseOperator> op(new ZYLCloseOperator(&factory, skin, nullptr));
  op->Run();
  ExpectLikeTheirs(op->GetResult(), BRepPrimAPI_MakePrism(PeerFreeFace({halfEllipse}), gp_Vec(0, 0, 10)).Shape(),
                   75 * ZYLPI, 0, 10);
}

}  // namespace
