// Dress-ups rebuilt under a later feature: a chamfer, a draft and a shell
// of a 20 x 10 x 10 box, each followed by a thickness of the bottom face,
// saved, read back and rebuilt in order. Each dress-up reads its inputs on
// the body it works on (its input), not on the later thickness's result, so
// both rebuild the same solids as before.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "DressUpPartTest.h"
#include "ZYLIPrtDressUpFeatures.h"
#include "ZYLKRNContainer.h"

namespace dress_up_rebuild {

using dress_up_part::At;
using dress_up_part::Both;
using dress_up_part::Where;

// A box's volume once its sides are drafted inward by a slope s over its
// height about its bottom: a prismatoid, h / 6 (bottom + 4 middle + top).
double DraftedVolume(double iA, double iB, double iH, double iSlope) {
  const auto area = [&](double iInset) { return (iA - 2 * iInset) * (iB - 2 * iInset); };
  return iH / 6 * (area(0) + 4 * area(iSlope * iH / 2) + area(iSlope * iH));
}

class DressUpRebuildTest : public dress_up_part::DressUpPartTest {
 protected:
  DressUpRebuildTest() : DressUpPartTest("dress-up rebuild session") {}
  void TearDown() override {
    DressUpPartTest::TearDown();
    if (!_saved.empty()) {
      std::error_code ec;
      std::filesystem::remove(_saved, ec);
      _saved.clear();
    }
  }
  // Saves the part as it stands; answers the size of the file.
  uintmax_t SavedSize() {
    _saved = (std::filesystem::temp_directory_path() / ("rebuild_" + std::to_string(::getpid()) + ".ZYLPart")).string();
    document->storageName(_saved.c_str());
    ZYLIPersistent_var(document)->SaveAs(_saved.c_str(), 0);
    std::error_code ec;
    return std::filesystem::file_size(_saved, ec);
  }
  // The bodies of the part's geometry and all its objects.
  std::pair<int, size_t> Geometry() const {
    std::vector<ZYLKRNObject*> objects;
    part->GetGeometricContainer()->GetContainer()->ListObjects(objects);
    const auto bodies = std::count_if(objects.begin(), objects.end(), [](ZYLKRNObject* o) {
      return dynamic_cast<ZYLBody*>(o->GetInterface()) != nullptr;
    });
    return {static_cast<int>(bodies), objects.size()};
  }
  // Saves the part, closes the session and reads the part back.
  void SaveAndReopen() {
    _saved = (std::filesystem::temp_directory_path() / ("rebuild_" + std::to_string(::getpid()) + ".ZYLPart")).string();
    document->storageName(_saved.c_str());
    ZYLIPersistent_var(document)->SaveAs(_saved.c_str(), 0);
    ASSERT_TRUE(std::filesystem::exists(_saved));
    part = nullptr;
    body = nullptr;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    Delete_Session(Session(), 0, 0);
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(Session(), session), S_OK);
    ZYLPartDocDefineTypes();
    document = ZYLDocument::Create("ZYLPart", "");
    document->storageName(_saved.c_str());
    ZYLIPersistent_var(document)->Load(_saved.c_str(), 0);
    part = ZYLPartDocGetPart(document);
    ASSERT_NE(part, nullptr);
  }
  ZYLISpecObject_var Named(const std::string& iName) {
    for (ZYLSpecObject* feature : part->GetPrtPart()->GetMainTool()->GetFeatures())
      if (std::string(ZYLPrtFHandler(feature)->GetName().ConvertToChar()) == iName) return ZYLPrtFHandler(feature);
    return ZYLISpecObject_var();
  }
  // What a result measures: volume and distinct cells (valid).
  struct Measure {
    double volume = 0;
    PeerCounts counts;
  };
  static Measure Measured(ZYLBody* iBody) {
    Measure measure;
    if (!iBody) {
      ADD_FAILURE() << "no result";
      return measure;
    }
    const PeerConversion ours = PeerShapeOfBody(iBody);
    EXPECT_TRUE(ours.failure.empty()) << ours.failure;
    EXPECT_TRUE(PeerValid(ours.shape));
    measure.volume = PeerVolume(ours.shape);
    measure.counts = PeerCountBody(iBody);
    return measure;
  }
  static void ExpectSame(const Measure& iAgain, const Measure& iBefore) {
    EXPECT_NEAR(iAgain.volume, iBefore.volume, 1e-6 * iBefore.volume);
    EXPECT_EQ(iAgain.counts, iBefore.counts);
  }

 private:
  std::string _saved;
};

TEST_F(DressUpRebuildTest, DressUpsUnderALaterFeatureRebuildTheSameSolids) {
  const Where bottom = At(2, 0), top = At(2, 10), front = At(1, 0);
  const struct {
    const char* kind;
    std::function<ZYLISpecObject_var()> make;
    double volume;  // of the dress-up's result
  } rows[] = {
      {"chamfer of the top front edge",
       [&] {
         ZYLPrtFeatureList edges;
         edges.Append(Cell(1, Both(top, front)));
         return Factory()->CreateChamfer(edges, 0, 0, 2, 3, 0, ZYLISpecObject_var());
       },
       2000 - 20 * 3},
      {"draft of the four sides on the bottom",
       [&] {
         ZYLPrtFeatureList sides;
         for (const Where& side : {At(0, 0), At(0, 20), At(1, 0), At(1, 10)}) sides.Append(Cell(2, side));
         const double pull[3] = {0, 0, 1};
         return Factory()->CreateDraft(sides, 0, Cell(2, bottom), 0, ZYLISpecObject_var(), pull,
                                       ZYLISpecObject_var(), 0, 5, 0);
       },
       DraftedVolume(20, 10, 10, std::tan(5 * M_PI / 180))},
      {"shell open at the top",
       [&] {
         ZYLPrtFeatureList faces;
         faces.Append(Cell(2, top));
         return Factory()->CreateShell(faces, 1, 0);
       },
       2000 - 18 * 8 * 9},
  };
  // Each row on a part of its own; a row that fails leaves the others to run.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.kind);
    [&] {
      TearDown();
      SetUp();
      Base(PeerBox(0, 0, 0, 20, 10, 10));
      ZYLISpecObject_var dressUp = row.make();
      ASSERT_TRUE(dressUp);
      ASSERT_EQ(Built(dressUp), "");
      const Measure first = Measured(Result(dressUp));
      EXPECT_NEAR(first.volume, row.volume, 1e-6 * row.volume);
      // The later feature: a thickness of 1 on the bottom face, named on the
      // box and followed through the dress-up.
      ZYLPrtFeatureList faces;
      faces.Append(Cell(2, bottom));
      ZYLISpecObject_var later = Factory()->CreateThickness(faces, 1);
      ASSERT_TRUE(later);
      ASSERT_EQ(Built(later), "");
      const Measure last = Measured(Result(later));
      EXPECT_GT(last.volume, first.volume + 100);
      const std::string names[] = {dressUp->GetName().ConvertToChar(), later->GetName().ConvertToChar()};
      dressUp = later = ZYLISpecObject_var();
      ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
      const ZYLISpecObject_var again = Named(names[0]), laterAgain = Named(names[1]);
      ASSERT_TRUE(again);
      ASSERT_TRUE(laterAgain);
      // Rebuilt in order while the part's body is still the thickness's result.
      ASSERT_EQ(Built(again), "");
      ExpectSame(Measured(Result(again)), first);
      ASSERT_EQ(Built(laterAgain), "");
      ExpectSame(Measured(Result(laterAgain)), last);
      EXPECT_EQ(part->GetBRepContainer()->GetCurrentBody(), Result(laterAgain));
    }();
  }
}

// A fillet rebuilt again and again under a later thickness: each build's
// result takes the place of the last in the part's geometry, so the part's
// bodies, objects and saved file stay as they were after the first build;
// an aborted change of radius rebuilds the radius it had; the part saved
// after the rebuilds reads back and rebuilds the same solids.
TEST_F(DressUpRebuildTest, RebuiltDressUpsLeaveNoFormerResultBehind) {
  Base(PeerBox(0, 0, 0, 20, 10, 10));
  ZYLPrtFeatureList edges;
  edges.Append(Cell(1, Both(At(2, 10), At(1, 0))));
  ZYLISpecObject_var fillet = Factory()->CreateFillet(edges, 0, 2.0, ZYLISpecObject_var());
  ASSERT_TRUE(fillet);
  ZYLPrtFeatureList faces;
  faces.Append(Cell(2, At(2, 0)));
  ZYLISpecObject_var later = Factory()->CreateThickness(faces, 1);
  ASSERT_TRUE(later);
  ASSERT_EQ(Built(fillet), "");
  ASSERT_EQ(Built(later), "");
  const Measure first = Measured(Result(fillet)), last = Measured(Result(later));
  EXPECT_NEAR(first.volume, 2000 - 20 * (4 - M_PI), 1e-6 * 2000);
  const std::pair<int, size_t> geometry = Geometry();
  const uintmax_t size = SavedSize();
  ASSERT_GT(size, 0u);
  for (int rebuild = 1; rebuild <= 4; ++rebuild) {
    SCOPED_TRACE(rebuild);
    ASSERT_EQ(Built(fillet), "");
    ASSERT_EQ(Built(later), "");
    EXPECT_EQ(Geometry(), geometry);
    EXPECT_EQ(SavedSize(), size);
  }
  ExpectSame(Measured(Result(later)), last);

  // A change of radius built, then aborted: the radius and the solids it
  // had come back on the next build; the bodies stay as many.
  part->SetUndoLog(1);
  const int change = part->NewTransaction();
  ZYLIEdgeFillet_var(fillet.Get())->ModifyRadius(3.0);
  ASSERT_EQ(Built(fillet), "");
  ASSERT_EQ(Built(later), "");
  EXPECT_NEAR(Measured(Result(fillet)).volume, 2000 - 20 * 9 * (1 - M_PI / 4), 1e-6 * 2000);
  part->AbortTransaction(change);
  for (const ZYLISpecObject_var& feature : {fillet, later})
    EXPECT_FALSE(ZYLKRNObject::FromInterface(Result(feature))->IsDeleted());
  // The part's update after the undo rebuilds what the undo put out of date.
  EXPECT_FALSE(fillet->IsUpToDate());
  EXPECT_FALSE(later->IsUpToDate());
  fillet->Update();
  EXPECT_TRUE(fillet->IsUpToDate());
  later->Update();
  ExpectSame(Measured(Result(fillet)), first);
  ExpectSame(Measured(Result(later)), last);
  EXPECT_EQ(Geometry().first, geometry.first);

  const std::string names[] = {fillet->GetName().ConvertToChar(), later->GetName().ConvertToChar()};
  fillet = later = ZYLISpecObject_var();
  ASSERT_NO_FATAL_FAILURE(SaveAndReopen());
  const ZYLISpecObject_var again = Named(names[0]), laterAgain = Named(names[1]);
  ASSERT_TRUE(again);
  ASSERT_TRUE(laterAgain);
  ExpectSame(Measured(Result(laterAgain)), last);
  ASSERT_EQ(Built(again), "");
  ExpectSame(Measured(Result(again)), first);
  ASSERT_EQ(Built(laterAgain), "");
  ExpectSame(Measured(Result(laterAgain)), last);
}

}  // namespace dress_up_rebuild
