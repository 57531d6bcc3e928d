// A part whose bodies each hold one feature standing for a peer solid (a
// box, a cylinder, a sphere ... of TestPeerSolids.h, its cells reported by
// the feature), for the features that combine or change whole bodies: the
// booleans between bodies, the trim, the mirror, the scaling, the split and
// the sew surface. Results are read from the features' reports and measured
// through the operators' converter against Open CASCADE's.
#ifndef BodyFeaturesFixture_h
#define BodyFeaturesFixture_h

#include <gtest/gtest.h>

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#include "FaceWhere.h"
#include "TestPeerSolids.h"
#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNContainer.h"
#include "ZYLIPrtBooleanFeatures.h"
#include "ZYLIPrtContainer.h"
#include "ZYLIPrtFactory.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLKRNDebug.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMfBRep.h"
#include "ZYLMfErrUpdate.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLPartDocument.h"
#include "ZYLPoint.h"
#include "ZYLPrtCont.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLSession.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

namespace body_features {

constexpr double kTolerance = 1e-9;

// What a result measures: volume, distinct cells, validity.
struct Measured {
  double volume = 0;
  PeerCounts counts;
  bool valid = false;
};

class BodyFeaturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(0);
    setenv("ZYLGraphicPath", ZYL_SOLID_CATALOG_DIR, 1);
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(kSession, session), S_OK);
    part = ZYLPartDocCreate(document);
    ASSERT_NE(part, nullptr);
    factory = ZYLIPrtFactory_var(static_cast<ZYLFeatContainer*>(part)->GetImpl(0));
    booleans = ZYLIPrtBooleanFactory_var(static_cast<ZYLFeatContainer*>(part)->GetImpl(0));
    trims = ZYLIPrtTrimFactory_var(static_cast<ZYLFeatContainer*>(part)->GetImpl(0));
    ASSERT_TRUE(factory && booleans && trims);
    factory->OpenCatalog();
  }
  void TearDown() override {
    factory = ZYLIPrtFactory_var();
    booleans = ZYLIPrtBooleanFactory_var();
    trims = ZYLIPrtTrimFactory_var();
    part = nullptr;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
    unsetenv("ZYLGraphicPath");
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck);
    if (!saved.empty()) {
      std::error_code ec;
      std::filesystem::remove(saved, ec);
      saved.clear();
    }
  }
  void Restart() {
    TearDown();
    SetUp();
  }
  // Saves the part and reads it back in a new session (false when it cannot
  // be read). The file stays until the test ends: the part's geometry
  // loads on first use.
  bool SavedAndReopened() {
    saved = (std::filesystem::temp_directory_path() / ("bodies_" + std::to_string(::getpid()) + ".ZYLPart")).string();
    document->storageName(saved.c_str());
    ZYLIPersistent_var(document)->SaveAs(saved.c_str(), 0);
    factory = ZYLIPrtFactory_var();
    booleans = ZYLIPrtBooleanFactory_var();
    trims = ZYLIPrtTrimFactory_var();
    part = nullptr;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    Delete_Session(kSession, 0, 0);
    ZYLSession* session = nullptr;
    if (Create_Session(kSession, session) != S_OK) return false;
    ZYLPartDocDefineTypes();
    document = ZYLDocument::Create("ZYLPart", "");
    document->storageName(saved.c_str());
    ZYLIPersistent_var(document)->Load(saved.c_str(), 0);
    part = ZYLPartDocGetPart(document);
    return part != nullptr;
  }
  // The feature of the main body of that name (null when none).
  ZYLISpecObject_var Named(const char* iName) {
    for (ZYLSpecObject* feature : part->GetPrtPart()->GetMainTool()->GetFeatures())
      if (std::string(ZYLPrtFHandler(feature)->GetName().ConvertToChar()) == iName) return ZYLPrtFHandler(feature);
    return ZYLISpecObject_var();
  }
  ZYLGeoFactory* Factory() { return part->GetGeometricContainer(); }
  ZYLISpecObject_var MainBody() {
    return ZYLISpecObject_var(static_cast<ZYLBaseUnknown*>(part->GetPrtPart()->GetMainTool()->GetFeature()));
  }
  // A new body of the part (its polarity set when given).
  ZYLISpecObject_var NewBody(const char* iName, const char* iPolarity = nullptr) {
    ZYLSpecObject* tool = ZYLMfCreateTool(part, ZYLUnicodeString(iName));
    EXPECT_NE(tool, nullptr);
    ZYLISpecObject_var body(static_cast<ZYLBaseUnknown*>(tool));
    if (iPolarity) ZYLIShapeFeatureProperties_var(body.Get())->SetPolarity(ZYLUnicodeString(iPolarity));
    return body;
  }
  // A feature of the body (the main one when null) whose report holds the
  // solid, its edges and faces reported (its vertices too when asked).
  ZYLISpecObject_var Solid(const PeerSolid& iSolid, const char* iName, const ZYLISpecObject_var& iBody = {},
                           bool iVertices = false) {
    ZYLSpecObject* feature = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString(iName));
    ZYLIMechanicalTool_var tool(iBody ? iBody.Get() : MainBody().Get());
    if (ZYLSpecObject* last = tool->GetLastFeature())
      ZYLIShapeInOutAccess_var(static_cast<ZYLBaseUnknown*>(feature))->SetInputFeature(ZYLPrtFHandler(last));
    tool->AppendFeature(feature);
    // In the main body, current as a feature just made is: the next one goes
    // after it (a feature of another body leaves the current one alone).
    if (!iBody) part->GetPrtPart()->SetCurrentFeature(feature);
    ZYLBody* body = BuildPeerBody(*Factory(), iSolid);
    ZYLMfProcReport* report = part->GetBRepContainer()->CreateReport(iName, {}, {MfKeyNone});
    for (short dimension : {short(0), short(1), short(2)}) {
      if (dimension == 0 && !iVertices) continue;
      ZYLListPtrZYLCell cells;
      body->GetAllCells(cells, dimension);
      for (ZYLCell* cell : cells) report->ReportCreation(cell, MfKeyNone);
    }
    report->StoreBody(body);
    return ZYLPrtFHandler(feature);
  }
  ZYLBody* BodyOf(const ZYLISpecObject_var& iFeature) {
    ZYLMfProcReport* report = part->GetBRepContainer()->Find(iFeature->GetName().ConvertToChar());
    return report ? report->GetResult() : nullptr;
  }
  // Builds the feature; the update error it raises, if any (null: built).
  // Another error fails the test and is flushed.
  static ZYLMfErrUpdate* Raised(const ZYLISpecObject_var& iFeature) {
    try {
      EXPECT_EQ(iFeature->Build(), 0);
    } catch (ZYLErrorException& e) {
      EXPECT_TRUE(e.Peek()->IsAKindOf(ZYLMfErrUpdate::ClassName())) << e.Peek()->IsA();
      ZYLMfErrUpdate* error = ZYLIUpdateError_var(iFeature.Get())->GetUpdateError();
      EXPECT_NE(error, nullptr);
      return error;
    }
    EXPECT_EQ(ZYLIUpdateError_var(iFeature.Get())->GetUpdateError(), nullptr);
    return nullptr;
  }
  // The message key of the error a build raises ("" when it builds).
  static std::string RaisedKey(const ZYLISpecObject_var& iFeature) {
    try {
      iFeature->Build();
    } catch (ZYLErrorException& e) {
      ZYLError* error = e.Take();
      std::string key = error->GetMsgId();
      if (error->IsAKindOf(ZYLMfErrUpdate::ClassName()))
        key = static_cast<ZYLMfErrUpdate*>(error)->GetDiagnostic(1).ConvertToChar();
      error->Release();
      return key;
    }
    return "";
  }
  // Our body through the operators' converter.
  Measured Measure(ZYLBody* iBody) {
    Measured measured;
    if (!iBody) return measured;
    ZYLOccShapeConverter converter(Factory());
    const TopoDS_Shape shape = converter.ToShape(iBody);
    measured.volume = PeerVolume(shape);
    measured.counts = PeerCountBody(iBody);
    measured.valid = PeerValid(shape);
    return measured;
  }
  static Measured MeasurePeer(const TopoDS_Shape& iShape) {
    Measured measured;
    measured.volume = PeerVolume(iShape);
    measured.counts = PeerCountShape(iShape);
    measured.valid = PeerValid(iShape);
    return measured;
  }
  // Volume within 1e-6 relative, counts (unless iCounts is false), validity.
  static void ExpectSame(const Measured& iOurs, const Measured& iPeer, bool iCounts = true) {
    EXPECT_NEAR(iOurs.volume, iPeer.volume, 1e-6 * std::max(1.0, std::abs(iPeer.volume)));
    if (iCounts) {
      EXPECT_EQ(iOurs.counts, iPeer.counts);
    }
    EXPECT_TRUE(iOurs.valid);
    EXPECT_TRUE(iPeer.valid);
  }
  // The B-rep feature of a face of the feature's result all of whose
  // vertices pass the test, named on that feature (null when none).
  ZYLISpecObject_var FaceOf(const ZYLISpecObject_var& iFeature, const std::function<bool(const ZYLMathPoint&)>& iTest) {
    ZYLCell* face = FaceOfBody(BodyOf(iFeature), iTest);
    if (!face) return ZYLISpecObject_var();
    ZYLIMfBRepFactory_var breps(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    return breps->CreateBRepFeature(face, iFeature, MfPermanentBody);
  }
  static ZYLCell* FaceOfBody(ZYLBody* iBody, const std::function<bool(const ZYLMathPoint&)>& iTest) {
    return solid_tests::FaceWhere(iBody, iTest);
  }
  static std::function<bool(const ZYLMathPoint&)> AtZ(double iZ) {
    return [iZ](const ZYLMathPoint& p) { return std::abs(p.GetZ() - iZ) < kTolerance; };
  }
  static std::function<bool(const ZYLMathPoint&)> AtX(double iX) {
    return [iX](const ZYLMathPoint& p) { return std::abs(p.GetX() - iX) < kTolerance; };
  }

  static constexpr const char* kSession = "body features session";
  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = nullptr;
  ZYLIPrtFactory_var factory;
  ZYLIPrtBooleanFactory_var booleans;
  ZYLIPrtTrimFactory_var trims;
  std::string saved;

 private:
  int _previousCheck = 0;
};

}  // namespace body_features

#endif
