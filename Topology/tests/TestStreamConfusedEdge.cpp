// The confused edges of edges in the container stream: written and read
// back with their container use, class, orientation, limits and partner,
// whether the loop and the limit vertices are read before or after the
// edge; malformed confused-edge entries refused.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXCutting.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNStream.h"
#include "ZYLPCurve.h"
#include "ZYLSubdConfusedEdge.h"
#include "ZYLSubdConfusionLimit.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

namespace {

std::vector<uint8_t> StreamConfusedEdgeSave(ZYLKRNContainer& container) {
  ZYLKRNStream out;
  container.Save(out);
  return {out.GetData(), out.GetData() + out.GetSize()};
}

// The data part of the record of the object tagged tag (header: magic,
// version, next tag, count; records: type, tag, flags, length, data).
struct StreamConfusedEdgeRecord {
  size_t at = 0, length = 0;
};
StreamConfusedEdgeRecord StreamConfusedEdgeFind(const std::vector<uint8_t>& bytes, uint32_t tag) {
  auto u32 = [&](size_t at) {
    uint32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  };
  const uint32_t count = u32(12);
  size_t at = 16;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t length = u32(at + 12);
    if (u32(at + 4) == tag) return {at + 16, length};
    at += 16 + length;
  }
  return {};
}

void StreamConfusedEdgePut32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  std::memcpy(bytes.data() + at, &value, 4);
}

// The size of a confused edge's entry, kind byte included.
constexpr size_t StreamConfusedEdgeEntry = 1 + 4 + 4 + 4 + 1 + 2 * (4 + 4 + 1);

class StreamConfusedEdgeTest : public CubeTest {
 protected:
  StreamConfusedEdgeTest() : run(&factory) {}
  void SetUp() override {
    CubeTest::SetUp();
    other = std::make_unique<Cube>(factory);
    pline = factory.CreatePLine(other->faces[0]->GetSurface(nullptr), ZYLSurParam(0, 0), ZYLSurParam(1, 0));
    // The cube's edge 0 (read before the other cube) is confused with the
    // other cube's edge in use 1 of its first loop, against its class.
    edge = cube->edges[0];
    confused = static_cast<ZYLSubdConfusedEdge*>(
        edge->CreateConfusedEdge(other->loops[0]->RetrieveEdge(1), pline, ZYLSubdFalse));
    // Its start is limited by an intersection vertex of the other cube's
    // vertex 2 (read after the edge), its end by one of the cube's vertex 1
    // (read before), each the second of its vertex.
    startVertex = other->vertices[2];
    endVertex = cube->vertices[1];
    startIV = LimitOn(startVertex, cube->loops[0]->RetrieveEdge(0));
    endIV = LimitOn(endVertex, other->loops[0]->RetrieveEdge(0));
    startIV->LinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitPlusMinus, Limit(confused->GetStartVertex()));
    endIV->LinkConfusionLimitVertexFromType(ZYLSubdConfusionLimitMinusMinus, Limit(confused->GetEndVertex()));
    // Its partner lies on nothing of its own: it is not written.
    partner = edge->CreateIntersectionEdge(nullptr, pline, ZYLSubdTrue, ZYLSubdOrderUnset, ZYLSubdSignUnknown,
                                           ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown);
    ZYLCXEdge::LinkConfusedEdge(partner, confused);
  }
  // The records made for the test go before the cubes.
  void TearDown() override {
    FreeRecords(factory.GetContainer());
    CubeTest::TearDown();
  }
  // Isolates and deletes the intersection vertices and edges and the
  // confused edges of the cells of container (their ends go with them).
  static void FreeRecords(ZYLKRNContainer* container) {
    std::vector<ZYLKRNObject*> objects;
    container->ListObjects(objects);
    ZYLCXPutAside aside;
    for (ZYLKRNObject* object : objects)
      if (auto* cell = dynamic_cast<ZYLCXCell*>(object))
        for (int32_t i = 0; i < cell->GetNbOccurences(); ++i) {
          ZYLSubdOccurence* record = cell->GetOccurence(i);
          if (dynamic_cast<ZYLSubdIntersectionVertex*>(record) || dynamic_cast<ZYLSubdIntersectionEdge*>(record) ||
              dynamic_cast<ZYLSubdConfusedEdge*>(record))
            aside.Add(record);
        }
    aside.Dispose();
  }
  // Frees the records read into a container when the test leaves, before
  // the container goes (declared after it).
  struct ReadRecordsFreed {
    ZYLGeoFactoryKRN& read;
    ~ReadRecordsFreed() { FreeRecords(read.GetContainer()); }
  };
  // A second intersection vertex on vertex, lying in use (the first one,
  // elsewhere in use, keeps the number from being 0 by chance).
  ZYLSubdIntersectionVertex* LimitOn(ZYLCXVertex* vertex, ZYLSubdBoundingEdge* use) {
    ZYLEdgeCurve* curve = static_cast<ZYLCXEdge*>(use->GetClass())->GetCurve(nullptr);
    for (double t : {0.25, 0.5})
      vertex->CreateIntersectionVertex(use, factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(t)), ZYLSubdFalse,
                                       ZYLSubdSignPlus, ZYLSubdSignMinus, ZYLSubdSignCross, ZYLSubdSignTouch);
    return Records<ZYLSubdIntersectionVertex>(vertex).back();
  }
  static ZYLSubdConfusionLimitVertex* Limit(ZYLSubdBoundingVertex* end) {
    return dynamic_cast<ZYLSubdConfusionLimitVertex*>(end);
  }
  template <class T>
  static T* Tagged(ZYLGeoFactoryKRN& read, const ZYLKRNObject* original) {
    return dynamic_cast<T*>(read.GetContainer()->FindObjectFromTag(original->GetPersistentTag()));
  }
  template <class T>
  static std::vector<T*> Records(ZYLCXCell* cell) {
    std::vector<T*> found;
    for (int32_t i = 0; i < cell->GetNbOccurences(); ++i)
      if (auto* record = dynamic_cast<T*>(cell->GetOccurence(i))) found.push_back(record);
    return found;
  }
  ZYLSubdParametersScope run;
  std::unique_ptr<Cube> other;
  ZYLPCurve* pline = nullptr;
  ZYLCXEdge* edge = nullptr;
  ZYLSubdConfusedEdge* confused = nullptr;
  ZYLSubdIntersectionEdge* partner = nullptr;
  ZYLCXVertex* startVertex = nullptr;
  ZYLCXVertex* endVertex = nullptr;
  ZYLSubdIntersectionVertex* startIV = nullptr;
  ZYLSubdIntersectionVertex* endIV = nullptr;
};

TEST_F(StreamConfusedEdgeTest, ConfusedEdgeRoundTrip) {
  const std::vector<uint8_t> bytes = StreamConfusedEdgeSave(*factory.GetContainer());
  ZYLGeoFactoryKRN read;
  ZYLSubdParametersScope readRun(&read);
  ZYLKRNStream in(bytes.data(), bytes.size());
  const ReadRecordsFreed freed{read};
  ASSERT_EQ(RaisedId([&] { read.GetContainer()->Load(in); }), 0u);
  auto* readEdge = Tagged<ZYLCXEdge>(read, edge);
  ASSERT_NE(readEdge, nullptr);
  const auto ces = Records<ZYLSubdConfusedEdge>(readEdge);
  ASSERT_EQ(ces.size(), 1u);
  ZYLSubdConfusedEdge* ce = ces[0];
  // Class, curve and orientation against the class.
  EXPECT_EQ(ce->GetClass(), readEdge);
  EXPECT_EQ(ce->GetSupportCurve()->GetPersistentTag(), pline->GetPersistentTag());
  EXPECT_EQ(ce->GetOriVsClass(), -1);
  // The loop was read after the edge: the edge waited for its uses, and
  // lies on the use at the written position.
  auto* loop = Tagged<ZYLCXLoop>(read, other->loops[0]);
  ASSERT_NE(loop, nullptr);
  EXPECT_EQ(ce->GetContainer(), loop->RetrieveEdge(1));
  EXPECT_EQ(ce->IsLyingOn(), ZYLSubdTrue);
  EXPECT_EQ(ce->RetrieveCXLyingOn(), loop);
  // The partner: an intersection edge on the same p-curve, linked both
  // ways, running with the edge's curve.
  auto* ie = dynamic_cast<ZYLSubdIntersectionEdge*>(ce->GetConfusedEdge());
  ASSERT_NE(ie, nullptr);
  EXPECT_EQ(ie->GetConfusedEdge(), ce);
  EXPECT_EQ(ie->GetClass(), readEdge);
  EXPECT_EQ(ie->GetSupportCurve(), ce->GetSupportCurve());
  EXPECT_EQ(ie->GetOriVsClass(), 1);
  // The limits: the same intersection vertex number with the same type,
  // the start's vertex read after the edge, the end's before.
  const struct {
    ZYLSubdBoundingVertex* end;
    ZYLCXVertex* vertex;
    ZYLSubdConfusionLimitType type;
  } limits[] = {{ce->GetStartVertex(), startVertex, ZYLSubdConfusionLimitPlusMinus},
                {ce->GetEndVertex(), endVertex, ZYLSubdConfusionLimitMinusMinus}};
  for (const auto& limit : limits) {
    auto* readVertex = Tagged<ZYLCXVertex>(read, limit.vertex);
    ASSERT_NE(readVertex, nullptr);
    const auto ivs = Records<ZYLSubdIntersectionVertex>(readVertex);
    ASSERT_EQ(ivs.size(), 2u);
    ASSERT_NE(Limit(limit.end), nullptr);
    EXPECT_EQ(Limit(limit.end)->GetLimit(), ivs[1]);
    EXPECT_EQ(Limit(limit.end)->GetGeometricType(), limit.type);
    EXPECT_EQ(ivs[1]->GetConfusionLimitVertexFromType(limit.type), Limit(limit.end));
  }
  // Nothing is left parked, and written again the record is the same.
  EXPECT_EQ(StreamConfusedEdgeSave(*read.GetContainer()), bytes);
}

TEST_F(StreamConfusedEdgeTest, MalformedConfusedEdgeEntriesAreRefused) {
  const std::vector<uint8_t> good = StreamConfusedEdgeSave(*factory.GetContainer());
  const StreamConfusedEdgeRecord record = StreamConfusedEdgeFind(good, edge->GetPersistentTag());
  ASSERT_GT(record.length, StreamConfusedEdgeEntry + 4);
  // The record ends with the one entry and a link count of 0: kind,
  // domain, position, curve, orientation, then the two limit groups.
  const size_t entry = record.at + record.length - 4 - StreamConfusedEdgeEntry;
  ASSERT_EQ(good[entry], 1);
  const size_t domain = entry + 1, position = entry + 5, orientation = entry + 13, startTag = entry + 14,
               startType = entry + 22;
  const struct {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> change;
    uint32_t error;
  } rows[] = {
      {"position past the ring", [&](std::vector<uint8_t>& b) { StreamConfusedEdgePut32(b, position, 4); },
       ZYLSubdErrAbort},
      {"negative position", [&](std::vector<uint8_t>& b) { StreamConfusedEdgePut32(b, position, 0xFFFFFFF0u); },
       ZYLSubdErrAbort},
      {"orientation unset", [&](std::vector<uint8_t>& b) { b[orientation] = 26; }, ZYLSubdErrAbort},
      // 0 asks for the orientation of the curve in the edge's: the p-curve
      // is none of its curves.
      {"orientation 0", [&](std::vector<uint8_t>& b) { b[orientation] = 66; }, ZYLSubdErrInvalidBoolean},
      {"unknown orientation code", [&](std::vector<uint8_t>& b) { b[orientation] = 99; }, ZYLSubdErrInvalidBoolean},
      {"unknown limit type code", [&](std::vector<uint8_t>& b) { b[startType] = 99; }, ZYLSubdErrInvalidBoolean},
      {"limit tag of a face",
       [&](std::vector<uint8_t>& b) { StreamConfusedEdgePut32(b, startTag, other->faces[0]->GetPersistentTag()); },
       ZYLSubdErrAbort},
      {"entry cut short",
       [&](std::vector<uint8_t>& b) {
         // The link count and the end limit group taken off the record.
         b.erase(b.begin() + static_cast<long>(record.at + record.length - 13),
                 b.begin() + static_cast<long>(record.at + record.length));
         StreamConfusedEdgePut32(b, record.at - 4, static_cast<uint32_t>(record.length - 13));
       },
       ZYLSubdErrAbort},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<uint8_t> bytes = good;
    row.change(bytes);
    ZYLGeoFactoryKRN read;
    ZYLSubdParametersScope readRun(&read);
    ZYLKRNStream in(bytes.data(), bytes.size());
    EXPECT_EQ(RaisedId([&] { read.GetContainer()->Load(in); }), row.error);
  }
  // A domain tag naming a face leaves an empty place: the edge reads with
  // no confused edge and its limit groups are passed over.
  std::vector<uint8_t> bytes = good;
  StreamConfusedEdgePut32(bytes, domain, other->faces[0]->GetPersistentTag());
  ZYLGeoFactoryKRN read;
  ZYLSubdParametersScope readRun(&read);
  ZYLKRNStream in(bytes.data(), bytes.size());
  const ReadRecordsFreed freed{read};
  ASSERT_EQ(RaisedId([&] { read.GetContainer()->Load(in); }), 0u);
  EXPECT_TRUE(Records<ZYLSubdConfusedEdge>(Tagged<ZYLCXEdge>(read, edge)).empty());
}


TEST_F(StreamConfusedEdgeTest, EveryLinkOfTheRecordIsReadBack) {
  // Two pairs of partner intersection edges lying on the other cube's
  // faces: the record counts two links, and the reader takes the first
  // two triples, which must be those of both pairs.
  std::vector<ZYLSubdIntersectionEdge*> ies;
  for (int f = 0; f < 4; ++f)
    ies.push_back(edge->CreateIntersectionEdge(other->faces[f]->GetSubdFace(), pline, ZYLSubdTrue, ZYLSubdOrderUnset,
                                               ZYLSubdSignUnknown, ZYLSubdSignUnknown, ZYLSubdSignUnknown,
                                               ZYLSubdSignUnknown));
  ZYLCXEdge::LinkInterEdge(ies[0], ies[1]);
  ZYLCXEdge::LinkInterEdge(ies[2], ies[3]);
  const std::vector<uint8_t> bytes = StreamConfusedEdgeSave(*factory.GetContainer());
  ZYLGeoFactoryKRN read;
  ZYLSubdParametersScope readRun(&read);
  ZYLKRNStream in(bytes.data(), bytes.size());
  const ReadRecordsFreed freed{read};
  ASSERT_EQ(RaisedId([&] { read.GetContainer()->Load(in); }), 0u);
  auto* readEdge = Tagged<ZYLCXEdge>(read, edge);
  // By face: the edges read back on faces 0 to 3.
  std::vector<ZYLSubdIntersectionEdge*> byFace(4, nullptr);
  for (ZYLSubdIntersectionEdge* ie : Records<ZYLSubdIntersectionEdge>(readEdge))
    for (int f = 0; f < 4; ++f)
      if (ie->GetContainer() && ie->GetContainer() == Tagged<ZYLCXFace>(read, other->faces[f])->GetSubdFace())
        byFace[static_cast<size_t>(f)] = ie;
  for (int f = 0; f < 4; ++f) {
    SCOPED_TRACE(f);
    ASSERT_NE(byFace[static_cast<size_t>(f)], nullptr);
    EXPECT_EQ(byFace[static_cast<size_t>(f)]->GetInter(), byFace[static_cast<size_t>(f ^ 1)]);
  }
}

}  // namespace

// The streamed domain and the domain lain on are kept, not used: their
// removal goes as without the edge. A domain freed with its container while
// the edge still lies on it is forgotten, with the container (one of its
// uses): reading or destroying the edge touches no freed memory (the
// sanitized build checks it).
TEST_F(StreamConfusedEdgeTest, DomainKeptWhileStreamedAndLainOn) {
  ZYLCXLoop* own = cube->loops[0];
  const uint32_t uses = own->GetUseCount();
  const uint32_t keeps = own->GetKeepCount();
  auto lone = std::make_unique<ZYLSubdConfusedEdge>();
  {
    ZYLGeoFactoryKRN elsewhere;
    auto far = std::make_unique<Cube>(elsewhere);
    ZYLCXLoop* loop = far->loops[0];
    const uint32_t farKeeps = loop->GetKeepCount();
    lone->SetStreamedContainerInformation(own, 1);
    EXPECT_EQ(own->GetUseCount(), uses);
    EXPECT_EQ(own->GetKeepCount(), keeps + 1);
    lone->SetStreamedContainerInformation(loop, 1);
    EXPECT_EQ(own->GetKeepCount(), keeps);
    ASSERT_EQ(RaisedId([&] { lone->FinishUnstream(); }), 0u);
    EXPECT_EQ(lone->GetContainer(), loop->RetrieveEdge(1));
    ASSERT_EQ(RaisedId([&] { lone->SetLyingOn(ZYLSubdTrue); }), 0u);
    EXPECT_EQ(lone->RetrieveCXLyingOn(), loop);
    EXPECT_EQ(loop->GetKeepCount(), farKeeps + 1);
  }
  EXPECT_EQ(lone->RetrieveCXLyingOn(), nullptr);
  EXPECT_EQ(lone->GetContainer(), nullptr);
  EXPECT_EQ(RaisedId([&] { lone->FinishUnstream(); }), ZYLSubdErrAbort);
  lone.reset();
  EXPECT_EQ(own->GetKeepCount(), keeps);
}
