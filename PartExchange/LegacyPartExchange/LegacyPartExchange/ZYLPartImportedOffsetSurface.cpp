/*
 * Makes an exchange offset surface out of the pieces its basis surface imports as, offsetting each
 * piece by the one distance. The mapping supplies the importer of the basis, which is given its
 * element and interface and then asked for its own C2 pieces. A creation frame holds pieces and
 * offsets until the working surfaces exist; after that the offsets go to the caller on the basis's
 * grid.
 */
#include "ZYLPartImportedOffsetSurface.h"

#include "ZYLExchangeMapping.h"
#include "ZYLGeoFactory.h"
#include "ZYLIExchangeSurfaces.h"
#include "ZYLMetaClass.h"
#include "ZYLOffsetSurface.h"
#include "ZYLPartCreationFrame.h"
#include "ZYLPartTrace.h"

ZYLImplementClass(ZYLPartImportedOffsetSurface, ZYLPartImportedSurface, ZYLImplementation, "ZYLNull",
                  "LegacyDocExchange");

ZYLPartImportedOffsetSurface::ZYLPartImportedOffsetSurface() {
  ZYLPartTracePrint(1, "TracePart : default CONSTRUCTOR ZYLPartImportedOffsetSurface");
}

ZYLPartImportedOffsetSurface::~ZYLPartImportedOffsetSurface() {
  ZYLPartTracePrint(1, "TracePart : DESTRUCTOR ZYLPartImportedOffsetSurface");
}

// The counts are zeroed first and set last, so every early return leaves an empty grid and
// ioSurfaces as it came. New surfaces are appended after those already in the vector.
void ZYLPartImportedOffsetSurface::CreateC2(std::vector<ZYLSurface*>& ioSurfaces, int& oNU, int& oNV) {
  try {
    oNU = oNV = 0;
    ZYLBaseUnknown_var element = GetElement();
    ZYLIExchangeOffsetSurface_var offset(element.Get());
    if (!offset) return;
    ZYLPartTracePrint(2, "Create OffsetSurface in Part \n");
    ZYLPartTraceName(element, 4, "OffsetSurface to create in Part %s \n");
    ZYLIExchangeSurface_var basis = offset->GetOffsetSurfaceBasis();
    int unused = 0;
    double distance = 0.0;
    offset->GetOffsetSurfaceDistance(unused, distance);
    ZYLPartTracePrint(4, "Create of BasicSurface in Part : \n");
    if (!basis) {
      ZYLPartTracePrint(4, "Type of basic surface is not known ... \n");
      StaticMapping().PutResult(element, NULL_var, ZYLPartSurfaceStatusUnsupported);
      Refused("ZYLPartImportedOffsetSurface.Error.OffsetSur");
      return;
    }
    ZYLGeoFactory* factory = FactoryOrMessage();
    if (!factory) return;
    const ZYLBaseUnknown_var basisElement(basis.Get());
    ZYLIExchangeElement_var mapped = StaticMapping().Construct(basisElement);
    auto* imported = mapped ? dynamic_cast<ZYLPartImportedSurface*>(mapped->GetImpl(0)) : nullptr;
    if (!imported) {
      ZYLPartTracePrint(4, mapped ? "Type of Element basic surface is not known ...\n"
                                  : "Type of basic surface is not known ... \n");
      Refused("ZYLPartImportedOffSur.Error.ObjectOffSur");
      return;
    }
    // The importer takes its element and interface from its own state, so both must be set before
    // CreateC2 is called on it.
    imported->PutSurfaceAndInterface(basisElement, GetPartInterface());
    std::vector<ZYLSurface*> pieces;
    int nU = 0, nV = 0;
    imported->CreateC2(pieces, nU, nV);
    if (pieces.empty()) return;
    // The basis's pieces and the offsets go together when one fails.
    ZYLPartCreationFrame frame(factory);
    for (ZYLSurface* piece : pieces) frame.Append(piece);
    std::vector<ZYLSurface*> made;
    // One offset per piece, in the same order, so nU and nV of the basis hold for the offsets too:
    // 6 pieces on a 2 by 3 grid give 6 offsets on that grid.
    for (ZYLSurface* piece : pieces) {
      ZYLSurface* surface = nullptr;
      // An error raised by the factory is flushed and leaves surface null, so it ends in the same
      // refusal as a null answer.
      try {
        surface = factory->CreateOffsetSurface(distance, piece);
      } catch (ZYLErrorException& e) {
        e.Take()->Flush();
      }
      if (!surface) {
        Refused("ZYLPartImportedOffsetSurface.Error.SurRev");
        return;
      }
      ZYLPartTracePrint(4, "Creation of the Unique Offset Surface");
      frame.Append(surface);
      made.push_back(surface);
    }
    try {
      CreateWorkingSurfaces(made, nU, nV);
    } catch (ZYLErrorException&) {
      FreeWorkingSurfaces();
      throw;
    }
    // Release stops the frame from removing its geometry; only the list it hands back is deleted
    // here.
    delete frame.Release();
    ioSurfaces.insert(ioSurfaces.end(), made.begin(), made.end());
    oNU = nU, oNV = nV;
  } catch (ZYLErrorException& e) {
    e.Take()->Throw(__FILE__, __LINE__);
  }
}
