#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Shell.hxx>
#include <TopoDS_Solid.hxx>

#include "ExtrusionFixture.h"
#include "ZYLDynShellBodyOperator.h"
#include "ZYLCloseOperator.h"
#include "ZYLKRNJournal.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLTopOpErrors.h"
#include "ZYLTopPrism.h"

namespace {

class CloseTest : public ExtrusionTest {};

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

}  // namespace
