// A session with one part whose first feature ("Base") holds a solid made
// from an Open CASCADE shape, its report creating every face, edge and
// vertex, for the benchmarks of the solid features. B-rep features name
// the cells that sub-shapes of that shape became.
// Lifetime: one part per object; the session closes with it.
#ifndef BenchSolidPart_h
#define BenchSolidPart_h

#include <TopoDS_Shape.hxx>

#include <cstdlib>
#include <memory>

#include "ZYLBody.h"
#include "ZYLCell.h"
#include "ZYLDocument.h"
#include "ZYLFeatContainer.h"
#include "ZYLIPrtFactory.h"
#include "ZYLISessionInterfaces.h"
#include "ZYLMOExtTestPlugIn.h"
#include "ZYLMOModel.h"
#include "ZYLMfBRep.h"
#include "ZYLMfProcReport.h"
#include "ZYLMfShapeFeature.h"
#include "ZYLOccShapeConverter.h"
#include "ZYLPartDocument.h"
#include "ZYLPrtCont.h"
#include "ZYLSession.h"
#include "ZYLSpecObject.h"
#include "ZYLStorageManager.h"

struct BenchSolidPart {
  static constexpr const char* kSession = "solid part bench";
  ZYLMOExtTestPlugIn plugIn;
  ZYLDocument* document = nullptr;
  ZYLPrtCont* part = nullptr;
  ZYLIPrtFactory_var factory;
  ZYLBody* body = nullptr;
  std::unique_ptr<ZYLOccShapeConverter> converter;

  explicit BenchSolidPart(const TopoDS_Shape& iShape) {
    setenv("ZYLGraphicPath", ZYL_SOLID_CATALOG_DIR, 1);
    ZYLSession* session = nullptr;
    Create_Session(kSession, session);
    part = ZYLPartDocCreate(document);
    factory = ZYLIPrtFactory_var(static_cast<ZYLFeatContainer*>(part)->GetImpl(0));
    factory->OpenCatalog();
    ZYLSpecObject* base = part->LocateStartUp(ZYLUnicodeString(MfFormFeature))->Instanciate(ZYLUnicodeString("Base"));
    part->GetPrtPart()->GetMainTool()->AppendFeature(base);
    converter = std::make_unique<ZYLOccShapeConverter>(part->GetGeometricContainer());
    body = converter->ToBody(iShape);
    ZYLMfProcReport* report = part->GetBRepContainer()->CreateReport("Base", {}, {MfKeyNone});
    for (short dimension : {short(2), short(1), short(0)}) {
      ZYLListPtrZYLCell cells;
      body->GetAllCells(cells, dimension);
      for (int i = 1; i <= cells.Size(); ++i) report->ReportCreation(cells[i], MfKeyNone);
    }
    report->StoreBody(body);
  }
  ~BenchSolidPart() {
    converter.reset();
    factory = NULL_var;
    part = nullptr;
    ZYLMOModel::DeleteAll();
    ZYLStorageManager::RemoveAll();
    if (ZYLSession::GetPtrSession()) Delete_Session(kSession, 0, 0);
  }
  BenchSolidPart(const BenchSolidPart&) = delete;
  BenchSolidPart& operator=(const BenchSolidPart&) = delete;

  // The B-rep feature of the cell the sub-shape became (empty when none).
  ZYLISpecObject_var BRep(const TopoDS_Shape& iSub) {
    ZYLCell* cell = converter->BuiltCellOf(iSub);
    if (!cell) return ZYLISpecObject_var();
    ZYLIMfBRepFactory_var breps(static_cast<ZYLBaseUnknown*>(static_cast<ZYLFeatContainer*>(part)));
    return breps->CreateBRepFeature(cell, MfPermanentBody);
  }
};

#endif
