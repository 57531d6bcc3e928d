// The lying-on data of vertices and edges in the container stream: a face
// with an imprinted edge and a vertex lying on an edge of another body
// read back, and hostile lying-on data refused.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCXCutting.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNError.h"
#include "ZYLKRNStream.h"
#include "ZYLKRNVersion.h"
#include "ZYLPCurve.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdIntersectionEdge.h"
#include "ZYLSubdIntersectionVertex.h"
#include "ZYLSubdParameters.h"
#include "ZYLTopologyErrors.h"

namespace {

std::vector<uint8_t> StreamLyingOnSave(ZYLKRNContainer& container) {
  ZYLKRNStream out;
  container.Save(out);
  return {out.GetData(), out.GetData() + out.GetSize()};
}

uint32_t StreamLyingOnLoad(const std::vector<uint8_t>& bytes, ZYLGeoFactoryKRN& into) {
  ZYLKRNStream in(bytes.data(), bytes.size());
  return RaisedId([&] { into.GetContainer()->Load(in); });
}

// The data part of the record of the object tagged tag, found in the
// container stream (header: magic, version, next tag, count; records:
// type, tag, flags, length, data).
struct StreamLyingOnRecord {
  size_t at = 0, length = 0;
};
StreamLyingOnRecord StreamLyingOnFind(const std::vector<uint8_t>& bytes, uint32_t tag) {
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

void StreamLyingOnPut32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  std::memcpy(bytes.data() + at, &value, 4);
}

class StreamLyingOnTest : public CubeTest {
 protected:
  StreamLyingOnTest() : run(&factory) {}
  void SetUp() override {
    CubeTest::SetUp();
    other = std::make_unique<Cube>(factory);
    // The cube's vertex 1 lies on the other cube's edge in its first
    // loop's use 0; a new edge of the cube is drawn on the other cube's
    // first face.
    lying = cube->vertices[1];
    ZYLSubdBoundingEdge* use = other->loops[0]->RetrieveEdge(0);
    support = static_cast<ZYLCXEdge*>(use->GetClass());
    ZYLEdgeCurve* onSupport = support->GetCurve(nullptr);
    lying->CreateIntersectionVertex(use, factory.CreatePointOnEdgeCurve(onSupport, ZYLCrvParam(0.5)), ZYLSubdFalse,
                                    ZYLSubdSignPlus, ZYLSubdSignMinus, ZYLSubdSignCross, ZYLSubdSignTouch);
    ZYLSurface* plane = other->faces[0]->GetSurface(nullptr);
    pline = factory.CreatePLine(plane, ZYLSurParam(0, 0), ZYLSurParam(1, 0));
    ZYLSimCurve* curve = factory.CreateSimCurve(pline);
    drawn = CubeOf<ZYLCXEdge>(cube->bodyItf->CreateEdge());
    drawn->SetStartVertex(cube->vertices[0]);
    drawn->SetEndVertex(cube->vertices[1]);
    drawn->SetCurve(curve, 1);
    drawn->SetVerticesPointsOnEdgeCurve(factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(0)),
                                        factory.CreatePointOnEdgeCurve(curve, ZYLCrvParam(1)));
    drawn->SetLyingOn(other->faces[0]->GetCellInterface(), pline);
  }
  // The lying vertex and the imprint made for the test go before the
  // cubes.
  void TearDown() override {
    for (ZYLCXCell* cell : {static_cast<ZYLCXCell*>(lying), static_cast<ZYLCXCell*>(drawn)}) cell->DestroyCutting(nullptr);
    CubeTest::TearDown();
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
  ZYLCXVertex* lying = nullptr;
  ZYLCXEdge* support = nullptr;
  ZYLCXEdge* drawn = nullptr;
  ZYLPCurve* pline = nullptr;
};

TEST_F(StreamLyingOnTest, ImprintAndLyingVertexRoundTrip) {
  const std::vector<uint8_t> bytes = StreamLyingOnSave(*factory.GetContainer());
  ZYLGeoFactoryKRN read;
  ZYLSubdParametersScope readRun(&read);
  ASSERT_EQ(StreamLyingOnLoad(bytes, read), 0u);
  // The vertex was read before the other cube's loop: its record waited
  // for the loop's uses.
  auto* vertex = Tagged<ZYLCXVertex>(read, lying);
  ASSERT_NE(vertex, nullptr);
  const auto ivs = Records<ZYLSubdIntersectionVertex>(vertex);
  ASSERT_EQ(ivs.size(), 1u);
  ZYLSubdIntersectionVertex* iv = ivs[0];
  ASSERT_NE(iv->GetContainer(), nullptr);
  EXPECT_EQ(iv->GetContainerDimension(), 1);
  EXPECT_EQ(iv->IsLyingOn(), ZYLSubdTrue);
  EXPECT_EQ(iv->GetContainer()->GetClass(), Tagged<ZYLCXEdge>(read, support));
  EXPECT_EQ(iv->GetBeforeVsAfter(), ZYLSubdSignMinus);
  EXPECT_EQ(iv->GetAfterVsAfter(), ZYLSubdSignTouch);
  EXPECT_EQ(vertex->IsLyingOn(Tagged<ZYLCXEdge>(read, support)->GetCellInterface()), 1);
  // The imprint lies on the face read back, on the same p-curve.
  auto* edge = Tagged<ZYLCXEdge>(read, drawn);
  ASSERT_NE(edge, nullptr);
  const auto ies = Records<ZYLSubdIntersectionEdge>(edge);
  ASSERT_EQ(ies.size(), 1u);
  auto* face = Tagged<ZYLCXFace>(read, other->faces[0]);
  EXPECT_EQ(ies[0]->GetContainer(), face->GetSubdFace());
  EXPECT_EQ(ies[0]->IsLyingOn(), ZYLSubdTrue);
  EXPECT_EQ(ies[0]->GetSupportCurve()->GetPersistentTag(), pline->GetPersistentTag());
  EXPECT_EQ(edge->IsLyingOn(face->GetCellInterface()), 1);
  // Written again, the same bytes.
  EXPECT_EQ(StreamLyingOnSave(*read.GetContainer()), bytes);
  for (ZYLCXCell* cell : {static_cast<ZYLCXCell*>(vertex), static_cast<ZYLCXCell*>(edge)}) cell->DestroyCutting(nullptr);
}

// The loop a read-back vertex lies on, removed in either mode, reads as
// removed; destroying the vertex's cutting drops the record without reading
// the loop's uses, which went with the removal (the sanitized build checks
// it), and the loop's last keep ends with the record.
TEST_F(StreamLyingOnTest, LoopRemovedUnderAReadBackVertex) {
  const std::vector<uint8_t> bytes = StreamLyingOnSave(*factory.GetContainer());
  for (const int mode : {int{ZYLKRNContainer::ZYLRemoveDependancies}, int{ZYLKRNContainer::ZYLKeepDependancies}}) {
    SCOPED_TRACE(mode);
    ZYLGeoFactoryKRN read;
    ZYLSubdParametersScope readRun(&read);
    ASSERT_EQ(StreamLyingOnLoad(bytes, read), 0u);
    auto* vertex = Tagged<ZYLCXVertex>(read, lying);
    auto* loop = Tagged<ZYLCXLoop>(read, other->loops[0]);
    ASSERT_NE(vertex, nullptr);
    ASSERT_NE(loop, nullptr);
    const auto ivs = Records<ZYLSubdIntersectionVertex>(vertex);
    ASSERT_EQ(ivs.size(), 1u);
    ASSERT_EQ(ivs[0]->IsLyingOn(), ZYLSubdTrue);
    ASSERT_EQ(ivs[0]->RetrieveCXLyingOn(), loop);
    ASSERT_GE(loop->GetKeepCount(), 1u);
    read.GetContainer()->Remove(loop, mode);
    ASSERT_EQ(ZYLCXSupportRemoved(ivs[0]), 1);
    EXPECT_EQ(RaisedId([&] { vertex->DestroyCutting(nullptr); }), 0u);
    EXPECT_TRUE(Records<ZYLSubdIntersectionVertex>(vertex).empty());
    auto* edge = Tagged<ZYLCXEdge>(read, drawn);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(RaisedId([&] { edge->DestroyCutting(nullptr); }), 0u);
  }
}

TEST_F(StreamLyingOnTest, HostileLyingOnDataIsRefused) {
  const std::vector<uint8_t> good = StreamLyingOnSave(*factory.GetContainer());
  const StreamLyingOnRecord vertexRecord = StreamLyingOnFind(good, lying->GetPersistentTag());
  const StreamLyingOnRecord edgeRecord = StreamLyingOnFind(good, drawn->GetPersistentTag());
  ASSERT_GT(vertexRecord.length, 0u);
  ASSERT_GT(edgeRecord.length, 0u);
  // From the end of the vertex record: pairs, position, domain tag, the six
  // bytes, the point tag, the count. The edge record ends with the link
  // count after one entry (kind, face tag, curve tag, six bytes).
  const size_t vertexEnd = vertexRecord.at + vertexRecord.length;
  const size_t edgeEnd = edgeRecord.at + edgeRecord.length;
  const struct {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> change;
    uint32_t error;
  } rows[] = {
      {"position past the ring", [&](std::vector<uint8_t>& b) { StreamLyingOnPut32(b, vertexEnd - 8, 4); },
       ZYLSubdErrAbort},
      {"negative position", [&](std::vector<uint8_t>& b) { StreamLyingOnPut32(b, vertexEnd - 8, 0xFFFFFFF0u); },
       ZYLSubdErrAbort},
      {"pairs beyond the record", [&](std::vector<uint8_t>& b) { StreamLyingOnPut32(b, vertexEnd - 4, 1000); },
       ZYLSubdErrAbort},
      {"entries beyond the record", [&](std::vector<uint8_t>& b) { StreamLyingOnPut32(b, vertexEnd - 26, 5000); },
       ZYLSubdErrAbort},
      {"dimension 3", [&](std::vector<uint8_t>& b) { b[vertexEnd - 13] = 3; }, ZYLSubdErrAbort},
      {"unknown sign code", [&](std::vector<uint8_t>& b) { b[vertexEnd - 14] = 99; }, ZYLSubdErrInvalidBoolean},
      {"domain tag of a face", [&](std::vector<uint8_t>& b) {
         StreamLyingOnPut32(b, vertexEnd - 12, other->faces[0]->GetPersistentTag());
       },
       ZYLSubdErrAbort},
      {"edge entry of an unknown kind", [&](std::vector<uint8_t>& b) { b[edgeEnd - 4 - 15] = 7; }, ZYLSubdErrAbort},
      {"confused-edge entry cut short", [&](std::vector<uint8_t>& b) { b[edgeEnd - 4 - 15] = 1; }, ZYLSubdErrAbort},
      {"link index past the list",
       [&](std::vector<uint8_t>& b) {
         // One link, written as the last triple: own number 5.
         StreamLyingOnPut32(b, edgeEnd - 4, 1);
         b.insert(b.begin() + static_cast<long>(edgeEnd), 12, 0xFF);
         StreamLyingOnPut32(b, edgeEnd, 5);
         StreamLyingOnPut32(b, edgeRecord.at - 4, static_cast<uint32_t>(edgeRecord.length + 12));
       },
       ZYLSubdErrAbort},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<uint8_t> bytes = good;
    row.change(bytes);
    ZYLGeoFactoryKRN read;
    ZYLSubdParametersScope readRun(&read);
    EXPECT_EQ(StreamLyingOnLoad(bytes, read), row.error);
  }
}

}  // namespace

namespace {

TEST_F(StreamLyingOnTest, CorruptedLyingOnOfAnOlderVersionIsDroppedAndReported) {
  factory.GetContainer()->SetVersion(ZYLKRNVersionDefinition::GetDefinition(0));
  std::vector<uint8_t> bytes = StreamLyingOnSave(*factory.GetContainer());
  factory.GetContainer()->SetVersion(nullptr);
  const StreamLyingOnRecord record = StreamLyingOnFind(bytes, lying->GetPersistentTag());
  ASSERT_GT(record.length, 0u);
  const size_t end = record.at + record.length;
  {
    // Sound data of the older version is read as the current one.
    ZYLGeoFactoryKRN read;
    ZYLSubdParametersScope readRun(&read);
    ZYLKRNStream in(bytes.data(), bytes.size());
    EXPECT_EQ(RaisedId([&] { read.GetContainer()->Load(in); }), 0u);
    EXPECT_FALSE(in.IsCorrupted());
    auto* vertex = Tagged<ZYLCXVertex>(read, lying);
    ASSERT_NE(vertex, nullptr);
    EXPECT_EQ(Records<ZYLSubdIntersectionVertex>(vertex).size(), 1u);
    // The record read goes before the container.
    ZYLCXPutAside aside;
    for (ZYLSubdIntersectionVertex* iv : Records<ZYLSubdIntersectionVertex>(vertex)) aside.Add(iv);
    aside.Dispose();
    EXPECT_TRUE(Records<ZYLSubdIntersectionVertex>(vertex).empty());
  }
  bytes[end - 13] = 3;  // dimension 3
  ZYLGeoFactoryKRN read;
  ZYLSubdParametersScope readRun(&read);
  ZYLKRNStream in(bytes.data(), bytes.size());
  ErrorOutput err;
  // The data is dropped with the five lines, and the load fails as for any
  // corrupted record instead of building a model that lost it quietly.
  EXPECT_EQ(RaisedId([&] { read.GetContainer()->Load(in); }), static_cast<uint32_t>(ZYLKRNError::BadStream));
  EXPECT_TRUE(in.IsCorrupted());
  EXPECT_NE(err.text.str().find("Corrupted LyingOn on oldVersion"), std::string::npos);
  EXPECT_NE(err.text.str().find("<**       Vertex : " + std::to_string(lying->GetPersistentTag())), std::string::npos);
}

}  // namespace
