// Features built on a dress-up's result follow the cells the dress-up
// left as they were: an edge of a box untouched by a chamfer or a draft is
// filleted after it, named on the box or on the dress-up's result; the
// outer bottom of a box shelled with no outer wall is thickened as the
// outer face, not as the cavity's floor.
#include <BRepFilletAPI_MakeFillet.hxx>

#include <algorithm>
#include <string>

#include "DressUpPartTest.h"

namespace dress_up_follow {

using dress_up_part::At;
using dress_up_part::kTolerance;
using dress_up_part::Both;
using dress_up_part::Where;

class DressUpFollowTest : public dress_up_part::DressUpPartTest {
 protected:
  DressUpFollowTest() : DressUpPartTest("dress-up follow session") {}
  static double VolumeOf(ZYLBody* iBody) {
    if (!iBody) {
      ADD_FAILURE() << "no result";
      return 0;
    }
    const PeerConversion ours = PeerShapeOfBody(iBody);
    EXPECT_TRUE(ours.failure.empty()) << ours.failure;
    EXPECT_TRUE(PeerValid(ours.shape));
    return PeerVolume(ours.shape);
  }
};

// The bottom front edge of a 20 x 10 x 10 box, left where it was by a
// chamfer of the top front edge and by a draft of the front face, or of
// the four sides, about the bottom (which rebuilds it between its rebuilt
// faces; the fillet's ends then land on drafted faces), filleted by 2
// afterwards: named on the box, and on the dress-up's result. The peer
// fillets the same edge of the dress-up's solid.
TEST_F(DressUpFollowTest, AnEdgeTheDressUpLeftIsFilletedAfterIt) {
  const Where bottom = At(2, 0), top = At(2, 10), front = At(1, 0);
  const struct {
    const char* kind;
    std::function<ZYLISpecObject_var()> make;
  } dressUps[] = {
      {"chamfer of the top front edge",
       [&] {
         ZYLPrtFeatureList edges;
         edges.Append(Cell(1, Both(top, front)));
         return Factory()->CreateChamfer(edges, 0, 0, 2, 3, 0, ZYLISpecObject_var());
       }},
      {"draft of the front face on the bottom",
       [&] {
         ZYLPrtFeatureList sides;
         sides.Append(Cell(2, front));
         const double pull[3] = {0, 0, 1};
         return Factory()->CreateDraft(sides, 0, Cell(2, bottom), 0, ZYLISpecObject_var(), pull,
                                       ZYLISpecObject_var(), 0, 5, 0);
       }},
      {"draft of the four sides on the bottom",
       [&] {
         ZYLPrtFeatureList sides;
         for (const Where& side : {front, At(1, 10), At(0, 0), At(0, 20)}) sides.Append(Cell(2, side));
         const double pull[3] = {0, 0, 1};
         return Factory()->CreateDraft(sides, 0, Cell(2, bottom), 0, ZYLISpecObject_var(), pull,
                                       ZYLISpecObject_var(), 0, 5, 0);
       }},
  };
  constexpr double radius = 2.0;
  for (const auto& dressUp : dressUps) {
    for (const bool onResult : {false, true}) {
      SCOPED_TRACE(std::string(dressUp.kind) + (onResult ? ", edge named on its result" : ", edge named on the box"));
      [&] {
        TearDown();
        SetUp();
        Base(PeerBox(0, 0, 0, 20, 10, 10));
        ZYLISpecObject_var first = dressUp.make();
        ASSERT_TRUE(first);
        ASSERT_EQ(Built(first), "");
        ZYLBody* dressed = Result(first);
        ASSERT_NE(dressed, nullptr);
        ZYLPrtFeatureList edges;
        try {
          edges.Append(Cell(1, Both(bottom, front), onResult ? dressed : nullptr));
        } catch (ZYLErrorException& e) {
          FAIL() << "the edge cannot be named: " << e.Peek()->GetNLSMessage().ConvertToChar();
        }
        ZYLISpecObject_var fillet = Factory()->CreateFillet(edges, 0, radius, ZYLISpecObject_var());
        ASSERT_TRUE(fillet);
        ASSERT_EQ(Built(fillet), "");
        const PeerConversion peerInput = PeerShapeOfBody(dressed);
        ASSERT_TRUE(peerInput.failure.empty()) << peerInput.failure;
        BRepFilletAPI_MakeFillet peer(peerInput.shape);
        peer.Add(radius, PeerEdgeOfShape(peerInput.shape, ZYLMathPoint(0, 0, 0), ZYLMathPoint(20, 0, 0)));
        peer.Build();
        ASSERT_TRUE(peer.IsDone());
        const double expected = PeerVolume(peer.Shape());
        EXPECT_NEAR(VolumeOf(Result(fillet)), expected, 1e-6 * expected);
        EXPECT_LT(expected, VolumeOf(dressed) - 10);
      }();
    }
  }
}

// A 20 x 10 x 10 box shelled through its top by 1 inside, no outer wall
// (704), then its outer bottom thickened by 1: the whole 20 x 10 bottom
// moves out (200 more), not the 18 x 8 floor of the cavity (144 more).
TEST_F(DressUpFollowTest, TheOuterFaceOfAShellWithoutOuterWallStaysTheOuterFace) {
  Base(PeerBox(0, 0, 0, 20, 10, 10));
  ZYLPrtFeatureList opened;
  opened.Append(Cell(2, At(2, 10)));
  ZYLISpecObject_var shell = Factory()->CreateShell(opened, 1, 0);
  ASSERT_TRUE(shell);
  ASSERT_EQ(Built(shell), "");
  constexpr double shelled = 2000 - 18 * 8 * 9;
  EXPECT_NEAR(VolumeOf(Result(shell)), shelled, 1e-6 * shelled);
  ZYLPrtFeatureList faces;
  faces.Append(Cell(2, At(2, 0)));
  ZYLISpecObject_var thickness = Factory()->CreateThickness(faces, 1);
  ASSERT_TRUE(thickness);
  ASSERT_EQ(Built(thickness), "");
  ZYLBody* thick = Result(thickness);
  EXPECT_NEAR(VolumeOf(thick), shelled + 200, 1e-6 * shelled);
  // The outer bottom moved down to z = -1.
  double lowest = 0;
  ZYLListPtrZYLCell vertices;
  if (thick) thick->GetAllCells(vertices, 0);
  for (ZYLCell* vertex : vertices)
    lowest = std::min(lowest, static_cast<ZYLVertex*>(vertex)->GetPoint()->GetMathPoint().GetZ());
  EXPECT_NEAR(lowest, -1, kTolerance);
}

}  // namespace dress_up_follow
