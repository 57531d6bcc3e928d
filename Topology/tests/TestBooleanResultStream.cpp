// A difference's result written with its factory's container and read
// back: a box drilled by a cylinder through it. The intersection vertices
// that replace their support point on the way leave no point the boolean
// removed in any vertex's macro point (such a member is written as a tag
// that no object of the file has, and the file no longer reads), with the
// simplification on and off. Every result, simplified or not, a plate
// drilled by several cylinders in one boolean or one after the other among
// them, reads back with the same cells and the same volume: an edge that
// the simplification merges away but that a face beside the result still
// bounds stays in the container (removed, it was written as a reference to
// no object and the file no longer read).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "TestPeerBodies.h"
#include "TestPeerMatch.h"
#include "TestPeerSolids.h"
#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLError.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNContainer.h"
#include "ZYLKRNStream.h"
#include "ZYLKRNVersion.h"
#include "ZYLMacroPoint.h"
#include "ZYLMathConstants.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLTopologicalOperator.h"

namespace {

// The box minus the cylinder, its operands removed.
ZYLBody* BooleanResultStreamDrill(ZYLGeoFactoryKRN& factory, unsigned char noSimplification) {
  ZYLBody* box = BuildPeerBody(factory, PeerBox(0, 0, 0, 4, 4, 2));
  ZYLBody* cylinder = BuildPeerBody(factory, PeerCylinder(2, 2, -1, 1, 4));
  ZYLTopologicalOperator op(&factory, nullptr, nullptr);
  op.SetNoSimplif(noSimplification);
  ZYLBody* drilled = op.Diff(box, cylinder);
  op.RemoveBody(box);
  op.RemoveBody(cylinder);
  return drilled;
}

// The members of the container's macro points that are not its objects.
int BooleanResultStreamDeadMembers(ZYLKRNContainer& container) {
  std::vector<ZYLKRNObject*> objects;
  container.ListObjects(objects);
  int dead = 0;
  for (ZYLKRNObject* object : objects)
    if (auto* macro = dynamic_cast<ZYLMacroPoint*>(object))
      for (int i = 1; i <= macro->GetNumberOfPoints(); ++i) {
        ZYLPoint* point = macro->GetPoint(i);
        dead += point->IsDeleted() || container.FindObjectFromTag(point->GetPersistentTag()) != point;
      }
  return dead;
}

TEST(BooleanResultStream, MacroPointsKeepNoRemovedPoint) {
  for (const unsigned char noSimplification : {0, 1}) {
    ZYLGeoFactoryKRN factory;
    ZYLBody* drilled = BooleanResultStreamDrill(factory, noSimplification);
    ASSERT_NE(drilled, nullptr);
    EXPECT_EQ(BooleanResultStreamDeadMembers(*factory.GetContainer()), 0) << "no simplification " << +noSimplification;
  }
}

// The plate minus the cylinders of the drill grid (columns x rows holes of
// radius 1 through a 4-by-4 cell each), all in one tool body of one lump
// per cylinder (one boolean) or one cylinder after the other (a chain).
enum class BooleanResultStreamDrilling : uint8_t { OneBoolean, Chain };

ZYLBody* BooleanResultStreamPlate(ZYLGeoFactoryKRN& factory, unsigned char noSimplification, int columns, int rows,
                                  BooleanResultStreamDrilling drilling) {
  ZYLTopologicalOperator op(&factory, nullptr, nullptr);
  op.SetNoSimplif(noSimplification);
  ZYLBody* plate = BuildPeerBody(factory, PeerBox(0, 0, 0, 4.0 * columns, 4.0 * rows, 2));
  ZYLBody* tool = nullptr;
  for (int i = 0; i < columns; ++i)
    for (int j = 0; j < rows; ++j) {
      const PeerSolid drill = PeerCylinder(4.0 * i + 2, 4.0 * j + 2, -1, 1, 4);
      if (drilling == BooleanResultStreamDrilling::OneBoolean && tool) {
        AddPeerSolid(factory, tool, drill);
        continue;
      }
      tool = BuildPeerBody(factory, drill);
      if (drilling == BooleanResultStreamDrilling::OneBoolean) continue;
      ZYLBody* drilled = op.Diff(plate, tool);
      op.RemoveBody(plate);
      op.RemoveBody(tool);
      plate = drilled;
    }
  if (drilling == BooleanResultStreamDrilling::Chain) return plate;
  ZYLBody* drilled = op.Diff(plate, tool);
  op.RemoveBody(plate);
  op.RemoveBody(tool);
  return drilled;
}

// The distinct cells of body by dimension (vertices first) and its volume.
struct BooleanResultStreamMeasure {
  std::vector<int32_t> cells;
  double volume;
};

BooleanResultStreamMeasure BooleanResultStreamMeasureOf(ZYLBody* body) {
  BooleanResultStreamMeasure measure{{}, std::nan("")};
  for (int dimension = 0; dimension <= 3; ++dimension) {
    ZYLListPtrZYLCell cells;
    body->GetAllCells(cells, dimension);
    measure.cells.push_back(cells.Size());
  }
  const PeerConversion conversion = PeerShapeOfBody(body);
  if (conversion.failure.empty()) measure.volume = PeerVolume(conversion.shape);
  return measure;
}

struct BooleanResultStreamRow {
  const char* name;
  unsigned char noSimplification;
  int columns, rows;
  BooleanResultStreamDrilling drilling;
};

const BooleanResultStreamRow kBooleanResultStreamRows[] = {
    {"box minus a cylinder, simplified", 0, 1, 1, BooleanResultStreamDrilling::OneBoolean},
    {"box minus a cylinder, unsimplified", 1, 1, 1, BooleanResultStreamDrilling::OneBoolean},
    {"plate minus 6 cylinders in one boolean, simplified", 0, 3, 2, BooleanResultStreamDrilling::OneBoolean},
    {"plate minus 6 cylinders in one boolean, unsimplified", 1, 3, 2, BooleanResultStreamDrilling::OneBoolean},
    {"plate minus 6 cylinders one after the other, simplified", 0, 3, 2, BooleanResultStreamDrilling::Chain},
    {"plate minus 6 cylinders one after the other, unsimplified", 1, 3, 2, BooleanResultStreamDrilling::Chain},
};

TEST(BooleanResultStream, ResultReadsBackWhole) {
  for (const BooleanResultStreamRow& row : kBooleanResultStreamRows) {
    SCOPED_TRACE(row.name);
    ZYLGeoFactoryKRN factory;
    ZYLBody* drilled = nullptr;
    try {
      drilled = BooleanResultStreamPlate(factory, row.noSimplification, row.columns, row.rows, row.drilling);
    } catch (ZYLErrorException& e) {
      ADD_FAILURE() << "the boolean raised 0x" << std::hex << (e.Peek() ? e.Peek()->GetId() : 0u);
    }
    if (!drilled) continue;
    const BooleanResultStreamMeasure before = BooleanResultStreamMeasureOf(drilled);
    const double holes = row.columns * row.rows * ZYLPI;
    EXPECT_NEAR(before.volume, 16.0 * row.columns * row.rows * 2 - 2 * holes, 1e-6 * before.volume);
    const uint32_t tag = ZYLKRNObject::FromInterface(drilled)->GetPersistentTag();
    ZYLKRNStream stream;
    ASSERT_EQ(ZYLSaveKRNContainer(&factory, stream), S_OK);
    ZYLKRNStream written(stream.GetData(), stream.GetSize());
    ZYLGeoFactoryKRN* read = nullptr;
    try {
      EXPECT_EQ(ZYLLoadKRNContainer(written, read), S_OK);
    } catch (ZYLErrorException& e) {
      ADD_FAILURE() << "reading raised 0x" << std::hex << (e.Peek() ? e.Peek()->GetId() : 0u);
    }
    if (!read) continue;
    auto* body = dynamic_cast<ZYLCXBody*>(read->GetContainer()->FindObjectFromTag(tag));
    EXPECT_NE(body, nullptr);
    if (body) {
      const BooleanResultStreamMeasure after = BooleanResultStreamMeasureOf(body->GetBodyInterface());
      EXPECT_EQ(after.cells, before.cells);
      EXPECT_NEAR(after.volume, before.volume, 1e-9 * before.volume);
    }
    KRNCloseRootContainer(read);
  }
}

// The shells of the container that no volume holds any more, with faces
// or without.
int BooleanResultStreamLooseShells(ZYLKRNContainer& container) {
  std::vector<ZYLKRNObject*> objects;
  container.ListObjects(objects);
  int loose = 0;
  for (ZYLKRNObject* object : objects)
    if (auto* shell = dynamic_cast<ZYLCXShell*>(object))
      loose += !shell->IsDeleted() && !shell->GetFederator() && shell->GetUseCount() == 0;
  return loose;
}

// A union whose pieces are united: the volumes the cut made go, and no
// shell of theirs is left, listing faces (such a shell listed the faces
// between the pieces that the union frees, and the container no longer
// streamed) or empty (two such, dead objects written with the file).
TEST(BooleanResultStream, AUnionLeavesNoLooseShell) {
  const struct {
    const char* name;
    PeerSolid second;
    double volume;
  } rows[] = {
      {"boxes overlapping", PeerBox(2, 1, 1, 4, 2, 2), 32 + 16 - 4},
      {"box on a face of the other", PeerBox(1, 1, 2, 2, 2, 2), 32 + 8},
      {"the same box", PeerBox(0, 0, 0, 4, 4, 2), 32},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ZYLGeoFactoryKRN factory;
    ZYLBody* first = BuildPeerBody(factory, PeerBox(0, 0, 0, 4, 4, 2));
    ZYLBody* second = BuildPeerBody(factory, row.second);
    ZYLTopologicalOperator op(&factory, nullptr, nullptr);
    ZYLBody* united = nullptr;
    try {
      united = op.Union(first, second);
    } catch (ZYLErrorException& e) {
      ADD_FAILURE() << "the union raised 0x" << std::hex << (e.Peek() ? e.Peek()->GetId() : 0u);
    }
    if (!united) continue;
    EXPECT_NEAR(BooleanResultStreamMeasureOf(united).volume, row.volume, 1e-6 * row.volume);
    EXPECT_EQ(BooleanResultStreamLooseShells(*factory.GetContainer()), 0);
    ZYLKRNStream stream;
    EXPECT_EQ(ZYLSaveKRNContainer(&factory, stream), S_OK);
  }
}

// The bytes of a saved factory with every shell record in the older
// layout, which ends before the shell's orientation against its volume.
std::vector<uint8_t> BooleanResultStreamOlderShells(const uint8_t* data, size_t size) {
  std::vector<uint8_t> out(data, data + size);
  size_t at = 4 + 8 + 8;  // the factory's header: magic, resolution, model size
  auto u32 = [&](size_t where) {
    uint32_t value = 0;
    std::memcpy(&value, out.data() + where, 4);
    return value;
  };
  const uint32_t count = u32(at + 12);  // after the container's magic, version and next tag
  at += 16;
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t type = u32(at), flags = u32(at + 8), length = u32(at + 12);
    size_t end = at + 16 + length;
    if (type == ZYLCXShell::TypeNumber) {
      const uint32_t shorter = length - 2;
      std::memcpy(out.data() + at + 12, &shorter, 4);
      out.erase(out.begin() + static_cast<std::ptrdiff_t>(end - 2), out.begin() + static_cast<std::ptrdiff_t>(end));
      end -= 2;
    }
    if (flags & 0x80000000u) end += 4 + u32(end);  // the record's attribute block
    at = end;
  }
  return out;
}

// A body read back keeps each shell's orientation against its volume (a
// shell read without it left the booleans no side of the material, and
// they raised), and a boolean on it measures as Open CASCADE's on the
// same solids: a box, a drilled box, a box with a void, each cut by a box
// at a corner and by a slot across the hole or the void. A shell read
// without the orientation (its record in the older layout, or the stream
// in an older version) takes the one its faces give. The loops of a boolean's result are read back frozen: their uses
// must be as frozen as they were when the result was made (read
// modifiable, the cut's copy of such a loop found its own use already
// chained and stopped with 0x2000d).
TEST(BooleanResultStream, ABodyReadBackKeepsItsShellsOrientationAndCuts) {
  const PeerSolid block = PeerBox(0, 0, 0, 4, 4, 2);
  const struct {
    const char* name;
    bool cut;  // the tool taken away before the round trip
    PeerSolid tool;
    size_t shells;
    PeerSolid again;  // taken away from the body read back
    bool against = false;  // each shell turned round and laid against its volume (the same solid)
  } rows[] = {
      {"box, corner", false, PeerBox(0, 0, 0, 1, 1, 1), 1, PeerBox(3, 3, 1, 2, 2, 2)},
      {"box against its volume, corner", false, PeerBox(0, 0, 0, 1, 1, 1), 1, PeerBox(3, 3, 1, 2, 2, 2), true},
      {"drilled box, corner", true, PeerCylinder(2, 2, -1, 1, 4), 1, PeerBox(3, 3, 1, 2, 2, 2)},
      {"drilled box, slot across the hole", true, PeerCylinder(2, 2, -1, 1, 4), 1, PeerBox(1.5, -1, 1, 1, 6, 2)},
      {"box with a void, corner", true, PeerBox(1.5, 1.5, 0.5, 1, 1, 1), 2, PeerBox(3, 3, 1, 2, 2, 2)},
      {"box with a void, slot into the void", true, PeerBox(1.5, 1.5, 0.5, 1, 1, 1), 2, PeerBox(2, -1, 1, 1, 6, 2)},
  };
  // The current layout, its older shell records, then the older versions
  // of the stream (no shell record of theirs holds the orientation).
  constexpr int kCurrent = -2, kOlderShells = -1;
  for (int layout = kCurrent; layout < ZYLKRNVersionDefinition::CurrentIndex; ++layout) {
    const bool older = layout == kOlderShells;
    for (const auto& row : rows) {
      SCOPED_TRACE(row.name);
      SCOPED_TRACE(layout == kCurrent ? std::string("shell records with their orientation")
                   : older          ? std::string("older shell records")
                                    : "stream version " + std::to_string(layout));
      ZYLGeoFactoryKRN factory;
      if (layout >= 0) factory.GetContainer()->SetVersion(ZYLKRNVersionDefinition::GetDefinition(layout));
      ZYLTopologicalOperator op(&factory, nullptr, nullptr);
      ZYLBody* body = BuildPeerBody(factory, block);
      TopoDS_Shape expected = BuildPeerShape(block);
      if (row.cut) {
        ZYLBody* tool = BuildPeerBody(factory, row.tool);
        ZYLBody* cut = nullptr;
        try {
          cut = op.Diff(body, tool);
        } catch (ZYLErrorException& e) {
          ADD_FAILURE() << "the first boolean raised 0x" << std::hex << (e.Peek() ? e.Peek()->GetId() : 0u);
        }
        if (!cut) continue;
        op.RemoveBody(body);
        op.RemoveBody(tool);
        body = cut;
        expected = PeerBoolean(PeerOperation::Diff, expected, BuildPeerShape(row.tool));
      }
      expected = PeerBoolean(PeerOperation::Diff, expected, BuildPeerShape(row.again));
      ASSERT_FALSE(PeerIsEmpty(expected));
      if (row.against)
        for (ZYLCXShell* shell : PeerShells(body)) {
          shell->Invert();
          shell->SetOriVsFederator(ZYLSubdFalse);
        }
      std::vector<std::pair<uint32_t, ZYLSubdBoolean>> orientations;
      for (ZYLCXShell* shell : PeerShells(body))
        orientations.emplace_back(shell->GetPersistentTag(), shell->GetOriVsFederator());
      EXPECT_EQ(orientations.size(), row.shells);
      const uint32_t tag = ZYLKRNObject::FromInterface(body)->GetPersistentTag();
      ZYLKRNStream stream;
      ASSERT_EQ(ZYLSaveKRNContainer(&factory, stream), S_OK);
      const std::vector<uint8_t> bytes =
          older ? BooleanResultStreamOlderShells(stream.GetData(), stream.GetSize())
                : std::vector<uint8_t>(stream.GetData(), stream.GetData() + stream.GetSize());
      ZYLKRNStream written(bytes.data(), bytes.size());
      ZYLGeoFactoryKRN* read = nullptr;
      EXPECT_EQ(ZYLLoadKRNContainer(written, read), S_OK);
      if (!read) continue;
      // Nothing more than was written (the rays cast to orient a shell go),
      // and no face keeps a box of theirs.
      EXPECT_EQ(read->GetContainer()->GetObjectCount(), factory.GetContainer()->GetObjectCount());
      auto* readBody = dynamic_cast<ZYLCXBody*>(read->GetContainer()->FindObjectFromTag(tag));
      ASSERT_NE(readBody, nullptr);
      ZYLListPtrZYLCell faces;
      readBody->GetBodyInterface()->GetAllCells(faces, 2);
      for (int32_t i = 1; i <= faces.Size(); ++i) {
        auto* face = dynamic_cast<ZYLCXFace*>(faces[i]->GetImpl());
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->GetSubdFace() ? face->GetSubdFace()->GetBox() : nullptr, nullptr);
      }
      for (const auto& [shellTag, orientation] : orientations) {
        auto* shell = dynamic_cast<ZYLCXShell*>(read->GetContainer()->FindObjectFromTag(shellTag));
        ASSERT_NE(shell, nullptr);
        EXPECT_NE(orientation, ZYLSubdUnset);
        EXPECT_EQ(shell->GetOriVsFederator(), orientation);
      }
      ZYLTopologicalOperator again(read, nullptr, nullptr);
      ZYLBody* tool = BuildPeerBody(*read, row.again);
      ZYLBody* cut = nullptr;
      try {
        cut = again.Diff(readBody->GetBodyInterface(), tool);
      } catch (ZYLErrorException& e) {
        ADD_FAILURE() << "the boolean on the body read back raised 0x" << std::hex
                      << (e.Peek() ? e.Peek()->GetId() : 0u);
      }
      if (cut) ExpectPeerMatch(cut, expected);
      KRNCloseRootContainer(read);
    }
  }
}

}  // namespace
