// libFuzzer target of the topology records: loads the input as a container
// file and, when it loads, reads what follows it as an operation journal
// stored with the container (objects by persistent tag, as the part's
// reports keep theirs) and follows every object through it; activates
// every body, walks the boundary of every face and volume and the faces of
// every shell, asks each shell whether it is closed, and writes the
// container again. Errors are
// answers; a crash, a leak or undefined behaviour is a finding.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1u << 20) return 0;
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
