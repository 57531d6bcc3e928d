/*
 * Checks that a cube model written to a container stream reads back as the same model, and that
 * damaged streams are refused. Save turns a container into bytes and Load reads bytes into a fresh
 * factory, returning the raised error id or 0. Between the two, Records can split the bytes into
 * records, let a test alter one and join them again. ExpectSameCube then walks the read model from
 * body to edges beside the fixture's cube. Other tests cover older layouts, cached boxes, shell
 * orientation and seed files.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <functional>
#include <map>
#include <vector>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNStream.h"
#include "ZYLKRNVersion.h"
#include "ZYLCloneManager.h"
#include "ZYLCXVertexDomains.h"
#include "ZYLTopologyErrors.h"

namespace {

// Returns a copy, since the stream that holds the data ends with this function.
std::vector<uint8_t> Save(ZYLKRNContainer& container) {
  ZYLKRNStream out;
  container.Save(out);
  return {out.GetData(), out.GetData() + out.GetSize()};
}

// The caller supplies the factory, so it can still be inspected after a failed load.
uint32_t Load(const std::vector<uint8_t>& bytes, ZYLGeoFactoryKRN& into) {
  ZYLKRNStream in(bytes.data(), bytes.size());
  return RaisedId([&] { into.GetContainer()->Load(in); });
}

// The container stream as records, to change one and write them again.
struct Records {
  struct Record {
    int32_t type;
    uint32_t tag, flags;
    std::vector<uint8_t> data;
  };
  // Expects a whole stream as Save writes it. Four 32-bit words come first, then for each record
  // four words and its data. The first record thus starts at byte 16 and its data at 32; with a
  // length of 40 the next record starts at 72.
  explicit Records(const std::vector<uint8_t>& bytes) {
    size_t at = 0;
    // Reads through memcpy because data of arbitrary length can leave the next word unaligned;
    // each call moves the position on by 4.
    auto u32 = [&] {
      uint32_t v;
      std::memcpy(&v, bytes.data() + at, 4);
      at += 4;
      return v;
    };
    magic = u32();
    version = u32();
    nextTag = u32();
    const uint32_t count = u32();
    for (uint32_t i = 0; i < count; ++i) {
      Record r;
      r.type = static_cast<int32_t>(u32());
      r.tag = u32();
      r.flags = u32();
      const uint32_t length = u32();
      r.data.assign(bytes.begin() + at, bytes.begin() + at + length);
      at += length;
      list.push_back(r);
    }
  }
  // The record count and the lengths are taken from the vectors, not from the words read, so a
  // test may resize a record's data and the framing still agrees.
  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> out;
    auto u32 = [&](uint32_t v) {
      const auto* p = reinterpret_cast<const uint8_t*>(&v);
      out.insert(out.end(), p, p + 4);
    };
    // The comma operator evaluates from left to right, which fixes the order of the words.
    u32(magic), u32(version), u32(nextTag), u32(static_cast<uint32_t>(list.size()));
    for (const Record& r : list) {
      u32(static_cast<uint32_t>(r.type)), u32(r.tag), u32(r.flags), u32(static_cast<uint32_t>(r.data.size()));
      out.insert(out.end(), r.data.begin(), r.data.end());
    }
    return out;
  }
  // Returns a reference into the list, so changes made through it reach Bytes. A missing type
  // throws, as there is nothing to alter.
  Record& First(int32_t type) {
    for (Record& r : list)
      if (r.type == type) return r;
    throw std::runtime_error("no record");
  }
  uint32_t magic = 0, version = 0, nextTag = 0;
  std::vector<Record> list;
};

// Overwrites four bytes in place in the machine's byte order and does not grow the data: at + 4
// must lie within it.
void Put32(std::vector<uint8_t>& data, size_t at, uint32_t value) { std::memcpy(data.data() + at, &value, 4); }

// Gives the first body in the container's listing order, or null when there is none.
ZYLCXBody* BodyOf(ZYLKRNContainer& container) {
  std::vector<ZYLKRNObject*> objects;
  container.ListObjects(objects);
  for (ZYLKRNObject* object : objects)
    if (auto* body = dynamic_cast<ZYLCXBody*>(object)) return body;
  return nullptr;
}

// Counts types 500 to 599 alone, so other objects in the container don't affect the comparison.
std::map<int32_t, int> CountByType(ZYLKRNContainer& container) {
  std::vector<ZYLKRNObject*> objects;
  container.ListObjects(objects);
  std::map<int32_t, int> counts;
  for (ZYLKRNObject* object : objects)
    if (object->GetType() >= 500 && object->GetType() < 600) ++counts[object->GetType()];
  return counts;
}

class CubeStreamTest : public CubeTest {
 protected:
  // The cube read back checked against the one written.
  void ExpectSameCube(ZYLGeoFactoryKRN& read) {
    ZYLKRNContainer& container = *read.GetContainer();
    EXPECT_EQ(CountByType(container), CountByType(*factory.GetContainer()));
    ZYLCXBody* body = BodyOf(container);
    // A fatal assertion leaves just this helper; the calling test goes on with its next line.
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetActiveBody(), nullptr);  // read inactive: the first query activates it
    body->Activate();
    EXPECT_EQ(body->GetNbDomains(), 1);
    EXPECT_EQ(body->GetCachedBoxStatus(), ZYLCXCachedBoxReset);
    // Domains and cells are ranked from 1, unlike the fixture's arrays, which start at 0.
    auto* lump = dynamic_cast<ZYLCXLump*>(body->GetDomain(1)->GetImpl());
    ASSERT_NE(lump, nullptr);
    ASSERT_EQ(lump->GetNbVolumes(), 1);
    auto* volume = dynamic_cast<ZYLCXVolume*>(lump->GetCellImpl(1));
    ASSERT_NE(volume, nullptr);
    ASSERT_EQ(volume->GetNbDomains(), 1);
    auto* shell = dynamic_cast<ZYLCXShell*>(volume->GetDomain(1)->GetImpl());
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->GetLocation(), 1);
    ASSERT_EQ(shell->GetNbFaces(), 6);
    EXPECT_EQ(shell->IsClosed(), 1);
    for (int32_t f = 0; f < 6; ++f) {
      // Faces are compared rank by rank, so the order in the shell must survive as well as the
      // orientations. The second call is made for its orientation output, not for the cell it
      // returns.
      short o = 0, original = 0;
      ZYLCXCell* face = shell->GetCellImpl(f + 1, &o);
      cube->shell->GetCellImpl(f + 1, &original);
      EXPECT_EQ(o, original);
      EXPECT_EQ(face->GetGeometryOrientation(), cube->faces[f]->GetGeometryOrientation());
      // The link back from face to shell must be restored too, not just the shell's list of faces.
      EXPECT_EQ(face->GetLeftShell(), shell);
      ASSERT_EQ(face->GetNbDomains(), 1);
      ZYLCXDomain* loop = dynamic_cast<ZYLCXDomain*>(face->GetDomain(1)->GetImpl());
      EXPECT_EQ(loop->GetLocation(), 1);
      ASSERT_EQ(loop->GetNbCellUses(), 4);
      for (int32_t k = 1; k <= 4; ++k) {
        short side = 0, originalSide = 0;
        auto* edge = dynamic_cast<ZYLCXEdge*>(loop->GetCellImpl(k, &side));
        auto* originalEdge = dynamic_cast<ZYLCXEdge*>(cube->loops[f]->GetCellImpl(k, &originalSide));
        EXPECT_EQ(side, originalSide);
        // The two models are separate objects, so identity is checked by persistent tag and not by
        // pointer.
        EXPECT_EQ(edge->GetPersistentTag(), originalEdge->GetPersistentTag());
        EXPECT_EQ(edge->GetStartVertex()->GetPersistentTag(), originalEdge->GetStartVertex()->GetPersistentTag());
      }
    }
    ZYLCXBody::CheckActivation();
  }
};

TEST_F(CubeStreamTest, CubeRoundTrips) {
  const std::vector<uint8_t> bytes = Save(*factory.GetContainer());
  ZYLGeoFactoryKRN read;
  ASSERT_EQ(Load(bytes, read), 0u);
  // This activates and queries the body before the second save, so equal bytes also show that
  // reading the model through does not change what is written.
  ExpectSameCube(read);
  // Written again, the same bytes.
  EXPECT_EQ(Save(*read.GetContainer()), bytes);
}

// A box built before a move is stale: it is not read back as the box.
TEST_F(CubeStreamTest, StaleBodyBoxIsNotReadBack) {
  // A vertex alone in space at the origin gives the body its box.
  auto* inVolume = CubeOf<ZYLCXVertexInVolume>(cube->bodyItf->CreateVertexInVolume());
  inVolume->AddCellImpl(cube->vertices[0], 1);
  cube->bodyItf->AddDomain(inVolume->GetDomainInterface());
  ZYLMathBox before;
  // Makes the body compute its box now, so that there is one to go stale when the body moves.
  cube->body->GetBoundingBox(before);
  ASSERT_FALSE(before.IsEmpty());
  // The translation is applied to the fixture's own body, so the container saved below holds the
  // moved cube.
  ZYLTransfoManager manager(&factory, ZYLMathTransformation(ZYLMathVector(1, 2, 3)), 1);
  manager.ReadImage(cube->body);
  ZYLGeoFactoryKRN read;
  ASSERT_EQ(Load(Save(*factory.GetContainer()), read), 0u);
  ZYLCXBody* body = BodyOf(*read.GetContainer());
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->GetCachedBoxStatus(), ZYLCXCachedBoxReset);
  body->Activate();
  ZYLMathBox box;
  body->GetBoundingBox(box);
  // The box of the moved body, computed afresh, not the one built before.
  ZYLMathBox moved;
  // Asked after the save, so that this query cannot refresh the box before it is written.
  cube->body->GetBoundingBox(moved);
  ASSERT_FALSE(moved.IsEmpty());
  EXPECT_LT(box.GetLow().DistanceTo(moved.GetLow()), 1e-9);
  EXPECT_LT(box.GetHigh().DistanceTo(moved.GetHigh()), 1e-9);
  // The vertex at the origin moves to (1, 2, 3). The old low corner is about sqrt(1 + 4 + 9) =
  // 3.74 away, well over the limit of 1 below.
  EXPECT_LT(box.GetLow().DistanceTo(ZYLMathPoint(1, 2, 3)), 1e-9);
  EXPECT_GT(box.GetLow().DistanceTo(before.GetLow()), 1.0);
}

TEST_F(CubeStreamTest, OlderLayoutsRoundTrip) {
  for (int index = 0; index < 4; ++index) {
    factory.GetContainer()->SetVersion(ZYLKRNVersionDefinition::GetDefinition(index));
    // Must exist before the save and the load so that it collects the messages of both.
    ErrorOutput out;
    const std::vector<uint8_t> bytes = Save(*factory.GetContainer());
    ZYLGeoFactoryKRN read;
    ASSERT_EQ(Load(bytes, read), 0u) << index;
    // The uses' ends are the edges' ends both ways: nothing ambiguous.
    EXPECT_EQ(out.text.str(), "") << index;
    // The read container takes its version from the stream; nothing here sets it on that side.
    EXPECT_EQ(read.GetContainer()->GetVersion()->GetIndex(), index);
    ExpectSameCube(read);
  }
  factory.GetContainer()->SetVersion(nullptr);
}

TEST_F(CubeStreamTest, HostileRecordsAreRefused) {
  const std::vector<uint8_t> good = Save(*factory.GetContainer());
  // Each row makes one change to a good stream and names the error it must raise. The changes keep
  // the record framing intact, so the refusal has to come from reading the record's contents.
  const struct {
    const char* name;
    std::function<void(Records&)> change;
    uint32_t error;
  } rows[] = {
      {"edge count 4", [](Records& r) { Put32(r.First(511).data, 0, 4); }, ZYLTopErrInvalid},
      {"shell references not f",
       [](Records& r) {
         auto& d = r.First(520).data;
         // Byte 28 follows the leading reference count (4 bytes) and six face references of 4
         // bytes each. Writing 5 there contradicts the six references.
         Put32(d, 4 + 6 * 4, 5);
       },
       ZYLTopErrInvalid},
      {"lump count not references",
       [](Records& r) {
         auto& d = r.First(525).data;
         // The count stands after the leading word and one reference, at byte 8; 2 claims one more
         // than is present.
         Put32(d, 4 + 4, 2);
       },
       ZYLTopErrInvalid},
      {"lying-on count 1",
       [](Records& r) {
         auto& d = r.First(510).data;
         // The lying-on count is the last word of the data, so 1 announces an entry for which no
         // bytes follow.
         Put32(d, d.size() - 4, 1);
       },
       ZYLSubdErrAbort},
      {"edge lying-on count 1",
       [](Records& r) {
         auto& d = r.First(511).data;
         Put32(d, d.size() - 4, 1);
       },
       ZYLSubdErrAbort},
      {"loop n = 0x80000001 with two references",
       [](Records& r) {
         auto& d = r.First(521).data;
         // 22 bytes: the reference count at 0, two references at 4 and 8, n at 12 and six zero
         // bytes. Twice 0x80000001 is 0x100000002, which wraps to 2 in 32 bits and would then
         // match the two references, so the comparison must not be done in wrapped arithmetic.
         std::vector<uint8_t> made(4 + 8 + 4 + 6, 0);
         Put32(made, 0, 2);
         std::memcpy(made.data() + 4, d.data() + 4, 8);  // a p-curve and an edge
         Put32(made, 12, 0x80000001u);
         d = made;
       },
       ZYLTopErrInvalid},
      {"face orientation 3",
       [](Records& r) {
         auto& d = r.First(512).data;
         // The orientation is the third byte from the end, and 3 is not an accepted value.
         d[d.size() - 3] = 3;
       },
       ZYLTopErrInvalid},
      {"shell orientation against its volume 0",
       [](Records& r) {
         auto& d = r.First(520).data;
         d[d.size() - 2] = 0;
       },
       ZYLTopErrInvalid},
      {"volume naming an edge as its shell",
       [](Records& r) {
         // The tag belongs to an object that exists in the stream, so the reference resolves; it
         // must be refused for the object's type.
         const uint32_t edgeTag = r.First(511).tag;
         Put32(r.First(513).data, 4, edgeTag);
       },
       ZYLTopErrInvalid},
  };
  for (const auto& row : rows) {
    // Parsed anew for each row, so that changes do not add up.
    Records records(good);
    row.change(records);
    ZYLGeoFactoryKRN read;
    EXPECT_EQ(Load(records.Bytes(), read), row.error) << row.name;
    // A refused load must leave nothing half built in the container.
    EXPECT_EQ(read.GetContainer()->GetObjectCount(), 0u) << row.name;
  }
  // Every truncated prefix is refused.
  for (size_t n = 0; n < good.size(); ++n) {
    // Runs from the empty stream up to one byte short of the whole. The full length is left out
    // because it loads.
    std::vector<uint8_t> prefix(good.begin(), good.begin() + static_cast<long>(n));
    ZYLGeoFactoryKRN read;
    EXPECT_NE(Load(prefix, read), 0u) << n;
  }
}

// The shell's orientation against its volume is read back as written,
// each way; a record written without it (the layout before it was kept)
// still reads. Such a shell takes the orientation its faces give (see
// BooleanResultStream); this cube's faces have no p-curves, so no point
// of them to cast a ray from, and it stays unset.
TEST_F(CubeStreamTest, ShellOrientationAgainstItsVolumeReadsBack) {
  for (const ZYLSubdBoolean orientation : {ZYLSubdTrue, ZYLSubdFalse, ZYLSubdUnset}) {
    cube->shell->SetOriVsFederator(orientation);
    const std::vector<uint8_t> bytes = Save(*factory.GetContainer());
    ZYLGeoFactoryKRN read;
    ASSERT_EQ(Load(bytes, read), 0u) << orientation;
    ExpectSameCube(read);
    // Tags survive the round trip, so the original shell's tag finds its counterpart in the read
    // container.
    auto* shell = dynamic_cast<ZYLCXShell*>(read.GetContainer()->FindObjectFromTag(cube->shell->GetPersistentTag()));
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->GetOriVsFederator(), orientation);
    EXPECT_EQ(Save(*read.GetContainer()), bytes) << orientation;
  }
  // Set to true before the bytes are cut off, so that reading unset proves the value came from the
  // absence and not from the record.
  cube->shell->SetOriVsFederator(ZYLSubdTrue);
  Records records(Save(*factory.GetContainer()));
  auto& d = records.First(520).data;
  // Drops the two trailing bytes that hold the orientation; Bytes then writes the shorter length.
  d.resize(d.size() - 2);
  ZYLGeoFactoryKRN read;
  ASSERT_EQ(Load(records.Bytes(), read), 0u);
  ExpectSameCube(read);
  auto* shell = dynamic_cast<ZYLCXShell*>(read.GetContainer()->FindObjectFromTag(records.First(520).tag));
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(shell->GetOriVsFederator(), ZYLSubdUnset);
}

// Records that hold less than a whole model still read: a null face of a
// shell is skipped (the later faces keep their own orientations), a loop
// with a null edge builds no use, a body without its trailing box keeps a
// box to build.
TEST_F(CubeStreamTest, ShortOrNullReferencesRead) {
  const std::vector<uint8_t> good = Save(*factory.GetContainer());
  // Orientations by original rank, with rank 1 at index 0.
  std::vector<short> orientations;
  for (int32_t rank = 1; rank <= 6; ++rank) {
    short o = 0;
    cube->shell->GetCellImpl(rank, &o);
    orientations.push_back(o);
  }
  {
    Records records(good);
    // Byte 4 holds the first reference after the count, and tag 0 stands for null.
    Put32(records.First(520).data, 4, 0);  // the first face
    ZYLGeoFactoryKRN read;
    ASSERT_EQ(Load(records.Bytes(), read), 0u);
    auto* shell = dynamic_cast<ZYLCXShell*>(read.GetContainer()->FindObjectFromTag(records.First(520).tag));
    ASSERT_NE(shell, nullptr);
    ASSERT_EQ(shell->GetNbFaces(), 5);
    for (int32_t rank = 1; rank <= 5; ++rank) {
      short o = 0;
      shell->GetCellImpl(rank, &o);
      // With the first face gone, each face moves down one rank: new rank 1 is old rank 2, stored
      // at index 1. The index is therefore rank and not rank - 1.
      EXPECT_EQ(o, orientations[static_cast<size_t>(rank)]) << rank;
    }
  }
  {
    Records records(good);
    // A use has two references, the p-curve at byte 4 and the edge at byte 8. One null edge leaves
    // the loop without any use, not just without the first.
    Put32(records.First(521).data, 8, 0);  // the edge of the first use
    ZYLGeoFactoryKRN read;
    ASSERT_EQ(Load(records.Bytes(), read), 0u);
    auto* loop = dynamic_cast<ZYLCXDomain*>(read.GetContainer()->FindObjectFromTag(records.First(521).tag));
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->GetNbCellUses(), 0);
  }
  {
    Records records(good);
    auto& d = records.First(500).data;
    // The box is the last 48 bytes of the body's data, six doubles.
    d.resize(d.size() - 6 * sizeof(double));  // no box
    ZYLGeoFactoryKRN read;
    ASSERT_EQ(Load(records.Bytes(), read), 0u);
    ZYLCXBody* body = BodyOf(*read.GetContainer());
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetCachedBoxStatus(), ZYLCXCachedBoxReset);
  }
}

// A box in the body's record is the body's box, computed, unless the
// unstream kind is 1 (then dropped: to be built again).
TEST_F(CubeStreamTest, BodyBoxFromTheRecord) {
  Records records(Save(*factory.GetContainer()));
  auto& d = records.First(500).data;
  // Low corner first, then high corner, as the distances below confirm.
  const double box[6] = {-1, -2, -3, 4, 5, 6};
  std::memcpy(d.data() + d.size() - sizeof box, box, sizeof box);
  const std::vector<uint8_t> bytes = records.Bytes();
  for (int kind : {0, 1}) {
    ZYLCX_STREAM::SetUnstreamManagement(kind);
    ZYLGeoFactoryKRN read;
    const uint32_t error = Load(bytes, read);
    // The setting is global to the process. It is put back before the assertion, which could leave
    // the test early and pass kind 1 on to later tests.
    ZYLCX_STREAM::SetUnstreamManagement(0);
    ASSERT_EQ(error, 0u) << kind;
    ZYLCXBody* body = BodyOf(*read.GetContainer());
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetCachedBoxStatus(), kind == 1 ? ZYLCXCachedBoxReset : ZYLCXCachedBoxComputed) << kind;
    if (kind == 0) {
      ZYLMathBox read;
      body->GetBoundingBox(read);
      EXPECT_LT(read.GetLow().DistanceTo(ZYLMathPoint(-1, -2, -3)), 1e-12);
      EXPECT_LT(read.GetHigh().DistanceTo(ZYLMathPoint(4, 5, 6)), 1e-12);
    }
  }
}

// The seeds of the fuzz target are files of today's layouts: each loads.
TEST(TopologyStreamSeeds, EachSeedLoads) {
  const char* dir = std::getenv("ZYL_TEST_SOURCE_DIR");
  // Without the variable the seed directory is unknown, so the test is skipped rather than failed.
  if (!dir) GTEST_SKIP() << "run through ctest";
  for (const char* name : {"cube.geo", "cube-v2r3.geo", "wire.geo", "confused-edge.geo"}) {
    std::ifstream file(std::string(dir) + "/../fuzz/corpus/" + name, std::ios::binary);
    ASSERT_TRUE(file) << name;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ZYLKRNStream in(bytes.data(), bytes.size());
    // The loader creates the factory and hands it back through this pointer; it is closed at the
    // end of each pass.
    ZYLGeoFactoryKRN* read = nullptr;
    ASSERT_EQ(ZYLLoadKRNContainer(in, read), S_OK) << name;
    EXPECT_NE(BodyOf(*read->GetContainer()), nullptr) << name;
    KRNCloseRootContainer(read);
  }
}

}  // namespace
