// The trim and the sewing leave their operands as they came: a trim that
// drops a piece and a sewing that keeps one side of a skin each make a new
// body, the operands keep their volume and faces, and the factory saved
// with operands and result reads back with every body whole. The operands
// are bodies as a modeller holds them between two operations, either
// still open or already frozen by an earlier operation.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "TestPeerSolids.h"
#include "TestPlanarFaceFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLError.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNJournal.h"
#include "ZYLKRNStream.h"
#include "ZYLTopologicalOperator.h"
#include "ZYLPoint.h"
#include "ZYLTopIterators.h"

namespace {

// A body's volume (through the peer conversion) and distinct faces.
struct KeptMeasure {
  double volume = std::nan("");
  int32_t faces = -1;
};

KeptMeasure KeptMeasureOf(ZYLBody* body) {
  KeptMeasure measure;
  if (!body) return measure;
  ZYLListPtrZYLCell faces;
  body->GetAllCells(faces, 2);
  measure.faces = faces.Size();
  const PeerConversion conversion = PeerShapeOfBody(body);
  if (conversion.failure.empty()) measure.volume = PeerVolume(conversion.shape);
  return measure;
}

void KeptExpect(const KeptMeasure& measure, double volume, int32_t faces) {
  EXPECT_NEAR(measure.volume, volume, 1e-6 * volume);
  EXPECT_EQ(measure.faces, faces);
}

// The face of the body all of whose edges' ends have z = height.
ZYLCell* KeptFaceAtZ(ZYLBody* body, double height) {
  ZYLListPtrZYLCell faces;
  body->GetAllCells(faces, 2);
  for (int i = 1; i <= faces.Size(); ++i) {
    ZYLListPtrZYLCell edges;
    faces[i]->GetBoundingCells(edges, 1);
    bool all = edges.Size() > 0;
    for (int e = 1; e <= edges.Size(); ++e) {
      ZYLVertex* ends[2] = {nullptr, nullptr};
      static_cast<ZYLEdge*>(edges[e])->GetVertices(&ends[0], &ends[1]);
      for (ZYLVertex* end : ends)
        all = all && end && std::abs(end->GetPoint()->GetMathPoint().GetZ() - height) < 1e-9;
    }
    if (all) return faces[i];
  }
  return nullptr;
}

// The bodies of the factory saved and read back, each measured; a body
// missing after reading measures as none.
std::vector<KeptMeasure> KeptReadBack(ZYLGeoFactoryKRN& factory, const std::vector<ZYLBody*>& bodies) {
  std::vector<uint32_t> tags;
  for (ZYLBody* body : bodies) tags.push_back(ZYLKRNObject::FromInterface(body)->GetPersistentTag());
  ZYLKRNStream stream;
  EXPECT_EQ(ZYLSaveKRNContainer(&factory, stream), S_OK);
  ZYLKRNStream written(stream.GetData(), stream.GetSize());
  ZYLGeoFactoryKRN* read = nullptr;
  try {
    EXPECT_EQ(ZYLLoadKRNContainer(written, read), S_OK);
  } catch (ZYLErrorException& e) {
    ADD_FAILURE() << "reading raised 0x" << std::hex << (e.Peek() ? e.Peek()->GetId() : 0u);
  }
  std::vector<KeptMeasure> measures(bodies.size());
  if (!read) return measures;
  for (size_t i = 0; i < tags.size(); ++i)
    if (auto* body = dynamic_cast<ZYLCXBody*>(read->GetContainer()->FindObjectFromTag(tags[i])))
      measures[i] = KeptMeasureOf(body->GetBodyInterface());
  KRNCloseRootContainer(read);
  return measures;
}

// The objects made since the tag from that nothing holds: a cell or a
// domain nothing bounds or owns, any other object nothing uses (bodies
// aside).
int32_t KeptUnheldSince(ZYLGeoFactoryKRN& factory, uint32_t from) {
  ZYLKRNContainer* container = factory.GetContainer();
  int32_t unheld = 0;
  for (uint32_t tag = from; tag < container->GetNextTag(); ++tag) {
    ZYLKRNObject* object = container->FindObjectFromTag(tag);
    if (!object || object->IsDeleted() || dynamic_cast<ZYLCXBody*>(object)) continue;
    auto* topology = dynamic_cast<ZYLCXTopology*>(object);
    if (topology ? topology->GetNumberOfUpwardLinks(1) == 0 : object->GetUseCount() == 0) ++unheld;
  }
  return unheld;
}

// The operands as they come: open, or frozen as an earlier operation's
// result is.
enum class KeptOperands { Open, Frozen };

void KeptPrepare(KeptOperands state, const std::vector<ZYLBody*>& bodies) {
  if (state == KeptOperands::Frozen)
    for (ZYLBody* body : bodies) body->Completed(1, "an earlier operation");
}

// The box [0, 10]^3 and the slab [4, 6] x [-5, 15]^2 through it; the box's
// top face picked to be removed: both outer pieces of the box go and the
// slab is left (the box's middle inside it is common). The result's faces
// at x = 4 and x = 6 are a ring the cut made, holding the slab's own outer
// loop, merged with the square the box's piece left: the merge may not
// remove that loop, which the slab's face still uses, nor the square's
// edges, which the loops of the dropped pieces' side faces still name
// (removed, they were written as references to no object and the file
// no longer read).
TEST(OperandsKeptWhole, ATrimThatDropsPiecesLeavesItsOperandsAndTheFileReads) {
  for (const KeptOperands state : {KeptOperands::Open, KeptOperands::Frozen})
    for (const bool withJournal : {false, true}) {
      SCOPED_TRACE(testing::Message() << (state == KeptOperands::Open ? "open" : "frozen")
                                      << (withJournal ? ", journal" : ", no journal"));
      ZYLGeoFactoryKRN factory;
      ZYLBody* box = BuildPeerBody(factory, PeerBox(0, 0, 0, 10, 10, 10));
      ZYLBody* slab = BuildPeerBody(factory, PeerBox(4, -5, -5, 2, 20, 20));
      KeptPrepare(state, {box, slab});
      ZYLKRNJournalList journal;
      ZYLTopologicalOperator op(&factory, withJournal ? &journal : nullptr, nullptr);
      ZYLCell* top = KeptFaceAtZ(box, 10);
      ASSERT_NE(top, nullptr);
      ZYLBody* trimmed = nullptr;
      const uint32_t from = factory.GetContainer()->GetNextTag();
      ASSERT_EQ(RaisedId([&] {
                  trimmed = op.Trim(box, slab, &top, 1, nullptr, 0, nullptr, nullptr, 0, nullptr, nullptr, 0);
                }),
                0u);
      ASSERT_NE(trimmed, nullptr);
      EXPECT_EQ(KeptUnheldSince(factory, from), 0);
      EXPECT_NE(trimmed, box);
      EXPECT_NE(trimmed, slab);
      KeptExpect(KeptMeasureOf(trimmed), 800, 6);
      KeptExpect(KeptMeasureOf(box), 1000, 6);
      KeptExpect(KeptMeasureOf(slab), 800, 6);
      const std::vector<KeptMeasure> read = KeptReadBack(factory, {trimmed, box, slab});
      KeptExpect(read[0], 800, 6);
      KeptExpect(read[1], 1000, 6);
      KeptExpect(read[2], 800, 6);
    }
}

// A square skin across the cube [0, 10]^3 at z = 5 sewn into it, each
// side: the result is one half, the cube keeps its six faces and its
// volume, a second sewing of the same operands gives the same half, and
// the file reads back.
TEST(OperandsKeptWhole, ASewingLeavesTheSolidItSewsAndTheFileReads) {
  for (const KeptOperands state : {KeptOperands::Open, KeptOperands::Frozen})
    for (const int side : {1, -1}) {
      SCOPED_TRACE(testing::Message() << (state == KeptOperands::Open ? "open" : "frozen") << ", side " << side);
      ZYLGeoFactoryKRN factory;
      ZYLBody* cube = BuildPeerBody(factory, PeerBox(0, 0, 0, 10, 10, 10));
      PlanarFaces skins(factory);
      ZYLFace* square = skins.Face(
          skins.Plane(ZYLMathPoint(-5, -5, 5), ZYLMathVector(1, 0, 0), ZYLMathVector(0, 1, 0)),
          {{1, {{0, 0}, {20, 0}, {20, 20}, {0, 20}}}});
      ZYLShell* shell = skins.bodyItf->CreateShell(1);
      dynamic_cast<ZYLCXShell*>(shell->GetImpl())->AddCellImpl(dynamic_cast<ZYLCXCell*>(square->GetImpl()), 1);
      skins.bodyItf->AddDomain(shell);
      KeptPrepare(state, {cube, skins.bodyItf});
      ZYLKRNJournalList journal;
      ZYLTopologicalOperator op(&factory, &journal, nullptr);
      std::vector<ZYLBody*> halves;
      for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        ZYLBody* sewn = nullptr;
        ASSERT_EQ(RaisedId([&] { sewn = op.SewSkin(cube, skins.bodyItf, side); }), 0u);
        ASSERT_NE(sewn, nullptr);
        EXPECT_NE(sewn, cube);
        KeptExpect(KeptMeasureOf(sewn), 500, 6);
        EXPECT_NE(KeptFaceAtZ(sewn, side == 1 ? 10 : 0), nullptr);
        KeptExpect(KeptMeasureOf(cube), 1000, 6);
        halves.push_back(sewn);
      }
      const std::vector<KeptMeasure> read = KeptReadBack(factory, {halves[0], halves[1], cube});
      KeptExpect(read[0], 500, 6);
      KeptExpect(read[1], 500, 6);
      KeptExpect(read[2], 1000, 6);
    }
}

}  // namespace
