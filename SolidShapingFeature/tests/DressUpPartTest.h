// A part document with a box as its body's first feature, for the tests of
// dress-ups followed by other features: the session and catalog set up and
// torn down, the base feature's report creating every cell of the box, a
// cell picked by where its vertices lie, a feature's result and its build's
// outcome.
#ifndef DressUpPartTest_h
#define DressUpPartTest_h

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

#include "TestPeerSolids.h"
#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLDocument.h"
#include "ZYLGeoFactory.h"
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
#include "ZYLPartDocument.h"
#include "ZYLPoint.h"
#include "ZYLPrtCont.h"
#include "ZYLPrtFStartUp.h"
#include "ZYLSession.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

namespace dress_up_part {

constexpr double kTolerance = 1e-9;
using Where = std::function<bool(const ZYLMathPoint&)>;

inline Where At(int iAxis, double iValue) {
  return [iAxis, iValue](const ZYLMathPoint& p) {
    const double coordinate = iAxis == 0 ? p.GetX() : iAxis == 1 ? p.GetY() : p.GetZ();
    return std::abs(coordinate - iValue) < kTolerance;
  };
}
inline Where Both(const Where& iFirst, const Where& iSecond) {
  return [iFirst, iSecond](const ZYLMathPoint& p) { return iFirst(p) && iSecond(p); };
}

class DressUpPartTest : public ::testing::Test {
 protected:
  explicit DressUpPartTest(const char* iSession) : _session(iSession) {}
  void SetUp() override {
    _previousCheck = ZYLKRNDebug::CheckUpwardLinksTemporaryChange(1);
    setenv("ZYLGraphicPath", ZYL_SOLID_CATALOG_DIR, 1);
    ZYLSession* session = nullptr;
    ASSERT_EQ(Create_Session(_session, session), S_OK);
    part = ZYLPartDocCreate(document);
    ASSERT_NE(part, nullptr);
    Factory()->OpenCatalog();
  }
  void TearDown() override {
    part = nullptr;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(_session, 0, 0);
    unsetenv("ZYLGraphicPath");
    ZYLKRNDebug::CheckUpwardLinksTemporaryChange(_previousCheck);
  }
  const char* Session() const { return _session; }
  ZYLIPrtFactory_var Factory() { return ZYLIPrtFactory_var(static_cast<ZYLFeatContainer*>(part)->GetImpl(0)); }
  // The body's first feature: a report creating every cell of the box.
  void Base(const PeerSolid& iSolid) {
    ZYLSpecObject* base = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Base"));
    part->GetPrtPart()->GetMainTool()->AppendFeature(base);
    body = BuildPeerBody(*part->GetGeometricContainer(), iSolid);
    ZYLMfProcReport* report = part->GetBRepContainer()->CreateReport("Base", {}, {MfKeyNone});
    for (short dimension : {short(2), short(1), short(0)}) {
      ZYLListPtrZYLCell cells;
      body->GetAllCells(cells, dimension);
      for (ZYLCell* cell : cells) report->ReportCreation(cell, MfKeyNone);
    }
    report->StoreBody(body);
  }
  // The B-rep feature of the cell of that dimension of the base (or of the
  // body given) all of whose vertices pass the test.
  ZYLISpecObject_var Cell(short iDimension, const Where& iTest, ZYLBody* iOn = nullptr) {
    ZYLListPtrZYLCell cells;
    (iOn ? iOn : body)->GetAllCells(cells, iDimension);
    for (ZYLCell* cell : cells) {
      ZYLListPtrZYLCell vertices;
      cell->GetBoundingCells(vertices, 0);
      if (iDimension == 2) {
        ZYLListPtrZYLCell edges;
        cell->GetBoundingCells(edges, 1);
        for (ZYLCell* edge : edges) edge->GetBoundingCells(vertices, 0);
      }
      bool all = vertices.Size() > 0;
      for (int i = 1; all && i <= vertices.Size(); ++i)
        all = iTest(static_cast<ZYLVertex*>(vertices[i])->GetPoint()->GetMathPoint());
      if (all) {
        ZYLIMfBRepFactory_var breps(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
        return breps->CreateBRepFeature(cell, MfPermanentBody);
      }
    }
    ADD_FAILURE() << "no such cell";
    return ZYLISpecObject_var();
  }
  ZYLBody* Result(const ZYLISpecObject_var& iFeature) {
    ZYLMfProcReport* report = part->GetBRepContainer()->Find(iFeature->GetName().ConvertToChar());
    return report ? report->GetResult() : nullptr;
  }
  // Builds the feature: "" when built without update error, else what failed.
  static std::string Built(const ZYLISpecObject_var& iFeature) {
    try {
      if (iFeature->Build() != 0) return "a build answering not 0";
    } catch (ZYLErrorException& e) {
      ZYLMfErrUpdate* error = ZYLIUpdateError_var(iFeature.Get())->GetUpdateError();
      return std::string("raised ") + e.Peek()->IsA() + " " + e.Peek()->GetNLSMessage().ConvertToChar() +
             (error ? " " + std::string(error->GetDiagnostic().ConvertToChar()) : "");
    }
    ZYLMfErrUpdate* error = ZYLIUpdateError_var(iFeature.Get())->GetUpdateError();
    return error ? std::string("update error ") + error->GetDiagnostic().ConvertToChar() : "";
  }

  ZYLMOExtTestPlugIn _plugIn;
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = nullptr;
  ZYLBody* body = nullptr;

 private:
  const char* _session;
  int _previousCheck = 0;
};

}  // namespace dress_up_part

#endif
