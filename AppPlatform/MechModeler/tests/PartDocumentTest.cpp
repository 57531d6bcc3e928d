// The part document: saved with its features, its geometry and the reports
// in the geometric container's stream, then opened in a fresh session where
// a featurized face decodes to the same cell; every part document answers
// its release numbers.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "BoxFixture.h"
#include "OwnValues.h"
#include "ZYLBody.h"
#include "ZYLDocument.h"
#include "ZYLICkeParm.h"
#include "ZYLIDescendants.h"
#include "ZYLIDocumentInterfaces.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLOMErrors.h"
#include "ZYLObjectModelerTrace.h"
#include "ZYLKRNDebug.h"
#include "ZYLKRNObject.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMOSaveLoad.h"
#include "ZYLMfBRep.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLPartDocument.h"
#include "ZYLPrtCont.h"
#include "ZYLSession.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

namespace {

class PartDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    _folder = std::filesystem::temp_directory_path() /
              ("mmpartdoc_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(_folder);
    NewSession();
  }
  void TearDown() override {
    CloseSession();
    std::error_code ec;
    std::filesystem::remove_all(_folder, ec);
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck);
  }
  void CloseSession() {
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
  }
  void NewSession() {
    CloseSession();
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(kSession, session), S_OK);
  }
  static uint32_t SessionErrorId() {
    ZYLISaveLoadError_var keeper(ZYLSession::GetPtrSession());
    ZYLSaveLoadError* error = keeper ? keeper->GetSaveLoadError() : nullptr;
    return error ? error->GetId() : 0;
  }
  static constexpr const char* kSession = "part document session";
  std::filesystem::path _folder;
  ZYLMOExtTestPlugIn _plugIn;

 private:
  int _previousCheck = 0;
};

TEST_F(PartDocumentTest, SavedPartReopensWithItsFeaturesGeometryAndReports) {
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = ZYLPartDocCreate(document);
  ASSERT_NE(part, nullptr);
  ASSERT_NE(part->GetPart(), nullptr);
  ZYLIPartDoc_var partDoc(document);
  ASSERT_TRUE(partDoc);
  int release = 0, level = 0;
  partDoc->GetReleaseNumbers(release, level);
  EXPECT_EQ(release, ZYLPrtContRelease);
  EXPECT_EQ(level, ZYLPrtContLevel);
  // The part's container of a document makes parameters too.
  ZYLICkeParmFactory_var parameters(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
  ASSERT_TRUE(parameters);
  ASSERT_NE(parameters->GetFactory(), nullptr);
  EXPECT_EQ(parameters->GetFactory()->GetContainer(), part);
  EXPECT_EQ(parameters->GetFactory()->CreateLength("Depth", 5.0)->Value(), 5.0);

  // A pad reporting a box; a child aggregated under it.
  ZYLSpecObject* pad = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Pad.1"));
  ZYLSpecObject* child = part->LocateStartUp(ZYLUnicodeString(MfBrep))->Instanciate(ZYLUnicodeString("B.1"));
  ZYLIDescendants_var(pad)->AddChild(ZYLISpecObject_var(child));
  ZYLSpecObject* pocket = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Pocket.1"));
  part->GetPrtPart()->GetMainTool()->AppendFeature(pad);
  part->GetPrtPart()->GetMainTool()->AppendFeature(pocket);
  BoxFixture box(*static_cast<ZYLGeoFactoryKRN*>(part->GetGeometricContainer()));
  ZYLBody* body = box.Box(10);
  ZYLMfProcReport* report = part->GetBRepContainer()->CreateReport("Pad.1", {"Sketch.1"}, {MfKeyNone, MfKeyTop});
  report->ReportCreation(box.faces[1], MfKeyTop);
  report->StoreBody(body);
  const std::string name = ZYLMfPrintable(ZYLMfFeaturize(box.faces[1], *part->GetBRepContainer()));
  const uint32_t tag = ZYLKRNObject::FromInterface(box.faces[1])->GetPersistentTag();
  ZYLISpecObject_var brep = ZYLIMfBRepFactory_var(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)))
                                ->CreateBRepFeature(box.faces[1], MfPermanentBody);
  ASSERT_TRUE(brep);
  ZYLIDescendants_var(pad)->AddChild(brep);
  brep = NULL_var;
  ZYLISpecObject_var padResult;
  ASSERT_EQ(ZYLIShapeInOutAccess_var(pad)->GetResultOUT(padResult), S_OK);
  const std::string padResultName = padResult->GetSpecObject()->GetDisplayName().ConvertToChar();
  padResult = NULL_var;
  part->GetScopeContainer()->CreateReport("Pad.1", {}, {MfKeyNone});

  const std::string path = (_folder / "Part1.ZYLPart").string();
  document->storageName(path.c_str());
  ZYLIPersistent_var(document)->SaveAs(path.c_str(), 0);
  ASSERT_EQ(SessionErrorId(), 0u);
  ASSERT_TRUE(std::filesystem::exists(path));

  NewSession();
  ZYLPartDocDefineTypes();
  ZYLDocument* reopened = ZYLDocument::Create("ZYLPart", "");
  reopened->storageName(path.c_str());
  ZYLIPersistent_var(reopened)->Load(path.c_str(), 0);
  ASSERT_EQ(SessionErrorId(), 0u);
  ZYLPrtCont* back = ZYLPartDocGetPart(reopened);
  ASSERT_NE(back, nullptr);
  ASSERT_NE(back->GetPart(), nullptr);
  EXPECT_EQ(std::string(back->GetPart()->GetName().ConvertToChar()), "Part1");
  // The part read back answers its interfaces again; a reopened part has
  // no current feature.
  ZYLIPrtContainer_var backPart(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(back)));
  ASSERT_TRUE(backPart);
  ZYLIPrtPart_var backPrtPart(backPart->GetPart());
  ASSERT_TRUE(backPrtPart);
  EXPECT_EQ(backPrtPart->GetCurrentFeature(), nullptr);
  ZYLIMechanicalTool_var tool = backPrtPart->GetMainTool();
  ASSERT_TRUE(tool);
  ASSERT_EQ(tool->GetFeatures().size(), 2u);
  EXPECT_EQ(std::string(tool->GetLastFeature()->GetName().ConvertToChar()), "Pocket.1");
  ZYLISpecObject_var previous = ZYLIShapeFeatureBody_var(tool->GetLastFeature())->GetPreviousShape();
  ASSERT_TRUE(previous);
  EXPECT_EQ(std::string(previous->GetName().ConvertToChar()), "Pad.1");
  ASSERT_EQ(back->GetBRepContainer()->GetNumberOfReports(), 1);
  EXPECT_EQ(back->GetScopeContainer()->GetNumberOfReports(), 1);
  const std::vector<ZYLCell*> cells = ZYLBRepDecode(name, *back->GetBRepContainer());
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(ZYLKRNObject::FromInterface(cells[0])->GetPersistentTag(), tag);
  // The B-rep feature read back (the pad's second child) finds the same
  // cell through its part.
  ZYLListVal<ZYLISpecObject_var> padChildren;
  ZYLIDescendants_var(back->FindInstanceByName(ZYLUnicodeString("Pad.1")))->ListChildren(nullptr, padChildren);
  ASSERT_EQ(padChildren.Size(), 2);
  ZYLIMfBRep_var brepBack(padChildren[2]);
  ASSERT_TRUE(brepBack);
  EXPECT_EQ(brepBack->GetBRepVersion(), MFBRepVersion_QRV3);
  EXPECT_EQ(std::string(brepBack->GetPrintableName().ConvertToChar()), name);
  std::vector<ZYLCell*> brepCells;
  ASSERT_EQ(brepBack->GetCells(brepCells), S_OK);
  EXPECT_EQ(brepCells, cells);
  ZYLSpecObject* padBack = back->FindInstanceByName(ZYLUnicodeString("Pad.1"));
  ASSERT_NE(padBack, nullptr);
  // The pad's result feature is read back as its component.
  ZYLISpecObject_var resultBack;
  ASSERT_EQ(ZYLIShapeInOutAccess_var(padBack)->GetResultOUT(resultBack), S_OK);
  EXPECT_EQ(resultBack->GetSpecObject()->GetFatherObject(), padBack);
  EXPECT_EQ(std::string(resultBack->GetSpecObject()->GetDisplayName().ConvertToChar()), padResultName);
  ZYLListVal<ZYLISpecObject_var> children;
  ZYLIDescendants_var(padBack)->ListChildren(nullptr, children);
  ASSERT_EQ(children.Size(), 2);
  EXPECT_EQ(std::string(children[1]->GetName().ConvertToChar()), "B.1");
  // The children read back are known as held: added again, each stays once.
  ZYLIDescendants_var(padBack)->AddChild(children[1]);
  ZYLIDescendants_var(padBack)->AddChild(children[2]);
  ZYLListVal<ZYLISpecObject_var> again;
  ZYLIDescendants_var(padBack)->ListChildren(nullptr, again);
  EXPECT_EQ(again.Size(), 2);
  EXPECT_TRUE(ZYLIPartDoc_var(reopened));
}

// What a part read back shows of its main body, its defaults and its
// tree, the startups holding nothing of it.
void ExpectPartOnItsInstances(ZYLPrtCont* iPart) {
  ZYLSpecObject* body = iPart->GetMainToolFeature();
  ZYLSpecObject* defaults = iPart->GetDefaultValueHolder();
  ASSERT_NE(body, nullptr);
  ASSERT_NE(defaults, nullptr);
  ZYLSpecObject* bodyType = iPart->LocateStartUp(ZYLUnicodeString("PartBody"));
  ZYLSpecObject* defaultsType = iPart->LocateStartUp(ZYLUnicodeString("PartDefaults"));
  EXPECT_FALSE(body->IsAStartUp());
  EXPECT_EQ(std::string(body->GetName().ConvertToChar()), "PartBody");
  EXPECT_FALSE(defaults->IsAStartUp());
  EXPECT_TRUE(OwnValues(bodyType).empty());
  EXPECT_TRUE(OwnValues(defaultsType).empty());
  for (ZYLSpecObject* feature : iPart->GetInstanceList(1)) {
    if (!feature) continue;
    EXPECT_NE(feature->GetOwnerTable(), bodyType) << feature->GetName().ConvertToChar();
    EXPECT_NE(feature->GetFatherObject(), bodyType) << feature->GetName().ConvertToChar();
  }
  // The tree: the body's features under their names, numbered in it.
  ZYLIMechanicalTool_var tool(static_cast<ZYLBaseUnknown*>(body));
  std::vector<std::string> names;
  for (ZYLSpecObject* feature : tool->GetFeatures()) {
    names.emplace_back(ZYLISpecObject_var(feature)->GetName().ConvertToChar());
    EXPECT_EQ(feature->GetOwnerTable(), body);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Pad.1", "Pad.2"}));
  ZYLISpecObject_var input;
  ZYLIShapeInOutAccess_var(tool->GetLastFeature())->GetInputFeature(input);
  ASSERT_TRUE(input);
  EXPECT_EQ(input->GetSpecObject(), tool->GetFirstFeature());
  ZYLSpecObject* result = ZYLMfToolResultIfAny(body);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->GetFatherObject(), body);
  EXPECT_EQ(ZYLIShapeFeatureProperties_var(body)->GetPolarity(), ZYLUnicodeString("Add"));
  // The part's children: the main body and the open body, each once.
  ZYLListVal<ZYLISpecObject_var> children;
  ZYLIDescendants_var(iPart->GetPart())->ListChildren(nullptr, children);
  std::vector<ZYLSpecObject*> listed;
  for (int i = 1; i <= children.Size(); ++i) listed.push_back(children[i]->GetSpecObject());
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0], body);
  EXPECT_EQ(std::string(listed[1]->GetName().ConvertToChar()), "OpenBody.1");
  // The defaults.
  EXPECT_EQ(defaults->GetInteger("CreationRelease"), 5);
  EXPECT_EQ(defaults->GetDouble("Hole_Depth"), 12.5);
  // The solid: the last feature's stored body (tag 99 when it was saved).
  std::unique_ptr<ZYLListValZYLBaseUnknown_var> bodies(ZYLISpecObject_var(body)->GetImplementationValue("ZYLBody"));
  ASSERT_NE(bodies, nullptr);
  ASSERT_EQ(bodies->Size(), 1);
  auto* solid = dynamic_cast<ZYLBody*>((*bodies)[1].Get());
  ASSERT_NE(solid, nullptr);
  EXPECT_EQ(ZYLKRNObject::FromInterface(solid)->GetPersistentTag(), 99u);
}

// A part saved when its main body and defaults were their types' startups
// (the file was written so): read back, the startups' data is the
// instances', the tree, names and solid as they were; a feature added is
// numbered after the others; saved and read again, the same.
TEST_F(PartDocumentTest, AnOlderPartReopensWithItsDataOnTheInstances) {
  const std::filesystem::path old = _folder / "Old.ZYLPart";
  std::filesystem::copy_file(std::filesystem::path(ZYL_MECHMODELER_TEST_DATA) / "OldLayoutPart.ZYLPart", old);
  ZYLPartDocDefineTypes();
  ZYLDocument* document = ZYLDocument::Create("ZYLPart", "");
  document->storageName(old.c_str());
  ZYLIPersistent_var(document)->Load(old.c_str(), 0);
  ASSERT_EQ(SessionErrorId(), 0u);
  ZYLPrtCont* part = ZYLPartDocGetPart(document);
  ASSERT_NE(part, nullptr);
  ExpectPartOnItsInstances(part);
  if (HasFatalFailure()) return;
  // The numbering goes on in the main body.
  ZYLSpecObject* third = part->LocateStartUp(ZYLUnicodeString("Pad"))->Instanciate();
  ASSERT_EQ(ZYLMfInsertInProceduralView(third), S_OK);
  EXPECT_EQ(std::string(ZYLISpecObject_var(third)->GetName().ConvertToChar()), "Pad.3");
  ZYLIMechanicalTool_var(part->GetMainToolFeature())->RemoveFeature(third);
  third->remove(0, 0);

  const std::string path = (_folder / "Again.ZYLPart").string();
  document->storageName(path.c_str());
  ZYLIPersistent_var(document)->SaveAs(path.c_str(), 0);
  ASSERT_EQ(SessionErrorId(), 0u);
  NewSession();
  ZYLPartDocDefineTypes();
  ZYLDocument* again = ZYLDocument::Create("ZYLPart", "");
  again->storageName(path.c_str());
  ZYLIPersistent_var(again)->Load(path.c_str(), 0);
  ASSERT_EQ(SessionErrorId(), 0u);
  ZYLPrtCont* back = ZYLPartDocGetPart(again);
  ASSERT_NE(back, nullptr);
  ExpectPartOnItsInstances(back);
}

// A part document made by other means answers its release numbers too.
TEST_F(PartDocumentTest, EveryPartDocumentAnswersItsRelease) {
  ZYLDocument* document = ZYLDocument::Create("ZYLPart", "");
  ZYLIPartDoc_var partDoc(document);
  ASSERT_TRUE(partDoc);
  int release = 0, level = 0;
  partDoc->GetReleaseNumbers(release, level);
  EXPECT_EQ(release, ZYLPrtContRelease);
  EXPECT_EQ(level, ZYLPrtContLevel);
}

}  // namespace

#include "ZYLMOExtInterfaces.h"

namespace {

// A geometric container stream read back whole, and damaged ones refused
// without touching the geometry.
TEST_F(PartDocumentTest, GeometricStreamsDamagedAreRefused) {
  ZYLPrtGeoCont* written = new ZYLPrtGeoCont;
  written->GetGeometry()->brep->CreateReport("Pad.1", {}, {MfKeyNone});
  ZYLStreamArea* area = nullptr;
  ASSERT_EQ(written->Stream(area), S_OK);
  ASSERT_NE(area, nullptr);
  const auto* bytes = static_cast<const uint8_t*>(area->Get());
  const std::vector<uint8_t> whole(bytes, bytes + area->length());
  ZYLFreeStreamArea(area);
  written->Release();

  const struct {
    const char* what;
    size_t keep;       // bytes kept from the start
    size_t flip;       // a byte changed (past the end: none)
    HRESULT expected;
  } rows[] = {{"whole", whole.size(), whole.size(), S_OK},
              {"empty", 0, whole.size(), S_OK},
              {"bad magic", whole.size(), 0, E_FAIL},
              {"bad version", whole.size(), 4, E_FAIL},
              {"truncated container", 20, whole.size(), E_FAIL},
              {"truncated reports", whole.size() - 2, whole.size(), E_FAIL}};
  for (const auto& row : rows) {
    std::vector<uint8_t> data(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(row.keep));
    if (row.flip < data.size()) data[row.flip] ^= 0xFF;
    ZYLPrtGeoCont* read = new ZYLPrtGeoCont;
    ZYLStreamArea* in = ZYLNewStreamArea(data.data(), static_cast<uint32_t>(data.size()));
    EXPECT_EQ(read->UnStream(in), row.expected) << row.what;
    EXPECT_EQ(read->GetGeometry()->brep->GetNumberOfReports(), row.expected == S_OK && row.keep ? 1 : 0) << row.what;
    ZYLFreeStreamArea(in);
    read->Release();
  }
}

// A saved part whose geometric container no longer reads: the part's
// geometry loads on first use, and that failure is the session's load
// error, not an empty part taken for the saved one.
TEST_F(PartDocumentTest, APartWhoseGeometryFailsToReadReportsTheLoadError) {
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = ZYLPartDocCreate(document);
  ASSERT_NE(part, nullptr);
  BoxFixture box(*static_cast<ZYLGeoFactoryKRN*>(part->GetGeometricContainer()));
  part->GetBRepContainer()->CreateReport("Pad.1", {}, {MfKeyNone})->StoreBody(box.Box(10));
  const std::string path = (_folder / "Damaged.ZYLPart").string();
  document->storageName(path.c_str());
  ZYLIPersistent_var(document)->SaveAs(path.c_str(), 0);
  ASSERT_EQ(SessionErrorId(), 0u);

  // The kernel container's own header, just past the geometric stream's
  // (magic, version, length), is made wrong in the file.
  std::vector<char> bytes;
  {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const char magic[] = {static_cast<char>(ZYLPrtGeoContMagic & 0xFF), static_cast<char>((ZYLPrtGeoContMagic >> 8) & 0xFF),
                        static_cast<char>((ZYLPrtGeoContMagic >> 16) & 0xFF),
                        static_cast<char>((ZYLPrtGeoContMagic >> 24) & 0xFF)};
  const auto at = std::search(bytes.begin(), bytes.end(), std::begin(magic), std::end(magic));
  ASSERT_NE(at, bytes.end());
  ASSERT_GT(bytes.end() - at, 9);
  at[9] = static_cast<char>(at[9] ^ 0xFF);
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  NewSession();
  ZYLPartDocDefineTypes();
  ZYLDocument* reopened = ZYLDocument::Create("ZYLPart", "");
  reopened->storageName(path.c_str());
  ZYLIPersistent_var(reopened)->Load(path.c_str(), 0);
  ZYLPrtCont* back = ZYLPartDocGetPart(reopened);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetBRepContainer()->GetNumberOfReports(), 0);
  EXPECT_EQ(SessionErrorId(), ZYLMOErrUnstream);
}

// A part whose geometry failed to read has nothing of its own to write: a
// save to a new file either takes the stored stream along unchanged (a
// whole copy of the stored file) or writes no file, and a save over its own
// file leaves the stored stream as it was; none gives a file that reads
// back as an empty part.
TEST_F(PartDocumentTest, APartWhoseGeometryFailedToReadKeepsItsStoredStream) {
  const std::string copy = (_folder / "Damaged.ZYLPart").string();
  {
    ZYLDocument* document = nullptr;
    ZYLPrtCont* part = ZYLPartDocCreate(document);
    ASSERT_NE(part, nullptr);
    BoxFixture box(*static_cast<ZYLGeoFactoryKRN*>(part->GetGeometricContainer()));
    part->GetBRepContainer()->CreateReport("Pad.1", {}, {MfKeyNone})->StoreBody(box.Box(10));
    document->storageName(copy.c_str());
    ZYLIPersistent_var(document)->SaveAs(copy.c_str(), 0);
    ASSERT_EQ(SessionErrorId(), 0u);
  }
  const auto bytesOf = [](const std::string& iPath) {
    std::ifstream in(iPath, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const char magic[] = {static_cast<char>(ZYLPrtGeoContMagic & 0xFF), static_cast<char>((ZYLPrtGeoContMagic >> 8) & 0xFF),
                        static_cast<char>((ZYLPrtGeoContMagic >> 16) & 0xFF),
                        static_cast<char>((ZYLPrtGeoContMagic >> 24) & 0xFF)};
  // The geometric stream's start: its header and the kernel container's.
  const auto geometryOf = [&](const std::vector<char>& iBytes) {
    const auto at = std::search(iBytes.begin(), iBytes.end(), std::begin(magic), std::end(magic));
    return iBytes.end() - at < 64 ? std::vector<char>() : std::vector<char>(at, at + 64);
  };
  std::vector<char> damaged = bytesOf(copy);
  {
    const auto at = std::search(damaged.begin(), damaged.end(), std::begin(magic), std::end(magic));
    ASSERT_GT(damaged.end() - at, 64);
    at[9] = static_cast<char>(at[9] ^ 0xFF);
    std::ofstream out(copy, std::ios::binary | std::ios::trunc);
    out.write(damaged.data(), static_cast<std::streamsize>(damaged.size()));
  }
  const std::vector<char> stored = geometryOf(damaged);

  const int32_t partial = ActivePartialLoad;
  const struct {
    const char* what;
    int32_t partialLoad;
    const char* target;  // null: over the file it came from
    bool written;
  } rows[] = {{"new file, whole load", 0, "Whole.ZYLPart", false},
              {"new file, partial load", 1, "Partial.ZYLPart", true},
              {"own file, whole load", 0, nullptr, true},
              {"own file, partial load", 1, nullptr, true}};
  for (const auto& row : rows) {
    ActivePartialLoad = row.partialLoad;
    NewSession();
    ZYLPartDocDefineTypes();
    ZYLDocument* reopened = ZYLDocument::Create("ZYLPart", "");
    reopened->storageName(copy.c_str());
    ZYLIPersistent_var(reopened)->Load(copy.c_str(), 0);
    ZYLPrtCont* back = ZYLPartDocGetPart(reopened);
    ASSERT_NE(back, nullptr) << row.what;
    ASSERT_EQ(back->GetBRepContainer()->GetNumberOfReports(), 0) << row.what;
    ASSERT_EQ(SessionErrorId(), ZYLMOErrUnstream) << row.what;

    const std::string target = row.target ? (_folder / row.target).string() : copy;
    ZYLIPersistent_var(reopened)->SaveAs(target.c_str(), 0);
    EXPECT_NE(SessionErrorId(), 0u) << row.what;
    EXPECT_EQ(std::filesystem::exists(target), row.written) << row.what;
    if (row.written) {
      EXPECT_EQ(geometryOf(bytesOf(target)), stored) << row.what;
    }
  }
  ActivePartialLoad = partial;
}

}  // namespace

#include <fstream>
#include <iterator>

#include "ZYLMfBRep.h"

namespace {

// The fuzz seeds of the geometric container stream are streams of saved
// parts: each reads back whole, and its top's
// name decodes through its reports (split by a later report, then one
// piece deleted); written back, it reads again the same.
TEST(PartGeometrySeedTest, SavedPartStreamsReadDecodeAndWriteBack) {
  const int previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
  const struct {
    const char* file;
    int reports;
    size_t topCells;
  } rows[] = {{"part-box.geo", 1, 1}, {"part-split.geo", 3, 1}};
  for (const auto& row : rows) {
    std::ifstream in(std::string(ZYL_FUZZ_TOPOLOGY_CORPUS) + "/" + row.file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty()) << row.file;
    ZYLPrtGeometry geometry;
    ASSERT_EQ(geometry.Read(bytes.data(), bytes.size()), S_OK) << row.file;
    EXPECT_EQ(geometry.brep->GetNumberOfReports(), row.reports) << row.file;
    EXPECT_EQ(geometry.scope->GetNumberOfReports(), 1) << row.file;
    EXPECT_EQ(ZYLBRepDecode("Face:(Brp:(Pad.1;MfKeyTop:(1));Pad.1)", *geometry.brep).size(), row.topCells)
        << row.file;
    // Written back in the current layout (the seeds keep the older one):
    // that stream reads back and writes again byte for byte.
    std::vector<uint8_t> again;
    ASSERT_EQ(geometry.Write(again), S_OK);
    ZYLPrtGeometry reread;
    ASSERT_EQ(reread.Read(again.data(), again.size()), S_OK) << row.file;
    EXPECT_EQ(ZYLBRepDecode("Face:(Brp:(Pad.1;MfKeyTop:(1));Pad.1)", *reread.brep).size(), row.topCells)
        << row.file;
    std::vector<uint8_t> twice;
    ASSERT_EQ(reread.Write(twice), S_OK);
    EXPECT_EQ(twice, again) << row.file;
  }
  ZYLKRNDebug::CheckUpwardLinksTemporaryChange(previousCheck);
}

}  // namespace
