// Graphic representations: faces checked before they are stored, VRP files
// written whole or not at all and read back equal.
#include "TestViewerExportSupport.h"
#include "ZYLVRPReader.h"
#include "ZYLViewerExport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <vector>

namespace {

// A unit square in two triangles, 4 vertices.
struct Square {
  std::vector<float> coordinates{0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
  std::vector<float> normals{0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
  // Indices are positions in the flat float array, not vertex numbers: vertex n starts at 3 * n,
  // so 9 means the fourth vertex.
  std::vector<int> indices{0, 3, 6, 0, 6, 9};
  int color[3] = {10, 20, 30};
};

class ViewerExportTest : public ::testing::Test {
 protected:
  // The representation under construction is state shared by all the export calls and outlives a
  // test, so it is dropped on both sides of each one.
  void SetUp() override { ZYLViewerExportReset(); }
  void TearDown() override { ZYLViewerExportReset(); }
  ScratchFolder _dir;
};

// Sums the faces over all surfaces of the current representation. The answer is also 0 when there
// is no representation, so callers that care must check that separately.
size_t FaceCount() {
  const ZYLVRPModel* m = ZYLViewerExportCurrent();
  size_t n = 0;
  if (m)
    for (const auto& s : m->_Surfaces) n += s._Faces.size();
  return n;
}

TEST_F(ViewerExportTest, TwoTriangleMeshReadsBackEqual) {
  Square sq;
  // The calls depend on each other's state: a bag first, then an open surface, then faces added to
  // that surface.
  ASSERT_EQ(CreateBagRep(0), 0);
  ASSERT_EQ(CreateSurfacicRepWithGeomSag(0, 0.25f, 2), 0);
  ASSERT_EQ(Create3DFaceGP(sq.coordinates.data(), 12, sq.normals.data(), 12, sq.indices.data(), 2, 0, 0, 0, 0, 0, 0,
                           sq.color),
            0);
  // Only the first 3 floats of the normals are passed here: a planar face has one normal for all
  // its vertices, against one per vertex above.
  ASSERT_EQ(Create3DPlanarFaceGP(sq.coordinates.data(), 12, sq.normals.data(), 3, sq.indices.data(), 2, 0, 0, 0, 0,
                                 0, 0, sq.color),
            0);
  // Closes the open surface, which is what sets the closed flag checked after reading back; the
  // surface opened next never gets this call and reads back with flags 0.
  ASSERT_EQ(CreateLODs(), 0);
  // A second surface left open is written as it stands.
  ASSERT_EQ(CreateSurfacicRepWithGeomSag(0, 0.5f, 3), 0);
  const std::string path = _dir / "square.vrp";
  ASSERT_EQ(WriteVRP(path.c_str()), 0);
  EXPECT_EQ(ZYLViewerExportCurrent(), nullptr) << "the write ends the representation";

  ZYLVRPModel back;
  std::string error;
  ASSERT_EQ(ZYLVRPReader::Read(path.c_str(), back, &error), 0) << error;
  ASSERT_EQ(back._Surfaces.size(), 2u);
  const ZYLVRPSurface& s = back._Surfaces[0];
  EXPECT_EQ(s._Sag, 0.25f);
  EXPECT_EQ(s._Kind, 2);
  EXPECT_EQ(s._Flags, ZYLVRPSurfaceClosed);
  ASSERT_EQ(s._Faces.size(), 2u);
  EXPECT_EQ(s._Faces[0]._Coordinates, sq.coordinates);
  EXPECT_EQ(s._Faces[0]._Normals, sq.normals);
  // Stored faces hold vertex numbers, so each index given is divided by 3: 0, 3, 6, 0, 6, 9
  // becomes 0, 1, 2, 0, 2, 3.
  EXPECT_EQ(s._Faces[0]._Vertices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
  EXPECT_EQ(s._Faces[0]._Color[0], 10);
  EXPECT_EQ(s._Faces[0]._Color[2], 30);
  EXPECT_EQ(s._Faces[1]._Flags, ZYLVRPFacePlanar);
  EXPECT_EQ(s._Faces[1]._Normals, (std::vector<float>{0, 0, 1}));
  EXPECT_EQ(back._Surfaces[1]._Kind, 3);
  EXPECT_EQ(back._Surfaces[1]._Flags, 0u);
  EXPECT_TRUE(back._Surfaces[1]._Faces.empty());
}

TEST_F(ViewerExportTest, StripsBuilderFollowsScript) {
  Square sq;
  const std::string script = _dir / "script";
  {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the script can be read.
    std::ofstream(script) << "# switches\nstrips off\n";
  }
  ScopedEnv env("ZYLVIEWEREXPORT_SCRIPT", script);
  // SetUp reset the state before the variable existed; this second reset lets the calls below
  // start with the script in place.
  ZYLViewerExportReset();
  CreateBagRep(0);
  CreateSurfacicRepWithGeomSag(0, 0.1f, 2);
  // With strips switched off the builder answers 0 and stores nothing. Its convention is the
  // reverse of Create3DFaceGP, where 0 means success.
  EXPECT_EQ(Create3DFaceGPWithStripsAndFansGeneration(sq.coordinates.data(), 12, sq.normals.data(), 12,
                                                      sq.indices.data(), 2, sq.color, 1),
            0);
  EXPECT_EQ(FaceCount(), 0u);

  {
    std::ofstream(script) << "strips on\n";
  }
  ZYLViewerExportReset();
  CreateBagRep(0);
  CreateSurfacicRepWithGeomSag(0, 0.1f, 2);
  // Switched on, the same mesh gives a non-zero answer and one stored face, marked by the strips
  // flag.
  EXPECT_NE(Create3DFaceGPWithStripsAndFansGeneration(sq.coordinates.data(), 12, sq.normals.data(), 12,
                                                      sq.indices.data(), 2, sq.color, 0),
            0);
  ASSERT_EQ(FaceCount(), 1u);
  EXPECT_EQ(ZYLViewerExportCurrent()->_Surfaces[0]._Faces[0]._Flags, ZYLVRPFaceStrips);
}

// Each row breaks one argument; the arrays are sized exactly so that a read
// past them is caught by the address sanitizer.
TEST_F(ViewerExportTest, BadFaceRefusedNothingStored) {
  struct Case {
    const char* label;
    std::vector<int> indices;
    int triangles;
    int coordinateCount;
    int normalCount;
    int color[3];
    bool nullCoordinates;
  };
  // The 12 floats make 4 vertices starting at 0, 3, 6 and 9. Index 12 is therefore the first one
  // past the end, while 4 is in range but falls in the middle of a vertex.
  const std::vector<Case> cases = {
      {"index past the last vertex", {0, 3, 12}, 1, 12, 12, {0, 0, 0}, false},
      {"index inside a vertex", {0, 4, 6}, 1, 12, 12, {0, 0, 0}, false},
      {"negative index", {0, -3, 6}, 1, 12, 12, {0, 0, 0}, false},
      {"count not whole vertices", {0, 3, 6}, 1, 11, 11, {0, 0, 0}, false},
      {"normals fewer than coordinates", {0, 3, 6}, 1, 12, 9, {0, 0, 0}, false},
      {"negative triangle count", {0, 3, 6}, -1, 12, 12, {0, 0, 0}, false},
      {"colour above 255", {0, 3, 6}, 1, 12, 12, {0, 256, 0}, false},
      {"colour below 0", {0, 3, 6}, 1, 12, 12, {-1, 0, 0}, false},
      {"no coordinates", {0, 3, 6}, 1, 12, 12, {0, 0, 0}, true},
  };
  Square sq;
  for (const Case& c : cases) {
    // Every row gets a bag and an open surface, so a refusal can only come from the broken
    // argument and not from the order of calls.
    CreateBagRep(0);
    CreateSurfacicRepWithGeomSag(0, 0.1f, 2);
    // Copies just as many floats as the row declares, so a count of 11 really has 11 floats behind
    // it. The max keeps a negative count from forming an end before the beginning.
    std::vector<float> coordinates(sq.coordinates.begin(), sq.coordinates.begin() + std::max(c.coordinateCount, 0));
    std::vector<float> normals(sq.normals.begin(), sq.normals.begin() + std::max(c.normalCount, 0));
    const float* coords = c.nullCoordinates ? nullptr : coordinates.data();
    EXPECT_EQ(Create3DFaceGP(coords, c.coordinateCount, normals.data(), c.normalCount, c.indices.data(), c.triangles,
                             0, 0, 0, 0, 0, 0, c.color),
              -1)
        << c.label;
    // The same bad arguments must be refused here too, but this builder reports refusal as 0
    // rather than -1.
    EXPECT_EQ(Create3DFaceGPWithStripsAndFansGeneration(coords, c.coordinateCount, normals.data(), c.normalCount,
                                                        c.indices.data(), c.triangles, c.color, 0),
              0)
        << c.label;
    EXPECT_EQ(FaceCount(), 0u) << c.label;
  }
  // The planar builder takes exactly one normal.
  EXPECT_EQ(Create3DPlanarFaceGP(sq.coordinates.data(), 12, sq.normals.data(), 12, sq.indices.data(), 2, 0, 0, 0, 0,
                                 0, 0, sq.color),
            -1);
}

TEST_F(ViewerExportTest, CallsOutOfOrderRefused) {
  Square sq;
  // SetUp has left no representation, so both opening a surface and writing must fail, and the
  // failed write must not create its file.
  EXPECT_EQ(CreateSurfacicRepWithGeomSag(0, 0.1f, 2), -1) << "no representation";
  EXPECT_EQ(WriteVRP((_dir / "none.vrp").c_str()), -1);
  EXPECT_FALSE(std::filesystem::exists(_dir / "none.vrp"));
  CreateBagRep(0);
  EXPECT_EQ(Create3DFaceGP(sq.coordinates.data(), 12, sq.normals.data(), 12, sq.indices.data(), 2, 0, 0, 0, 0, 0, 0,
                           sq.color),
            -1)
      << "no open surface";
  // The bag exists by now but has no open surface, so there is nothing to close.
  EXPECT_EQ(CreateLODs(), -1);
}

TEST_F(ViewerExportTest, FailedWriteLeavesNoFile) {
  const std::vector<std::string> targets = {
      _dir / "missing/folder/out.vrp",  // no such folder
      _dir / "taken",                   // a folder stands at the name
  };
  // Makes the second target a name that a file cannot take, so the write fails at the destination
  // itself, whereas the first target fails for want of a parent folder.
  std::filesystem::create_directory(_dir / "taken");
  for (const std::string& target : targets) {
    CreateBagRep(0);
    CreateSurfacicRepWithGeomSag(0, 0.1f, 2);
    EXPECT_EQ(WriteVRP(target.c_str()), -1) << target;
  }
  // Only the folder made above is there: no temporary or partial file.
  std::vector<std::string> left;
  for (const auto& e : std::filesystem::directory_iterator(_dir.Path())) left.push_back(e.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{"taken"});
  EXPECT_TRUE(std::filesystem::is_empty(_dir / "taken"));
}

TEST(VRPReader, DamagedFilesRefused) {
  ZYLVRPModel model;
  model._Surfaces.resize(1);
  ZYLVRPFace face;
  face._Coordinates = {0, 0, 0, 1, 0, 0, 0, 1, 0};
  // The coordinates serve as normals because only their number matters here: one normal for each
  // of the 3 vertices.
  face._Normals = face._Coordinates;
  face._Vertices = {0, 1, 2};
  model._Surfaces[0]._Faces.push_back(face);
  const std::string good = ZYLEncodeVRP(model);
  ZYLVRPModel back;
  // The undamaged bytes must be accepted first; otherwise the refusals below would prove nothing
  // about the damage.
  ASSERT_EQ(ZYLVRPReader::ReadBuffer(good.data(), good.size(), back), 0);

  // Tries every proper prefix, from no bytes at all to one byte short, so that a cut inside any
  // field or between two fields is refused.
  for (size_t cut = 0; cut < good.size(); ++cut)
    EXPECT_EQ(ZYLVRPReader::ReadBuffer(good.data(), cut, back), -1) << "cut at " << cut;
  // One extra byte must also be refused: the content has to end exactly where the file does.
  std::string longer = good + '\0';
  EXPECT_EQ(ZYLVRPReader::ReadBuffer(longer.data(), longer.size(), back), -1);

  std::string huge = good;
  // With all four bytes set, the count is far more than the few bytes that follow could hold, and
  // the reader must answer -1 instead of relying on it.
  huge[8] = huge[9] = huge[10] = huge[11] = '\xff';  // surface count 2^32-1
  EXPECT_EQ(ZYLVRPReader::ReadBuffer(huge.data(), huge.size(), back), -1);

  std::string outOfRange = good;
  // The vertex numbers end the file, four bytes each with the low byte first, so this turns the
  // last one from 2 into 3, where 0 to 2 are valid.
  outOfRange[outOfRange.size() - 4] = 3;  // last vertex number 3 of 3 vertices
  std::string error;
  EXPECT_EQ(ZYLVRPReader::ReadBuffer(outOfRange.data(), outOfRange.size(), back, &error), -1);
  // The message shows that the range check refused the file, and not some other test that the
  // change happened to upset.
  EXPECT_EQ(error, "vertex number out of range");

  std::string magic = good;
  magic[0] = 'X';
  EXPECT_EQ(ZYLVRPReader::ReadBuffer(magic.data(), magic.size(), back), -1);
}

}  // namespace
