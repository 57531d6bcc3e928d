// Viewer cache, path split and the faceted-file route.
#include "TestViewerExportSupport.h"
#include "ZYLSettingRepository.h"
#include "ZYLSlpReader.h"
#include "ZYLViewerExport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

class ViewerCacheTest : public ::testing::Test {
 protected:
  // The reset comes first so that no representation or cache state from an earlier test is carried
  // in. The repository pointer is looked up again for each test, since TearDown resets the
  // repositories.
  void SetUp() override {
    ZYLViewerExportReset();
    _repository = ZYLSettingRepository::GetRepository("ZYLMONGXCache");
    ASSERT_NE(_repository, nullptr);
  }
  void TearDown() override {
    ZYLSettingRepository::ResetRepositories();
    ZYLViewerExportReset();
  }
  // Writes the switch and a folder inside the scratch directory, so that an active cache stays out
  // of the user's own. The folder is set even when iOn is 0, which shows that the switch alone
  // decides.
  void Activate(int iOn) {
    _repository->WriteSetting("CacheActivation", &iOn);
    ZYLString folder((_dir / "cache").c_str());
    _repository->WriteSetting("LocalCacheDir", &folder);
  }
  ZYLSettingRepository* _repository = nullptr;
  ScratchFolder _dir;
};

TEST_F(ViewerCacheTest, OffAnswersMinusTwo) {
  // Both outputs start with junk, so the checks below prove that the call clears them even when
  // the cache is off.
  char path[260] = "x";
  int size = 7;
  EXPECT_EQ(OpenToReadInCacheWrapper("/a/bolt.prt", "vrp", path, &size), -2);
  EXPECT_EQ(size, 0);
  EXPECT_STREQ(path, "");
  EXPECT_EQ(OpenToWriteInCacheWrapper("/a/bolt.prt", "vrp", path), -2);
  EXPECT_EQ(SaveCacheWrapper("vrp"), -2);
  Activate(0);
  EXPECT_EQ(OpenToReadInCacheWrapper("/a/bolt.prt", "vrp", path, &size), -2);
}

TEST_F(ViewerCacheTest, EntryCountsOnceSaved) {
  Activate(1);
  char readPath[260], writePath[260];
  int size = -1;
  // A source without an entry is not an error: the answer is 0 with size 0, and the path tells
  // where the entry would stand.
  ASSERT_EQ(OpenToReadInCacheWrapper("/a/bolt.prt", "vrp", readPath, &size), 0);
  EXPECT_EQ(size, 0);
  const std::string folder = _dir / "cache/";
  // Searching backwards from position 0 can only match at the start, so this is a prefix test.
  EXPECT_EQ(std::string(readPath).rfind(folder, 0), 0u) << readPath;

  ASSERT_EQ(OpenToWriteInCacheWrapper("/a/bolt.prt", "vrp", writePath), 0);
  // Reading and writing must agree on the path, or a saved entry would not be found again.
  EXPECT_STREQ(writePath, readPath);
  CreateBagRep(0);
  ASSERT_EQ(WriteVRP(writePath), 0);
  ASSERT_EQ(OpenToReadInCacheWrapper("/a/bolt.prt", "vrp", readPath, &size), 0);
  EXPECT_EQ(size, 0) << "written but not recorded";
  // Saving is what makes the entry count: the file was already on disk above, yet its size was
  // given as 0 until this call.
  ASSERT_EQ(SaveCacheWrapper("vrp"), 0);
  ASSERT_EQ(OpenToReadInCacheWrapper("/a/bolt.prt", "vrp", readPath, &size), 0);
  EXPECT_EQ(size, 12) << "an empty VRP file is its 12-byte header and nothing else";
  EXPECT_EQ(size, static_cast<int>(std::filesystem::file_size(readPath)));

  // Same source in '\' spelling: the same entry; another source: another one.
  char other[260];
  ASSERT_EQ(OpenToReadInCacheWrapper("\\a\\bolt.prt", "vrp", other, &size), 0);
  EXPECT_STREQ(other, readPath);
  ASSERT_EQ(OpenToReadInCacheWrapper("/b/bolt.prt", "vrp", other, &size), 0);
  EXPECT_STRNE(other, readPath);
  EXPECT_EQ(size, 0);
}

TEST_F(ViewerCacheTest, BadTypeRefused) {
  Activate(1);
  char path[260];
  int size;
  // The type must be refused when it is empty or holds a slash or a dot, even though the cache is
  // on and the source is good.
  for (const char* type : {"", "../x", "v/rp", "a.b"})
    EXPECT_EQ(OpenToReadInCacheWrapper("/a/bolt.prt", type, path, &size), -1) << type;
}

TEST_F(ViewerCacheTest, ListingAndSizeReadTheRecordedEntries) {
  Activate(1);
  const char* sources[] = {"/a/bolt.prt", "/a/nut.prt"};
  const size_t sizes[] = {1000, 2500};
  // The files are filled with plain characters, not VRP data, because the listing and the total
  // depend only on their sizes.
  for (int i = 0; i < 2; ++i) {
    char path[260];
    ASSERT_EQ(OpenToWriteInCacheWrapper(sources[i], "vrp", path), 0);
    std::ofstream(path) << std::string(sizes[i], 'x');
  }
  char stray[260];
  ASSERT_EQ(OpenToWriteInCacheWrapper("/a/other.prt", "cgr", stray), 0);  // another type
  std::ofstream(stray) << "y";
  // Entries are recorded type by type: one call covers both vrp files, and the cgr file needs its
  // own.
  ASSERT_EQ(SaveCacheWrapper("vrp"), 0);
  ASSERT_EQ(SaveCacheWrapper("cgr"), 0);
  // 1000 + 2500 bytes; the one-byte cgr entry is recorded but does not count towards vrp.
  EXPECT_EQ(SizeUsedInCache("vrp"), 3500);
  std::vector<ZYLString> names, texts;
  int count = -1;
  ASSERT_EQ(ViewCache("vrp", nullptr, names, texts, count), 0);
  ASSERT_EQ(count, 2);
  // Each text is the entry's size in decimal. They are sorted before comparing so that the test
  // does not depend on the order of the listing.
  std::vector<std::string> listed = {texts[0].CastToCharPtr(), texts[1].CastToCharPtr()};
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::string>{"1000", "2500"}));
  // The same cache named by its folder; a folder without cache fails empty.
  ASSERT_EQ(ViewCache("vrp", (_dir / "cache").c_str(), names, texts, count), 0);
  EXPECT_EQ(count, 2);
  std::filesystem::create_directories(_dir / "empty");
  // The count and names still hold the previous answer of 2 entries, so this also checks that a
  // failure empties them.
  EXPECT_EQ(ViewCache("vrp", (_dir / "empty").c_str(), names, texts, count), -1);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(names.empty());
  EXPECT_EQ(ViewCache("../x", nullptr, names, texts, count), -1);
}

TEST_F(ViewerCacheTest, TheFolderVariableComesBeforeTheDefault) {
  int on = 1;
  // Only the switch is written, without Activate, because a folder setting would take precedence
  // over the variable.
  _repository->WriteSetting("CacheActivation", &on);
  ScopedEnv variable("ZYLCache", (_dir / "fromvar").c_str());
  char path[260];
  ASSERT_EQ(OpenToWriteInCacheWrapper("/a/bolt.prt", "vrp", path), 0);
  EXPECT_EQ(std::string(path).rfind((_dir / "fromvar") + "/", 0), 0u) << path;
  std::ofstream(path) << "abc";
  ASSERT_EQ(SaveCacheWrapper("vrp"), 0);
  EXPECT_EQ(SizeUsedInCache("vrp"), 3);
  // The setting, when given, wins.
  Activate(1);
  // The setting now points to a folder where nothing was saved, so 0 in place of 3 shows that the
  // variable's folder is no longer used.
  EXPECT_EQ(SizeUsedInCache("vrp"), 0);
}

TEST(ZYLSplitPathWrapper, Cases) {
  struct Case {
    std::string path;
    int result;
    const char* directory;
    const char* name;
  };
  // Both outputs are 260 characters including the terminator. A name of 260 letters is thus one
  // too long, and then the directory is emptied as well, although "/d" would have fitted.
  const std::vector<Case> cases = {
      {"C:\\a\\b.prt", 0, "C:/a", "b.prt"},
      {"C:\\b.prt", 0, "C:", "b.prt"},
      {"/x/y/", 0, "/x/y", ""},
      {"b", 0, "", "b"},
      {std::string(300, 'a'), -1, "", ""},  // does not fit: refused, not cut
      {"/d/" + std::string(260, 'n'), -1, "", ""},
  };
  for (const Case& c : cases) {
    char directory[260], name[260];
    // Filling with letters leaves no terminator in the buffers, so an empty result can only come
    // from the call itself.
    std::memset(directory, 'z', sizeof directory);
    std::memset(name, 'z', sizeof name);
    EXPECT_EQ(ZYLSplitPathWrapper(c.path.c_str(), directory, name), c.result) << c.path;
    EXPECT_STREQ(directory, c.directory) << c.path;
    EXPECT_STREQ(name, c.name) << c.path;
  }
}

TEST(SlpReader, BadInputNamesItsLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Line numbers start at 1, and 0 stands for a file with no line at all. An unfinished facet is
  // reported where it is noticed: at the last line when the text ends, or at the next facet
  // statement. 1e999 overflows a double and is refused just like nan.
  const std::vector<Case> cases = {
      {"", "line 0: expected \"slp 1\""},
      {"slp 2\n", "line 1: expected \"slp 1\""},
      {"slp 1\nfacet 0 0 1\nvertex 0 0 0\nvertex 1 0 0\n", "line 4: facet needs three vertices"},
      {"slp 1\nfacet 0 0 1\nvertex 0 0 0\nfacet 0 0 1\n", "line 4: facet needs three vertices"},
      {"slp 1\nvertex 0 0 0\n", "line 2: vertex outside a facet"},
      {"slp 1\nfacet 0 0\n", "line 2: facet needs three numbers"},
      {"slp 1\nfacet 0 0 1\nvertex 0 0 x\n", "line 3: vertex needs three numbers"},
      {"slp 1\nfacet 0 0 1\nvertex 0 0 nan\n", "line 3: vertex needs three numbers"},
      {"slp 1\nfacet 0 0 1\nvertex 0 0 1e999\n", "line 3: vertex needs three numbers"},
      {"slp 1\nfacet 0 0 1 4\n", "line 2: facet needs three numbers"},
      {"slp 1\ncolor 0 0 300\n", "line 2: color needs three integers from 0 to 255"},
      {"slp 1\nsolid x\n", "line 2: unknown statement"},
  };
  for (const Case& c : cases) {
    ZYLSlpModel model;
    std::string error;
    EXPECT_EQ(ZYLSlpReader::ReadBuffer(c.text, std::strlen(c.text), model, &error), -1) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
  // The line is refused for its length alone, as its content is only a # and filler.
  std::string longLine = "slp 1\n# " + std::string(5000, 'x') + "\n";
  ZYLSlpModel model;
  EXPECT_EQ(ZYLSlpReader::ReadBuffer(longLine.data(), longLine.size(), model), -1);
}

TEST(SLPToBagRep, ScalesAndColours) {
  ScratchFolder dir;
  const std::string path = dir / "part.slp";
  {
    std::ofstream(path) << "slp 1\ncolor 255 0 0\nfacet 0 0 1\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 2 0\n"
                        << "facet 0 0 -1\nvertex 0 0 0\nvertex 0 2 0\nvertex 1 0 0\n";
  }
  ZYLViewerExportReset();
  // A null colour lets the file's own color statement apply; the factor multiplies the vertex
  // coordinates.
  ASSERT_EQ(SLPToBagRep(path.c_str(), 25.4, nullptr), 0);
  const ZYLVRPModel* m = ZYLViewerExportCurrent();
  ASSERT_TRUE(m && m->_Surfaces.size() == 1 && m->_Surfaces[0]._Faces.size() == 1);
  const ZYLVRPFace& f = m->_Surfaces[0]._Faces[0];
  // Two facets of 3 vertices with 3 floats each make 18: vertices are not shared between facets,
  // although these two use the same three points.
  EXPECT_EQ(f._Coordinates.size(), 18u);
  // Element 3 is the x of the second vertex, 1 * 25.4, and element 7 the y of the third, 2 * 25.4.
  EXPECT_FLOAT_EQ(f._Coordinates[3], 25.4f);
  EXPECT_FLOAT_EQ(f._Coordinates[7], 50.8f);
  // The facet normal is repeated for each of its vertices and is not scaled; element 17 is the z
  // of the last one.
  EXPECT_EQ(f._Normals[17], -1.f);
  EXPECT_EQ(f._Vertices, (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(f._Color[0], 255);
  EXPECT_EQ(f._Color[1], 0);

  const int grey[3] = {7, 8, 9};
  // A colour given by the caller takes precedence over the one in the file. No reset is needed
  // before this call, as the new representation takes the place of the previous one.
  ASSERT_EQ(SLPToBagRep(path.c_str(), 1.0, grey), 0);
  EXPECT_EQ(ZYLViewerExportCurrent()->_Surfaces[0]._Faces[0]._Color[2], 9);

  // A refused file leaves the representation being built alone.
  CreateBagRep(0);
  // Kind 3 is the mark by which the surface is recognised after the two refused calls.
  CreateSurfacicRepWithGeomSag(0, 0.1f, 3);
  {
    std::ofstream(path) << "slp 1\nfacet 0 0 1\nvertex 0 0 0\n";
  }
  EXPECT_EQ(SLPToBagRep(path.c_str(), 1.0, nullptr), -1);
  EXPECT_EQ(SLPToBagRep((dir / "missing.slp").c_str(), 1.0, nullptr), -1);
  ASSERT_NE(ZYLViewerExportCurrent(), nullptr);
  EXPECT_EQ(ZYLViewerExportCurrent()->_Surfaces[0]._Kind, 3);
  // There is no fixture here to clean up, so the shared representation is dropped by hand.
  ZYLViewerExportReset();
}

}  // namespace
