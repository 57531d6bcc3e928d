// libFuzzer target of the topology records: loads the input as a container
// file and, when it loads, reads what follows it as an operation journal
// stored with the container (objects by persistent tag, as the part's
// reports keep theirs) and follows every object through it; activates
// every body, walks the boundary of every face and volume and the faces of
// every shell, asks each shell whether it is closed, and writes the
// container again.
// An input that opens as a part's geometric container stream (its magic
// first) is read as one instead: the container and, after it, the part's
// B-rep and scope reports; every cell of each history's current body is
// featurized and its name decoded back through the reports, every report's
// creations are followed to the current body, and the stream is written
// again. Errors are answers; a crash, a leak or undefined behaviour is a
// finding.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXIterators.h"
#include "ZYLCXShell.h"
#include "ZYLCell.h"
#include "ZYLError.h"
#include "ZYLGeoFactory.h"
#include "ZYLKRNJournal.h"
#include "ZYLKRNStream.h"
#include "ZYLMathStream.h"
#include "ZYLMfBRep.h"
#include "ZYLMfProcReport.h"
#include "ZYLPartDocument.h"
#include "ZYLPrtCont.h"

namespace {

void Walk(ZYLKRNObject* object) {
  if (auto* body = dynamic_cast<ZYLCXBody*>(object)) body->Activate();
  if (auto* cell = dynamic_cast<ZYLCXCell*>(object)) {
    std::unique_ptr<ZYLBoundaryIterator> boundary(cell->CreateBoundaryIterator());
    short orientation = 0;
    for (int guard = 0; guard < 100000 && boundary->Next(&orientation); ++guard) {
    }
    ZYLListPtrZYLCell cells;
    cell->GetBoundingCells(cells, -1);
  }
  if (auto* shell = dynamic_cast<ZYLCXShell*>(object)) {
    shell->IsClosed();
    for (int32_t rank = 1; rank <= shell->GetNbFaces(); ++rank) {
      short orientation = 0;
      shell->GetCellImpl(rank, &orientation);
    }
  }
}

// Ranks tried under each key of each report (the seeds' reports make up to
// four creations under one key).
constexpr int kFuzzTopologyStreamRanks = 4;

// The names of the current body's cells through the reports, decoded back;
// each creation of each report followed to the current body.
void FuzzTopologyStreamDecode(const ZYLMfReportHistory& history) {
  ZYLMfDecodeSession session(history);
  if (ZYLBody* body = history.GetCurrentBody()) {
    ZYLListPtr<ZYLKRNObject> links;
    body->GetAllLinks(links);
    for (int i = 1; i <= links.Size(); ++i) {
      auto* cell = dynamic_cast<ZYLCell*>(links[i]->GetInterface());
      if (!cell) continue;
      try {
        session.Decode(ZYLMfPrintable(session.Featurize(cell)));
      } catch (ZYLErrorException&) {
      }
    }
  }
  for (int r = 0; r < history.GetNumberOfReports(); ++r) {
    const ZYLMfProcReport* report = history.GetReport(r);
    for (size_t key = 0; key <= report->GetKeys().size(); ++key)
      for (int rank = 1; rank <= kFuzzTopologyStreamRanks; ++rank) {
        ZYLMfBRepName name;
        name.label = "Face";
        name.feature = report->GetFeature();
        name.key = report->GetKey(static_cast<int>(key));
        name.rank = rank;
        session.Decode(name);
      }
  }
}

// A part's geometric container stream.
void FuzzTopologyStreamReadPart(const uint8_t* data, size_t size) {
  ZYLPrtGeometry geometry;
  if (geometry.Read(data, size) != S_OK) return;
  FuzzTopologyStreamDecode(*geometry.brep);
  FuzzTopologyStreamDecode(*geometry.scope);
  std::vector<uint8_t> again;
  geometry.Write(again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1u << 20) return 0;
  if (size >= sizeof(ZYLPrtGeoContMagic)) {
    ZYLMathStream head(data, sizeof(ZYLPrtGeoContMagic));
    uint32_t magic = 0;
    if (head.ReadULong(magic) == S_OK && magic == ZYLPrtGeoContMagic) {
      FuzzTopologyStreamReadPart(data, size);
      return 0;
    }
  }
  ZYLKRNStream in(data, size);
  ZYLGeoFactoryKRN* factory = nullptr;
  if (ZYLLoadKRNContainer(in, factory) != S_OK) return 0;
  std::vector<ZYLKRNObject*> objects;
  factory->GetContainer()->ListObjects(objects);
  {
    ZYLKRNJournalList journal;
    in.SetReadLimit(size);
    if (journal.Read(in, *factory->GetContainer()) == S_OK)
      for (ZYLKRNObject* object : objects)
        if (auto* geometry = dynamic_cast<ZYLGeometry*>(object->GetInterface())) {
          ZYLListPtrZYLGeometry lasts, firsts;
          journal.FindLasts(geometry, lasts, 3);
          journal.FindFirsts(geometry, firsts, 1);
        }
  }
  for (ZYLKRNObject* object : objects) {
    try {
      Walk(object);
    } catch (ZYLErrorException&) {
    }
  }
  ZYLKRNStream out;
  ZYLSaveKRNContainer(factory, out);
  KRNCloseRootContainer(factory);
  return 0;
}
