// Inventories of the unit cube (text, a text-only client, a client that
// builds its own picture), the pieces of their lines, the size table and
// the error line.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "TestCubeFixture.h"
#include "TestTopologyHelpers.h"
#include "ZYLCGA_SizeOfTopology.h"
#include "ZYLCXActivateControl.h"
#include "ZYLCXShell.h"
#include "ZYLCXVertexDomains.h"
#include "ZYLKRNOutput.h"
#include "ZYLKetchup.h"
#include "ZYLSubdCutting.h"
#include "ZYLSubdEdge.h"
#include "ZYLSubdFaceSurface.h"
#include "ZYLSubdVertex.h"
#include "ZYLSubdVolume.h"

namespace {

// Records what an inventory hands it.
class InventoryClient : public KetchupServer {
 public:
  // The text is not an argument: it is read from the shared KetchupServer::LineOfDump. The pair's
  // std::string takes its own copy, so a later line written there cannot change one already
  // recorded.
  void DumpLine(const void* object) override { lines.push_back({object, LineOfDump}); }
  // The overload that is called tells the kind of object, so the pointer is not needed. An object
  // handed in twice counts twice, which lets the exact counts in the tests reveal repeats.
  void Create(ZYLSubdFace*) override { ++created["SubdFace"]; }
  void Create(ZYLSubdVolume*) override { ++created["SubdVolume"]; }
  void Create(ZYLCXVertex*) override { ++created["Vertex"]; }
  void Create(ZYLSubdBoundingVertex*) override { ++created["BoundingVertex"]; }
  void Create(ZYLCXVertexInFace*) override { ++created["VertexInFace"]; }
  void Create(ZYLCXVertexInVolume*) override { ++created["VertexInVolume"]; }
  void Create(ZYLCXEdge*) override { ++created["Edge"]; }
  void Create(ZYLSubdBoundingEdge*) override { ++created["BoundingEdge"]; }
  void Create(ZYLCXWire*) override { ++created["Wire"]; }
  void Create(ZYLCXLoop*) override { ++created["Loop"]; }
  void Create(ZYLCXFace*) override { ++created["Face"]; }
  void Create(ZYLCXShell*) override { ++created["Shell"]; }
  void Create(ZYLCXVolume*) override { ++created["Volume"]; }
  void Create(ZYLCXLump*) override { ++created["Lump"]; }
  void Create(ZYLCXBody*) override { ++created["Body"]; }
  // Nothing is asserted inside the callback. A null end or a sense outside the range SensDirect to
  // SensUnknown is added up in badLinks, which the test compares with 0 after the inventory. The
  // range check relies on SensDirect being the lowest enumerator and SensUnknown the highest.
  void Link(const void* parent, const void* child, Sens sens) override {
    ++links;
    if (!parent || !child || sens < SensDirect || sens > SensUnknown) ++badLinks;
  }
  // A null geometry goes into the same badLinks count as a bad link, so one comparison with 0
  // covers both callbacks.
  void AttachGeo(const void*, ZYLGeometry* geometry, Sens) override {
    ++attached;
    if (!geometry) ++badLinks;
  }

  std::vector<std::pair<const void*, std::string>> lines;
  // Looking up a kind that never came yields 0, but also inserts it. A test that wants the map
  // empty must therefore ask empty() before it looks up any name.
  std::map<std::string, int> created;
  int links = 0;
  int attached = 0;
  int badLinks = 0;
};

// Compared with the whole first and last line, so the number of dashes counts too.
const std::string theFrame = "+--------------------------------------------------------------------------";

// Runs a new inventory on each call, so the text shows the use counts of that moment. The string
// is copied out while the capture still exists, and the debug output is released on return.
std::string CubeText(Cube& cube) {
  OutputCapture out(ZYLKRNOutput::GetDebugOutput());
  cube.body->Inventory(0, "");
  return out.text.str();
}

// Without client: the frame, the body, one line per object below it with
// 3 more blanks per level, the frame again.
TEST_F(CubeTest, InventoryTextFramesTheTreeAndIndentsByLevel) {
  const std::vector<std::string> lines = TextLines(CubeText(*cube));
  // More than 3 lines means two frames, the body and at least one object below it. This guards
  // lines[1] and the iterator range used in the search below.
  ASSERT_GT(lines.size(), 3u);
  EXPECT_EQ(lines.front(), theFrame);
  EXPECT_EQ(lines.back(), theFrame);
  // Read after the inventory has run, so the next check also needs the inventory to leave the
  // body's use count as it found it.
  const uint32_t bodyUses = cube->body->GetUseCount();
  // The whole line is compared. KetchupUseCount gives an empty string for a count of 1, so the
  // same expression fits a body with or without the group.
  EXPECT_EQ(lines[1], "|  Body " + std::to_string(cube->body->GetPersistentTag()) + KetchupUseCount(bodyUses) +
                          " NbDomain=1 status=" + (cube->body->IsActive() ? "actif" : "passif"));
  // The first line of each kind of object and its level below the body.
  // A loop's line has one blank of its own before its orientation.
  const struct {
    // The blanks and slashes belong to the match: " Volume " cannot hit a "SubdVolume " line,
    // because a letter and not a blank stands before "Volume" there.
    const char* needle;
    int level;
    int blanks;
  } rows[] = {{" Lump ", 0, 0},
              {" Volume ", 1, 0},
              {" SubdVolume ", 1, 0},
              {"/Federator SubdExplicitShell ", 2, 0},
              {"/Shell BoundingFace ", 3, 0},
              {"/Class Face ", 3, 0},
              {"/Face Loop ", 4, 1},
              {"/Loop BoundingEdge ", 5, 0},
              {"/Class Edge ", 5, 0},
              {"Start  BoundingVertex ", 6, 0},
              {"Start  Vertex ", 6, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.needle);
    // The search skips the opening frame and the body's line and stops before the closing frame. A
    // needle that is not found therefore gives end() - 1, and the assertion below compares with
    // that and not with end().
    const auto line = std::find_if(lines.begin() + 2, lines.end() - 1,
                                   [&](const std::string& l) { return l.find(row.needle) != std::string::npos; });
    ASSERT_NE(line, lines.end() - 1);
    // rfind with position 0 can match nowhere but at the start, so a result of 0 means the line
    // begins with this text.
    ASSERT_EQ(line->rfind("| ", 0), 0u) << *line;
    // The text starts after the bar and its blank (2), one more blank (1) and 3 blanks per level.
    // For the loop at level 4 with its own blank this gives 2 + 1 + 12 + 1 = 16; for the lump at
    // level 0 it gives 3, the same column as the body.
    EXPECT_EQ(line->find_first_not_of(' ', 2), size_t(2 + 1 + 3 * row.level + row.blanks)) << *line;
  }
  for (size_t i = 1; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i].rfind("| ", 0), 0u) << lines[i];
}

// The use-count group shows only for a count other than 1.
TEST_F(CubeTest, InventoryUseCountGroupOnlyAboveOne) {
  ZYLCXLump* const lump = cube->lump;
  // The first half of the test needs a lump without a group, so a fixture that already held the
  // lump a second time must stop it here.
  ASSERT_EQ(lump->GetUseCount(), 1u);
  const std::string lumpLine = "|  Lump " + std::to_string(lump->GetPersistentTag());
  // The newline is part of the pattern. Joined directly to the tag, it proves that nothing stands
  // between the tag and the location and nothing after the volume count.
  const std::string lumpEnd = " " + KetchupLOC(lump->GetLocation()) + " NbVolume=1\n";
  EXPECT_NE(CubeText(*cube).find(lumpLine + lumpEnd), std::string::npos);
  // The extra reference lasts for one inventory and is given back before any check, so the lump is
  // at 1 again whatever the checks find. With it the line reads "{2}" right after the tag.
  lump->KRNAddRef();
  const std::string held = CubeText(*cube);
  lump->KRNRelease();
  EXPECT_NE(held.find(lumpLine + "{2}" + lumpEnd), std::string::npos) << held;
  const uint32_t volumeUses = cube->volume->GetUseCount();
  // The volume has more than one use without any help from the test, so its group must show in the
  // same text. It is one level down, hence the 3 extra blanks before its name.
  ASSERT_GT(volumeUses, 1u);
  EXPECT_NE(held.find("|     Volume " + std::to_string(cube->volume->GetPersistentTag()) + "{" +
                      std::to_string(volumeUses) + "} "),
            std::string::npos);
}

// A text-only client receives every line the text mode prints, and
// nothing is printed.
TEST_F(CubeTest, InventoryTextOnlyClientReceivesEveryLine) {
  std::vector<std::string> printed = TextLines(CubeText(*cube));
  // The frames are dropped from both ends because the client is not given them; what remains is
  // one printed line for each DumpLine call.
  printed.erase(printed.begin());
  printed.pop_back();
  InventoryClient client;
  std::string said;
  {
    // Client and mode hold for this block. Both outputs are captured, so a line that went to the
    // standard output instead would be noticed too, and the texts are joined before the captures
    // end.
    KetchupClientScope scope(&client, KetchupServer::ModeDump);
    OutputCapture debug(ZYLKRNOutput::GetDebugOutput());
    OutputCapture standard(ZYLKRNOutput::GetStandardOutput());
    cube->body->Inventory(0, "");
    said = debug.text.str() + standard.text.str();
  }
  EXPECT_EQ(said, "");
  // Must stop the test on a difference, since the loop below indexes the client's lines by the
  // printed count.
  ASSERT_EQ(client.lines.size(), printed.size());
  // The leading "| " is added by the text mode and is not in the client's line, so it is put in
  // front before comparing.
  for (size_t i = 0; i < printed.size(); ++i) EXPECT_EQ("| " + client.lines[i].second, printed[i]);
  EXPECT_EQ(client.lines.front().first, cube->body);
  EXPECT_TRUE(client.created.empty());
  EXPECT_EQ(client.links, 0);
}

// A client that builds its own picture is given each object (a face by
// its bounding face) and the links, and receives no line.
TEST_F(CubeTest, InventoryBuildingClientCreatesAndLinks) {
  InventoryClient client;
  std::string said;
  {
    // Same call as for the text, but this mode turns the tree into Create, Link and AttachGeo
    // calls. The debug output is captured to show that it stays empty.
    KetchupClientScope scope(&client, KetchupServer::ModeCreate);
    OutputCapture debug(ZYLKRNOutput::GetDebugOutput());
    cube->body->Inventory(0, "");
    said = debug.text.str();
  }
  EXPECT_EQ(said, "");
  EXPECT_TRUE(client.lines.empty());
  EXPECT_EQ(client.created["Body"], 1);
  EXPECT_EQ(client.created["Lump"], 1);
  EXPECT_EQ(client.created["Volume"], 1);
  EXPECT_EQ(client.created["SubdVolume"], 1);
  EXPECT_EQ(client.created["Shell"], 1);
  // The six faces arrive under two kinds, once as Face and once as SubdFace for their bounding
  // faces.
  EXPECT_EQ(client.created["Face"], 6);
  EXPECT_EQ(client.created["SubdFace"], 6);
  EXPECT_EQ(client.created["Loop"], 6);
  // 6 faces with one loop of 4 edges each give 24 uses: the 12 edges of the cube, each used by two
  // faces.
  EXPECT_EQ(client.created["BoundingEdge"], 24);
  // Links and geometry are not pinned to a number; what matters is that some came and that none
  // was malformed.
  EXPECT_GT(client.links, 0);
  EXPECT_GT(client.attached, 0);
  EXPECT_EQ(client.badLinks, 0);
}

// A wire lists its edge uses one level deeper; a vertex in volume its
// vertex.
TEST_F(CubeTest, InventoryOfAWireAndAVertexInVolume) {
  auto* wire = CubeOf<ZYLCXWire>(cube->bodyItf->CreateWire());
  // The orientation 1 given here is what appears as "+" in the line of the edge use.
  wire->AddCellImpl(cube->edges[0], 1);
  auto* isolated = CubeOf<ZYLCXVertexInVolume>(cube->bodyItf->CreateVertexInVolume());
  isolated->AddCellImpl(cube->vertices[7], 1);
  std::vector<std::string> lines;
  {
    OutputCapture out(ZYLKRNOutput::GetDebugOutput());
    // Level 1 puts the wire's text in column 6 (2 + 1 + 3), with the prefix directly before the
    // name. Its edge use goes to level 2, column 9.
    wire->Inventory(1, "W:");
    isolated->Inventory(0, "");
    lines = TextLines(out.text.str());
  }
  ASSERT_GE(lines.size(), 4u);
  // An inventory started below the body prints no frame, so the first line is already the wire's.
  EXPECT_EQ(lines[0], "|     W:Wire " + std::to_string(wire->GetPersistentTag()) + KetchupUseCount(wire->GetUseCount()) +
                          " " + KetchupLOC(wire->GetLocation()));
  EXPECT_EQ(lines[1].rfind("|        [1] +/Loop BoundingEdge " + KetchupAddress(wire->GetFirstEdge()) + " ", 0), 0u)
      << lines[1];
  const std::string vertexInVolume =
      "|  VertexInVolume " + std::to_string(isolated->GetPersistentTag()) + KetchupUseCount(isolated->GetUseCount());
  // Searched for rather than indexed, because the number of lines below the wire is not fixed
  // here. The comparison is of the whole line, so nothing may follow the tag and the use group.
  const auto at = std::find(lines.begin(), lines.end(), vertexInVolume);
  ASSERT_NE(at, lines.end());
  // Checked before at + 1 is read: the vertex must have a line of its own after the one that holds
  // it.
  ASSERT_NE(at + 1, lines.end());
  EXPECT_EQ((at + 1)->rfind("|     Vertex " + std::to_string(cube->vertices[7]->GetPersistentTag()), 0), 0u) << *(at + 1);
}

// The subdivision objects of the tree list themselves through their base
// class as through their own.
TEST_F(CubeTest, InventoryOfSubdivisionObjectsThroughTheirBase) {
  ZYLSubdFaceSurface* const face = cube->faces[0]->GetSubdFace();
  ASSERT_NE(face, nullptr);
  ZYLSubdBoundingEdge* const edge = face->GetFirstLoop()->GetFirstEdge();
  ASSERT_NE(edge, nullptr);
  // The pointers are stored as ZYLSubdOccurence, so the call in the loop goes through the base
  // class whatever the object is.
  const struct {
    ZYLSubdOccurence* object;
    std::string start;
  } rows[] = {{cube->volume->GetSubdVolume(), "|  SubdVolume "},
              {face, "|  BoundingFace "},
              {edge, "|  [1] " + KetchupORI(edge->GetOriVsEdgeDomain()) + "/Loop BoundingEdge "},
              {edge->GetStart(), "|  BoundingVertex "}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.start);
    ASSERT_NE(row.object, nullptr);
    // A new capture for each row, so position 0 is the start of this object's own text.
    OutputCapture out(ZYLKRNOutput::GetDebugOutput());
    row.object->Inventory(0, "");
    // The address is taken from the base pointer, so the inventory must print that same address.
    EXPECT_EQ(out.text.str().rfind(row.start + KetchupAddress(row.object) + " ", 0), 0u) << out.text.str();
  }
}

// Addresses keep every digit, above 4 GiB too.
TEST(InventoryLines, AddressesArePrintedWhole) {
  const std::string high = KetchupAddress(uintptr_t{0x123456789ABCull});
  EXPECT_EQ(high.rfind("0x", 0), 0u);
  EXPECT_NE(high.find("123456789ABC"), std::string::npos) << high;
  // The value has 12 hexadecimal digits, but the full width is printed: with an 8-byte uintptr_t
  // that is 2 + 16 = 18 characters, "0x" included.
  EXPECT_EQ(high.size(), 2 + 2 * sizeof(uintptr_t));
  EXPECT_EQ(KetchupAddress(uintptr_t{0xFFFFFFFFFFFFFFFFull}), "0xFFFFFFFFFFFFFFFF");
  EXPECT_EQ(KetchupUseCount(1), "");
  EXPECT_EQ(KetchupUseCount(3), "{3}");
}

// A line longer than the buffer is cut at its end.
TEST_F(CubeTest, InventoryLongLineIsCut) {
  InventoryClient client;
  // The length is derived from the buffer size, so the line stays too long if that size is
  // changed.
  const std::string prefix(3 * KetchupServer::LineOfDumpSize, 'p');
  {
    KetchupClientScope scope(&client, KetchupServer::ModeDump);
    cube->vertices[0]->Inventory(2, prefix.c_str());
  }
  // A vertex lists nothing below itself, so one line is expected.
  ASSERT_EQ(client.lines.size(), 1u);
  // One blank and 3 blanks for each of 2 levels take 7 characters. The prefix fills the remaining
  // LineOfDumpSize - 7, and the vertex's own text is lost completely.
  EXPECT_EQ(client.lines[0].second, " " + std::string(6, ' ') + prefix.substr(0, KetchupServer::LineOfDumpSize - 7));
  // The cut line takes up the full size, neither a character more nor one less.
  EXPECT_EQ(KetchupServer::LineOfDump.size(), KetchupServer::LineOfDumpSize);
}

// GetSizes reports through the virtual Size; this subclass keeps the calls in the order they come,
// so the table can be compared after the run.
class InventorySizes : public ZYLCGA_SizeOfTopology {
 public:
  void Size(const char* name, size_t size) override { sizes.emplace_back(name, size); }
  std::vector<std::pair<std::string, size_t>> sizes;
};

// Each class once, in the table's order, with its size.
TEST(InventorySizeTable, EachClassOnceInOrder) {
  InventorySizes table;
  table.GetSizes();
  // The sequence itself is checked. A class added to the table needs its name here at the same
  // place, or the test stops at the count.
  const std::vector<std::string> order = {
      "ZYLCXTopology", "ZYLCXDomain", "ZYLCXCell", "ZYLCXBody", "ZYLCXVolume", "ZYLSubdVolume", "ZYLCXFace",
      "ZYLSubdFaceSurface", "ZYLCXEdge", "ZYLCXVertex", "ZYLCXLump", "ZYLCXShell", "ZYLCXLoop", "ZYLCXWire",
      "ZYLCXVertexInFace", "ZYLCXVertexInVolume", "ZYLSubdOccurence", "ZYLSubdVertex", "ZYLSubdBoundingVertex",
      "ZYLSubdUpperDimContainer", "ZYLSubdEdge", "ZYLSubdFace", "ZYLSubdBoundingEdge", "ZYLSubdBoundingFace",
      "ZYLSubdEdgeCurve", "ZYLSubdBar", "ZYLSubdBoundingBoxS", "ZYLSubdBoundingBoxUV", "ZYLSubdBoundingBoxXYZ",
      "ZYLSubdIntersectionVertex", "ZYLSubdIntersectionEdge", "ZYLSubdIntersectionSkin", "ZYLSubdMultiVolume",
      "ZYLSubdConfusionLimitVertex", "ZYLSubdConfusionLimitEdge", "ZYLSubdConfusedLoop", "ZYLSubdConfusedFace",
      "ZYLSubdConfusedEdge", "ZYLSubdComponentShell", "ZYLSubdCompositeShell", "ZYLSubdCompositeVolume",
      "ZYLSubdVirtualEdge", "ZYLSubdTwinEdgeData", "ZYLSubdTwinVertexData", "ZYLSubdAdjacentLink",
      "ZYLCXDomCellBrdrIter", "ZYLCXDomainBrdrIter", "ZYLCXEdgeBnddIter", "ZYLCXFaceBnddIter", "ZYLCXLoopBrdrIter",
      "ZYLCXLumpBrdrIter", "ZYLCXShellBrdrIter", "ZYLCXVertexInFaceBrdrIter", "ZYLCXVertexInVolumeBrdrIter",
      "ZYLCXVertexBnddIter", "ZYLCXVertexIter", "ZYLCXVolumeBnddIter", "ZYLCXWireBrdrIter", "ZYLCXEdgeBrdrIter",
      "ZYLCXVertexBrdrIter", "ZYLCXLinkType", "ZYLCXScanner", "ZYLCXScanCellIsOnBorder",
      "ZYLCXScanSensitiveBoundedCells", "ZYLCXScanGetNeighborCell", "ZYLCXScanAdjacentLink",
      "ZYLCXScanNoUpwardLinksDepthInactivate", "ZYLCXScanKeepUpwardLinks", "ZYLCXScanGetBnddFacesOnShell",
      "ZYLCXScanEdgeNeighbours", "ZYLCXScanFaceNeighbours", "ZYLCXScanGetAllCells", "ZYLCXScanStatistics",
      "ZYLCXConnectedCells"};
  ASSERT_EQ(table.sizes.size(), order.size());
  for (size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(table.sizes[i].first, order[i]);
    // Sizes depend on the platform, so for the list as a whole they need only be above zero.
    EXPECT_GT(table.sizes[i].second, 0u) << order[i];
  }
  // Two entries are compared with the real sizeof. 6 and 11 are the positions of ZYLCXFace and
  // ZYLCXShell in the list above, counted from 0, and shift if a name is inserted before them.
  EXPECT_EQ(table.sizes[6].second, sizeof(ZYLCXFace));
  EXPECT_EQ(table.sizes[11].second, sizeof(ZYLCXShell));
}

// The diagnosis that a cell does not bound another lists the other's tree:
// a face through its bounding face, whose line comes first, then the
// face's, each once.
TEST_F(CubeTest, InventoryOfTheDiagnosisThatACellDoesNotBoundAnother) {
  std::string debugText, errorText;
  {
    OutputCapture debug(ZYLKRNOutput::GetDebugOutput());
    OutputCapture error(ZYLKRNOutput::GetErrorOutput());
    // The verdict goes to the error output and the tree to the debug output, so each has its own
    // capture.
    ProoveCell1DoesNotBoundCell2(cube->vertices[7], cube->faces[0]);
    debugText = debug.text.str();
    errorText = error.text.str();
  }
  EXPECT_NE(errorText.find(" does not bound "), std::string::npos) << errorText;
  const std::vector<std::string> lines = TextLines(debugText);
  ASSERT_GE(lines.size(), 3u) << debugText;
  EXPECT_EQ(lines[0].rfind("|  BoundingFace " + KetchupAddress(cube->faces[0]->GetSubdFace()) + " ", 0), 0u)
      << debugText;
  EXPECT_EQ(lines[1].rfind("|  " + KetchupORI(cube->faces[0]->GetSubdFace()->GetOriVsClass()) + "/Class Face " +
                               std::to_string(cube->faces[0]->GetPersistentTag()),
                           0),
            0u)
      << debugText;
  // Counted over the whole tree: the face's line must not lead back to its bounding face and list
  // it again.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.find("BoundingFace ") != std::string::npos; }),
            1);
  EXPECT_NE(lines[2].find("/Face Loop "), std::string::npos) << debugText;
}

// The three texts are joined by " : " and closed by a newline. A null pointer counts as an empty
// text but keeps its separators, so the second call gives " : x : ".
TEST(InventoryErrorLine, ThreeTextsOnTheDebugOutput) {
  std::string said;
  {
    OutputCapture debug(ZYLKRNOutput::GetDebugOutput());
    Error("ZYLCXVertexInFace::duplicate", "not yet implemented", "ABORT");
    Error(nullptr, "x", nullptr);
    said = debug.text.str();
  }
  EXPECT_EQ(said, "ZYLCXVertexInFace::duplicate : not yet implemented : ABORT\n : x : \n");
}

}  // namespace
