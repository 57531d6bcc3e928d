/*
 * Carries an imported surface from its exchange element to C2 pieces, working surfaces and a body,
 * leaving the geometry itself to each kind's CreateC2. CreateInSolidShaping runs the surface
 * engine, which calls back through MakeC2 and sews the pieces into a body. CreateKZNGX instead
 * gives the exchange engine a source that draws on the pieces kept by GetC2Surfaces. On both roads
 * PutSurfaceAndInterface comes first, because the later steps read the element and the interface
 * from the object. The recorded working surfaces then serve the perimeter and the body checks.
 */
#include "ZYLPartImportedSurface.h"

#include "ZYLBody.h"
#include "ZYLDXDumpFace.h"
#include "ZYLDomain.h"
#include "ZYLExchangeErr.h"
#include "ZYLExchangeMapping.h"
#include "ZYLIExchangeSurfaces.h"
#include "ZYLGeoAnalysis.h"
#include "ZYLGeoFactory.h"
#include "ZYLMetaClass.h"
#include "ZYLPCurve.h"
#include "ZYLPartCreationFrame.h"
#include "ZYLPartImportedIsoCurve.h"
#include "ZYLPartImportedWorkingSurface.h"
#include "ZYLPartInterface.h"
#include "ZYLPartTrace.h"
#include "ZYLSurface.h"

#include <cmath>
#include <memory>
#include <set>

ZYLImplementClassNoCreate(ZYLPartImportedSurface, ZYLPartImportedElement, ZYLImplementation, "ZYLNull",
                          "LegacyDocExchange");

namespace {
// One value shared by all imported surfaces, so a change affects every later reader and not just
// one element.
double gExtrapolationLength = 0.1;
}  // namespace

double ZYLPartImportedSurface::GetExtrapolationLength() { return gExtrapolationLength; }

void ZYLPartImportedSurface::SetExtrapolationLength(const double& iLength) {
  // Zero, negative and NaN lengths all fail this test and leave the previous value in force.
  if (iLength > 0.0) gExtrapolationLength = iLength;
}

ZYLPartImportedSurface::ZYLPartImportedSurface() {
  ZYLPartTracePrint(4, " *** default CONSTRUCTOR ZYLPartImportedSurface ***");
}

ZYLPartImportedSurface::~ZYLPartImportedSurface() {
  ZYLPartTracePrint(4, " *** default DESTRUCTOR ZYLPartImportedSurface\n ***");
  FreeWorkingSurfaces();
  _partInterface = nullptr;
}

void ZYLPartImportedSurface::FreeWorkingSurfaces() {
  if (_workingSurfaces.empty()) return;
  // Every iso-curve once, shared or not, after the pieces it bounds.
  std::set<ZYLPartImportedIsoCurve*> isoCurves;
  // The pieces must still be alive here, since they hand over their iso-curves. Neighbours share a
  // border, and the set keeps such a curve once, so it is not deleted twice.
  for (ZYLPartImportedWorkingSurface* ws : _workingSurfaces) ws->ReleaseIsoCurves(isoCurves);
  ZYLPartTracePrint(4, " *** avant Remove all\n ***");
  for (ZYLPartImportedWorkingSurface* ws : _workingSurfaces) delete ws;
  _workingSurfaces.clear();
  for (ZYLPartImportedIsoCurve* iso : isoCurves) delete iso;
}

void ZYLPartImportedSurface::PutSurfaceAndInterface(const ZYLBaseUnknown_var& iElement, ZYLPartInterface* iPart) {
  _element = iElement;
  _partInterface = iPart;
}

// Leaves the grid size untouched, so GetC2Surfaces gives 0 x 0 for a kind that does not override
// this.
void ZYLPartImportedSurface::CreateC2(std::vector<ZYLSurface*>&, int&, int&) {}

// Returns null instead of raising, unlike ZYLPartRequireFactory, so callers must test the result
// before using it.
ZYLGeoFactory* ZYLPartImportedSurface::FactoryOrMessage() const {
  ZYLGeoFactory* factory = _partInterface ? _partInterface->GetGeometricContainer() : nullptr;
  if (!factory)
    if (ZYLExchangeErr* messages = GetExchangeErr())
      messages->PutMsg(ZYLPartImportCatalog, "ZYLPartImported.Error.GeomFact");
  return factory;
}

// A range with an infinite or NaN bound also gives false. Index 0 is U and index 1 is V in both
// arrays.
bool ZYLPartImportedSurface::ReadParamRange(double oLow[2], double oHigh[2]) const {
  ZYLIExchangeSurface_var surface(_element.Get());
  if (!surface || surface->GetParamRangeRect(oLow, oHigh, NULL_var) != S_OK) return false;
  return std::isfinite(oLow[0]) && std::isfinite(oLow[1]) && std::isfinite(oHigh[0]) && std::isfinite(oHigh[1]);
}

// An empty curve and one the mapping does not know both end as NotMapped. Made says only that an
// implementation was found and run; the curve list can still be null and has to be tested
// separately.
ZYLPartImportedSurface::ImportedCurve ZYLPartImportedSurface::ImportCurve(const ZYLBaseUnknown_var& iCurve) const {
  ImportedCurve result;
  if (!iCurve) return result;
  result.element = StaticMapping().Construct(iCurve);
  if (!result.element) return result;
  // A plain pointer into the object that result.element holds, so it must not be used after that
  // handle is gone.
  result.imported = dynamic_cast<ZYLPartImportedElement*>(result.element->GetImpl(0));
  if (!result.imported) {
    result.outcome = ImportedCurve::NoImplementation;
    return result;
  }
  result.outcome = ImportedCurve::Made;
  // CreateInSolidShaping takes a non-const reference, so it gets a local handle and the caller's
  // stays unchanged.
  ZYLBaseUnknown_var curve = iCurve;
  result.curves.reset(result.imported->CreateInSolidShaping(curve, _partInterface));
  return result;
}

void ZYLPartImportedSurface::Refused(const char* iKey) const { ZYLPartMessage(_element, iKey); }

void ZYLPartImportedSurface::KeepElementary(const std::vector<ZYLSurface*>& iMade,
                                            std::vector<ZYLSurface*>& ioSurfaces, int& oNU, int& oNV) {
  oNU = oNV = 1;
  // With a 1 x 1 grid only entry 0 is read. It runs before the append, so an error here leaves
  // ioSurfaces unchanged.
  CreateWorkingSurfaces(iMade, 1, 1);
  ioSurfaces.insert(ioSurfaces.end(), iMade.begin(), iMade.end());
}

void ZYLPartImportedSurface::IncreaseUVLimits(ZYLBaseUnknown_var&, ZYLSurLimits&, Edge) const {}

ZYLPartImportedWorkingSurface* ZYLPartImportedSurface::GetOneOfWorkingSurface(int i) const {
  if (i < 0 || i >= GetNbOfWorkingSurfaces()) return nullptr;
  return _workingSurfaces[static_cast<size_t>(i)];
}

ZYLListValZYLBaseUnknown_var* ZYLPartImportedSurface::CreateInSolidShaping(ZYLBaseUnknown_var& iElement,
                                                                           ZYLPartInterface* iPart) {
  try {
    PutSurfaceAndInterface(iElement, iPart);
    ZYLKZNGXEngine* engine = iPart ? iPart->GetKZNGXEngine() : nullptr;
    // Called for its check alone: a missing container raises here, before the engine test could
    // return quietly.
    ZYLPartRequireFactory(iPart);
    if (!engine) return nullptr;
    ZYLKZNGXImportedSurface migration(engine, this);
    ZYLBody* body = nullptr;
    migration.Migrate(body);
    // Kept before the checks below, so GetCreatedBody gives the body even when this method returns
    // null.
    _createdBody = body;
    // Filled during Migrate, through MakeC2 and the kind's CreateC2, which is why the test comes
    // only now.
    if (_workingSurfaces.empty()) {
      ZYLPartTracePrint(4, "<E> Aucune Surface n'a ete creee \n");
      return nullptr;
    }
    if (!body) return nullptr;
    const int errors = body->Check();
    ZYLDomain* domain = body->GetNbDomains() > 0 ? body->GetDomain(1) : nullptr;
    // Errors in the body are fatal only when several pieces had to be sewn. With 3 working
    // surfaces and 2 errors the result is null; with 1 working surface the body is still returned,
    // flagged unusable below.
    if (errors != 0 && GetNbOfWorkingSurfaces() != 1) {
      ZYLPartTracePrint(4, "<E> ERROR : Le SHELL cree pour l'ensemble des surfaces comporte des erreurs\n");
      return nullptr;
    }
    if (GetNbOfWorkingSurfaces() == 1) _bodyUnusable = 1;
    // A body without a domain, or with an empty first one, is flagged but still returned, so the
    // caller has to ask IsBodyUnusable before relying on its topology.
    if (!domain) {
      _bodyUnusable = 1;
      ZYLPartTracePrint(4, "<E> Body Unusable : Le Migrate n'a renvoye aucun Domain \n");
    } else if (domain->GetNbCellUses() == 0) {
      _bodyUnusable = 1;
      ZYLPartTracePrint(4, "<E> Body Unusable : Le Migrate a renvoye un Domaine vide \n");
    }
    auto* list = new ZYLListValZYLBaseUnknown_var;
    list->Append(ZYLBaseUnknown_var(body));
    return list;
  } catch (ZYLErrorException& e) {
    ZYLError* error = e.Take();
    ZYLPartTracePrint(4, "<E> Exception capturee dans ZYLPartImportedSurface::CreateInSolidShaping\n");
    ZYLRaise(error, __FILE__, __LINE__);
  }
}

ZYLMMMObject* ZYLPartImportedSurface::CreateKZNGX(ZYLBaseUnknown_var& iElement, ZYLPartInterface* iPart) {
  PutSurfaceAndInterface(iElement, iPart);
  ZYLDXKZEngine* engine = iPart ? iPart->GetDXKZEngine() : nullptr;
  if (!engine) return nullptr;
  // Stays 0 when the element has no property interface or sets no tag.
  int tag = 0;
  ZYLIExchangeProperty_var property(iElement.Get());
  if (property) property->GetTag(tag);
  // The engine asks for the pieces the face's edge walk ran on (computed
  // once), not for a second set.
  if (!_cachedSource) _cachedSource = std::make_unique<CachedSource>(this);
  // The engine's object receives a plain pointer to the cached source, which belongs to this
  // surface. The surface must therefore outlive every request the engine makes for pieces.
  ZYLMMMObject* object = new ZYLDXKZSurface(_cachedSource.get(), engine, static_cast<ZYLMMMId>(tag));
  SetMigrationObject(object);
  // Serves the dump only. The number of pieces is read as it stands at this moment.
  if (property && DXDumpGetLevel() > 0) {
    if (ZYLDXDumpFace* face = DXDumpGetFace()) {
      ZYLUnicodeString type;
      property->GetTypeName(type);
      face->SetSurfaceType(type.ConvertToChar());
      face->SetCreatedSurfaceCount(GetNbOfWorkingSurfaces());
    }
  }
  return object;
}

void ZYLPartImportedSurface::CreateWorkingSurfaces(ZYLListValZYLBaseUnknown_var* iSurfaces, int iNU, int iNV) {
  std::vector<ZYLSurface*> surfaces;
  const int size = iSurfaces ? iSurfaces->Size() : 0;
  surfaces.reserve(static_cast<size_t>(size));
  // An entry that is not a surface becomes null instead of being dropped, so the later ones keep
  // their grid position: surface, curve, surface gives entries 0 and 2 with a null between. The
  // list counts from 1, the vector from 0.
  for (int i = 1; i <= size; ++i) surfaces.push_back(dynamic_cast<ZYLSurface*>((*iSurfaces)[i].Get()));
  CreateWorkingSurfaces(surfaces, iNU, iNV);
}

// Walks the grid row by row, V fastest, and gives each piece the border curves its two earlier
// neighbours already hold, so that adjoining pieces share one iso-curve object. This sharing is
// what later lets InitialPerimeter tell inner borders from free ones.
void ZYLPartImportedSurface::CreateWorkingSurfaces(const std::vector<ZYLSurface*>& iSurfaces, int iNU, int iNV) {
  try {
    ZYLPartTracePrint(4, "\n ZYLPartImportedSurface :: CreateWorkingSurfaces \n");
    ZYLPartTracePrint(4, " ................................................ \n");
    ZYLPartTracePrint(4, "   Nbre de surfaces a traiter = %d \n", static_cast<int>(iSurfaces.size()));
    if (!_partInterface) ZYLPartTracePrint(4, "<E> CreateWorkingSurfaces: Pb avec _PartInterface \n");
    ZYLGeoFactory* factory = ZYLPartRequireFactory(_partInterface);
    // A negative size would turn into a huge count in the casts below. A zero size passes and
    // makes no piece.
    if (iNU < 0 || iNV < 0) return;
    // The piece at each grid position (null where the entry made none), so
    // that borders are carried between grid neighbours only.
    const size_t cells = static_cast<size_t>(iNU) * static_cast<size_t>(iNV);
    std::vector<ZYLPartImportedWorkingSurface*> grid(cells, nullptr);
    size_t i = 0;
    for (int j = 0; j < iNU; ++j) {
      // Reset for each row: the first piece of a row has no neighbour before it in V, and the last
      // piece of the previous row is not adjacent to it.
      ZYLPartImportedIsoCurve* prevV = nullptr;
      for (int k = 0; k < iNV; ++k, ++i) {
        ZYLPartImportedIsoCurve* prevU = nullptr;
        // The neighbour one row back lies iNV entries earlier: with iNV = 3, piece (1, 2) has i =
        // 5 and looks at grid[2], which is piece (0, 2).
        if (j > 0 && grid[i - static_cast<size_t>(iNV)]) prevU = grid[i - static_cast<size_t>(iNV)]->GetIsoUMaxPrec();
        // A list shorter than the grid counts as having null entries at its end; entries beyond
        // the grid are not read.
        ZYLSurface* surface = i < iSurfaces.size() ? iSurfaces[i] : nullptr;
        if (!surface) {
          ZYLPartTracePrint(4, "<E> Pb avec la surface N° = %d \n", static_cast<int>(i + 1));
          // Without this the next piece would take the border of a piece two places back, across
          // the gap.
          prevV = nullptr;
          continue;
        }
        ZYLPartTracePrint(4, " CREATION de la Working surface N° = %d\n", static_cast<int>(i));
        auto piece = std::make_unique<ZYLPartImportedWorkingSurface>();
        ZYLPartTracePrint(4, " Working Surface creee %p \n", static_cast<void*>(piece.get()));
        // The unique_ptr keeps the piece until the list holds it, so a failing push_back leaks
        // nothing. Once listed, the piece is freed with the others even if PutDataWSurface throws.
        _workingSurfaces.push_back(piece.get());
        ZYLPartImportedWorkingSurface* ws = piece.release();
        // Positions are passed from 0 together with the last index in each direction; a null
        // neighbour curve means there is nothing to share on that side.
        ws->PutDataWSurface(surface, factory, j, iNU - 1, k, iNV - 1, prevU, prevV);
        grid[i] = ws;
        prevV = ws->GetIsoVMaxPrec();
      }
    }
  } catch (ZYLErrorException& e) {
    ZYLError* error = e.Take();
    ZYLPartTracePrint(4, "<E> Exception capturee dans ZYLPartImportedSurface::CreateWorkingSurfaces\n");
    ZYLRaise(error, __FILE__, __LINE__);
  }
}

// Adds up the borders that have a twin on neither side. For two unit squares joined along one
// edge, each contributes 3 free borders and the total is 6; the common edge is counted for
// neither.
double ZYLPartImportedSurface::InitialPerimeter() const {
  double total = 0.0;
  ZYLGeoFactory* factory = _partInterface ? _partInterface->GetGeometricContainer() : nullptr;
  for (int i = 0; i < GetNbOfWorkingSurfaces(); ++i) {
    ZYLPartImportedWorkingSurface* ws = _workingSurfaces[static_cast<size_t>(i)];
    ZYLPartTracePrint(4, "---> WorkingSurface_I numero %d\n", i);
    struct Border {
      ZYLPartImportedIsoCurve* iso;
      short side;
      const char* trace;
    };
    // The side number is 0 for a min border and 1 for a max border, and picks the curve
    // ReturnAssociatedPCurve gives for this piece.
    const Border borders[4] = {
        {ws->GetIsoUMin(), 0, "--------> Bord libre IsoUMin: longueur = %lf\n"},
        {ws->GetIsoUMax(), 1, "--------> Bord libre IsoUMax: longueur = %lf\n"},
        {ws->GetIsoVMin(), 0, "--------> Bord libre IsoVMin: longueur = %lf\n"},
        {ws->GetIsoVMax(), 1, "--------> Bord libre IsoVMax: longueur = %lf\n"},
    };
    for (const Border& b : borders) {
      if (!b.iso || b.iso->GetTwinWSurface(ws, 0)) continue;
      ZYLPLine* line = b.iso->ReturnAssociatedPCurve(ws, b.side);
      // A free border without a curve adds nothing to the total.
      if (!line) continue;
      ZYLMassProperties1D mass(factory, line);
      const double length = mass.GetLength();
      total += length;
      ZYLPartTracePrint(4, b.trace, length);
    }
  }
  return total;
}

void ZYLPartImportedSurface::GetC2Surfaces(std::vector<ZYLSurface*>& ioSurfaces, int& oNU, int& oNV) {
  if (!_c2Computed) {
    // Set before the call, so a CreateC2 that throws is not run again and cannot record its
    // working surfaces twice.
    _c2Computed = true;
    CreateC2(_c2Surfaces, _nU, _nV);
  }
  // Appends to whatever the caller's list already holds, while the grid size describes only the
  // pieces added here.
  ioSurfaces.insert(ioSurfaces.end(), _c2Surfaces.begin(), _c2Surfaces.end());
  oNU = _nU;
  oNV = _nV;
}

// Goes straight to CreateC2 and not through the store of GetC2Surfaces, so each call makes its own
// pieces. Without a surface the outputs stay as they were.
void ZYLKZNGXImportedSurface::MakeC2(std::vector<ZYLSurface*>& oPieces, int& oNU, int& oNV, int) {
  try {
    ZYLPartTracePrint(1, "Appel a Make C2 avec Ptr sur ZYLSurface\n");
    if (_surface) _surface->CreateC2(oPieces, oNU, oNV);
  } catch (ZYLErrorException& e) {
    e.Take()->Throw(__FILE__, __LINE__);
  }
}
