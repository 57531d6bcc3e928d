/*
 * Wraps the concrete cells, domains and bodies in small objects that implement the platform's
 * abstract interfaces and pass the topology calls on. The maker functions choose the wrapper's
 * class from the dimensions of the object, and the wrappers rely on that choice: they cast their
 * stored pointer to the concrete class without a check. Interface arguments are turned back into
 * concrete objects through GetImpl where the concrete code needs them. The body's wrapper splits
 * its work between the body itself and a cell factory that it owns, so both must refer to the same
 * body.
 */
#include "ZYLCXInterfaces.h"

#include <typeinfo>

#include "ZYLBody.h"
#include "ZYLCXBody.h"
#include "ZYLCXCell.h"
#include "ZYLCXDomain.h"
#include "ZYLCXIterators.h"
#include "ZYLCXSmartBodyDuplicator.h"
#include "ZYLCX_CHECKUP.h"
#include "ZYLCell.h"
#include "ZYLCellFactoryKRN.h"
#include "ZYLDomain.h"
#include "ZYLKRNOutput.h"
#include "ZYLTopologyErrors.h"

namespace {

// The concrete object behind an interface (null for none or another kind).
template <class Impl, class Itf>
Impl* Behind(Itf* itf) {
  // GetImpl is asked at each call, so the answer follows the present binding of the interface,
  // unlike the pointer a tie stores when it is built. Callers get null both for no interface and
  // for a foreign one, and must tell the two apart themselves where it matters.
  return itf ? dynamic_cast<Impl*>(itf->GetImpl()) : nullptr;
}

// The topology operations common to every interface.
template <class Itf, class Impl>
class ZYLCXTie : public Itf {
 public:
  // The pointer is stored as given and not owned. It must not be null, since the forwarding
  // methods use it without a test.
  explicit ZYLCXTie(Impl* impl) : _impl(impl) {}
  Impl* GetConcrete() const { return _impl; }
  // The object's lifetime is its container's.
  uint32_t AddRef() override { return 1; }
  // The answer is 1 whatever the balance of AddRef and Release, and nothing is destroyed here: the
  // tie goes away with the unique_ptr that the maker functions return.
  uint32_t Release() override { return 1; }
  void GetBoundingBox(ZYLMathBox& box) const override { _impl->GetBoundingBox(box); }
  void GetAllCells(ZYLListPtrZYLCell& cells, short dimension) override { _impl->GetAllCells(cells, dimension); }
  unsigned char IsInside(ZYLBody* body) override { return _impl->IsInside(body); }
  void Touch(ZYLBody* body) override { _impl->Touch(body); }
  // The cast makes the name lookup start in ZYLCXTopology, so a declaration of IsTouched in Impl
  // cannot hide the one meant here.
  int IsTouched() const override { return static_cast<ZYLCXTopology*>(_impl)->IsTouched(); }

 protected:
  // Set at construction and not changed by the ties. Derived ties narrow it with static_cast,
  // which holds as long as the maker functions pair the tie's class with the object's dimension.
  Impl* _impl;
};

// Adds what cells of all dimensions share. Because the base is a template that depends on Itf, its
// constructor and _impl must be brought in by using declarations; without the second one, a plain
// _impl would not be found in the methods below.
template <class Itf>
class ZYLCXCellTie : public ZYLCXTie<Itf, ZYLCXCell> {
 public:
  using ZYLCXTie<Itf, ZYLCXCell>::ZYLCXTie;
  using ZYLCXTie<Itf, ZYLCXCell>::_impl;
  short GetDimension() const override { return _impl->GetLowDimension(); }
  int GetNbDomains() const override { return _impl->GetNbDomains(); }
  ZYLDomain* GetDomain(int index) const override { return _impl->GetDomain(index); }
  // The concrete classes are tried in turn because each has its own AddDomain taking the
  // interface. A cell of none of the four classes falls through to AddDomainImpl, which is given
  // the concrete domain, or null when the interface is null or foreign.
  void AddDomain(ZYLDomain* domain) override {
    if (auto* face = dynamic_cast<ZYLCXFace*>(_impl)) return face->AddDomain(domain);
    if (auto* volume = dynamic_cast<ZYLCXVolume*>(_impl)) return volume->AddDomain(domain);
    if (auto* edge = dynamic_cast<ZYLCXEdge*>(_impl)) return edge->AddDomain(domain);
    if (auto* vertex = dynamic_cast<ZYLCXVertex*>(_impl)) return vertex->AddDomain(domain);
    _impl->AddDomainImpl(Behind<ZYLCXDomain>(domain));
  }
  // Edges and vertices have their own removal. Faces and volumes go to RemoveDomainImpl with the
  // concrete domain, so this list of casts is shorter than the one of AddDomain.
  void RemoveDomain(ZYLDomain* domain) override {
    if (auto* edge = dynamic_cast<ZYLCXEdge*>(_impl)) return edge->RemoveDomain(domain);
    if (auto* vertex = dynamic_cast<ZYLCXVertex*>(_impl)) return vertex->RemoveDomain(domain);
    _impl->RemoveDomainImpl(Behind<ZYLCXDomain>(domain));
  }
  void GetBoundingCells(ZYLListPtrZYLCell& cells, short dimension) override {
    _impl->GetBoundingCells(cells, dimension);
  }
  void AddBoundingCell(ZYLCell* cell, short side, ZYLDomain* domain) override {
    ZYLCXCell* impl = Behind<ZYLCXCell>(cell);
    // Raised for a null cell as well as for one that is not a concrete cell of this model, since
    // Behind answers null for both. The number is the place reported with the error.
    if (!impl) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("Cell"), 140);
    ZYLCXDomain* cxDomain = Behind<ZYLCXDomain>(domain);
    // A null domain is allowed and goes on as null. A domain given but not of this model ends the
    // call with a message instead of an error, and the cell is then not added, so a caller sees no
    // failure from the return.
    if (domain && !cxDomain) {
      ZYLKRNOutput::GetStandardOutput() << "ZYLCXCell::AddBoundingCell : Could not get domain interface : ABORT\n";
      return;
    }
    _impl->AddBoundingCellImpl(impl, side, cxDomain);
  }
  void RemoveBoundingCell(ZYLCell* cell) override {
    // The two raises carry the same error but different places: 172 tells that no cell was given,
    // 174 that the cell is not a concrete one of this model.
    if (!cell) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("Cell"), 172);
    ZYLCXCell* impl = Behind<ZYLCXCell>(cell);
    if (!impl) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("Cell"), 174);
    _impl->RemoveBoundingCellImpl(impl, 2);
  }
  int GetNbBoundedCells(ZYLBody* body) override { return static_cast<int>(_impl->GetNbBoundedCells(body)); }
  ZYLBoundaryIterator* CreateBoundaryIterator() override { return _impl->CreateBoundaryIterator(); }
  ZYLBoundedCellsIterator* CreateBoundedCellsIterator(ZYLBody* body) override {
    return _impl->CreateBoundedCellsIterator(body);
  }
  void SetLyingOn(ZYLCell* cell, ZYLGeometry* geometry) override { _impl->SetLyingOn(cell, geometry); }
  void UnsetLyingOn(ZYLCell* cell) override { _impl->UnsetLyingOn(cell); }
  void GetLyingOn(ZYLListPtrZYLCell& cells, ZYLBody* body) override { _impl->GetLyingOn(cells, body); }
  ZYLGeometry* GetLyingGeometryOn(ZYLCell* cell) override { return _impl->GetLyingGeometryOn(cell); }
  unsigned char IsLyingOn(ZYLCell* cell) override { return _impl->IsLyingOn(cell); }
  // The classes are tried one by one, as in AddDomain, because the estimate belongs to each
  // concrete class. If none matches, center keeps the value it came with.
  void EstimateCenter(ZYLMathPoint& center) const override {
    if (auto* face = dynamic_cast<const ZYLCXFace*>(_impl)) return face->EstimateCenter(center);
    if (auto* edge = dynamic_cast<const ZYLCXEdge*>(_impl)) return edge->EstimateCenter(center);
    if (auto* vertex = dynamic_cast<const ZYLCXVertex*>(_impl)) return vertex->EstimateCenter(center);
    if (auto* volume = dynamic_cast<const ZYLCXVolume*>(_impl)) return volume->EstimateCenter(center);
  }
};

// Made for cells of dimension 0, which is what allows the unchecked casts to ZYLCXVertex in its
// methods.
class VertexTie : public ZYLCXCellTie<ZYLVertex> {
 public:
  using ZYLCXCellTie::ZYLCXCellTie;
  ZYLPoint* GetPoint() const override { return static_cast<ZYLCXVertex*>(_impl)->GetPoint(); }
  void SetPoint(ZYLPoint* point) override { static_cast<ZYLCXVertex*>(_impl)->SetPoint(point, 1); }
  ZYLVertexIterator* CreateRadialIterator(ZYLBody* body) override {
    std::unique_ptr<ZYLCXVertexIter> iterator(new ZYLCXVertexIter());
    if (!iterator) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("Vertex"), 900);
    // The iterator is given this interface, not the concrete vertex. The unique_ptr holds it until
    // SetVertex has returned, so an exception there frees it; after release it belongs to the
    // caller.
    iterator->SetVertex(this, body);
    return iterator.release();
  }
};

class EdgeTie : public ZYLCXCellTie<ZYLEdge> {
 public:
  using ZYLCXCellTie::ZYLCXCellTie;
  // Unchecked cast, valid because ZYLCXMakeCellInterface builds an EdgeTie just for cells whose
  // low dimension is 1.
  ZYLCXEdge* Edge() const { return static_cast<ZYLCXEdge*>(_impl); }
  ZYLEdgeCurve* GetCurve(short* orientation) const override { return Edge()->GetCurve(orientation); }
  void SetCurve(ZYLEdgeCurve* curve, short orientation) override { Edge()->SetCurve(curve, orientation); }
  short GetGeometryOrientation() const override { return Edge()->GetGeometryOrientation(); }
  void Invert() override { Edge()->Invert(); }
  void GetVertices(ZYLVertex** start, ZYLVertex** end) const override { Edge()->GetVertices(start, end); }
  void GetVerticesPointsOnEdgeCurve(ZYLPointOnEdgeCurve** start, ZYLPointOnEdgeCurve** end) const override {
    Edge()->GetVerticesPointsOnEdgeCurve(start, end);
  }
  void SetVerticesPointsOnEdgeCurve(ZYLPointOnEdgeCurve* start, ZYLPointOnEdgeCurve* end) override {
    Edge()->SetVerticesPointsOnEdgeCurve(start, end);
  }
  void GetVerticesParamsOnEdgeCurve(ZYLCrvParam* start, ZYLCrvParam* end) const override {
    Edge()->GetVerticesParamsOnEdgeCurve(start, end);
  }
  ZYLPCurve* GetGeometryOnFace(ZYLFace* face, short side, short* orientation, ZYLCrvParam* start,
                               ZYLCrvParam* end) override {
    // A null face is accepted and reaches the edge as a null cell. A face that is given but has no
    // concrete cell behind it raises, so the edge does not mistake it for no face at all.
    auto* cell = face ? dynamic_cast<ZYLCXCell*>(face->GetImpl()) : nullptr;
    if (face && !cell) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("EdgeGeom"), 758);
    return Edge()->GetGeometryOnFace(cell, side, orientation, start, end);
  }
  void SetGeometryOnFace(ZYLFace* face, short side, ZYLPCurve* pcurve, ZYLPointOnEdgeCurve* start,
                         ZYLPointOnEdgeCurve* end) override {
    // Same rule as in GetGeometryOnFace: null passes through, a foreign face raises. Both tests
    // come before the edge is changed, so a refused face leaves its geometry as it was.
    auto* cell = face ? dynamic_cast<ZYLCXCell*>(face->GetImpl()) : nullptr;
    if (face && !cell) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("EdgeGeom"), 798);
    Edge()->SetGeometryOnFace(cell, side, pcurve, start, end);
  }
  unsigned char EvalTangent(const ZYLCrvParam& param, ZYLMathVector& tangent, unsigned char normalize) override {
    return Edge()->EvalTangent(param, tangent, normalize);
  }
  double CalcLength() override { return Edge()->CalcLength(); }
  double EvalSharpness(const ZYLCrvParam& param, ZYLFace* face1, ZYLFace* face2, ZYLTopSharpness& result,
                       short* orientation, ZYLShell* shell) override {
    return Edge()->EvalSharpness(param, face1, face2, result, orientation, shell);
  }
  void EvalGlobalSharpness(ZYLFace* face1, ZYLFace* face2, ZYLTopSharpness& result, short* orientation,
                           ZYLShell* shell) override {
    Edge()->EvalGlobalSharpness(face1, face2, result, orientation, shell);
  }
  void SetSharpness(ZYLFace* face1, ZYLFace* face2, short continuity, short convexity, ZYLShell* shell) override {
    Edge()->SetSharpness(face1, face2, continuity, convexity, shell);
  }
};

class FaceTie : public ZYLCXCellTie<ZYLFace> {
 public:
  using ZYLCXCellTie::ZYLCXCellTie;
  // Unchecked cast, valid for cells of low dimension 2, the case for which FaceTie is made.
  ZYLCXFace* Face() const { return static_cast<ZYLCXFace*>(_impl); }
  ZYLSurface* GetSurface(short* orientation) const override { return Face()->GetSurface(orientation); }
  void SetSurface(ZYLSurface* surface, short orientation) override { Face()->SetSurface(surface, orientation); }
  short GetGeometryOrientation() const override { return _impl->GetGeometryOrientation(); }
  void EvalNormal(const ZYLSurParam& param, ZYLMathVector& normal) override { Face()->EvalNormal(param, normal, 0); }
  double CalcArea() override { return Face()->CalcArea(); }
  const ZYLSurLimits* Get2DBoundingBox() const override { return Face()->Get2DBoundingBox(); }
  ZYLFace* SmartDuplication(ZYLBody* body, ZYLShell* source, ZYLShell* target, ZYLKRNJournalList* journal) override {
    return Face()->SmartDuplication(body, source, target, journal);
  }
  ZYLFace* SmartDuplicationReplace(ZYLBody* body, ZYLShell* shell, ZYLKRNJournalList* journal) override {
    return Face()->SmartDuplicationReplace(body, shell, journal);
  }
};

using VolumeTie = ZYLCXCellTie<ZYLVolume>;

// Serves loops, wires, lumps and vertex domains directly, with the interface as parameter; shells
// need the derived ShellTie for their duplication methods.
template <class Itf>
class DomainTie : public ZYLCXTie<Itf, ZYLCXDomain> {
 public:
  using ZYLCXTie<Itf, ZYLCXDomain>::ZYLCXTie;
  using ZYLCXTie<Itf, ZYLCXDomain>::_impl;
  short GetLowDimension() const override { return _impl->GetLowDimension(); }
  short GetHighDimension() const override { return _impl->GetHighDimension(); }
  short GetLocation() const override { return _impl->GetLocation(); }
  void SetLocation(short location) override { _impl->SetLocation(location); }
  int GetNbCellUses() const override { return _impl->GetNbCellUses(); }
  ZYLCell* GetCell(int rank, short* orientation) const override {
    // The concrete domain answers with a concrete cell, and callers of the platform expect an
    // interface, hence the step through GetCellInterface. No cell at that rank stays null.
    ZYLCXCell* cell = _impl->GetCellImpl(rank, orientation);
    return cell ? cell->GetCellInterface() : nullptr;
  }
  void AddCell(ZYLCell* cell, short orientation) override { _impl->AddCell(cell, orientation); }
  void RemoveCell(ZYLCell* cell) override { _impl->RemoveCell(cell); }
  int IsClosed() override {
    // Closure is asked of shells and edge domains. A domain of another class answers 0, which here
    // means that the question does not apply and not that an open border was found.
    if (auto* shell = dynamic_cast<ZYLCXShell*>(_impl)) return shell->IsClosed();
    if (auto* domain = dynamic_cast<ZYLCXEdgeDomain*>(_impl)) return domain->IsClosed();
    return 0;
  }
  unsigned char Owns(ZYLCell* cell, short* orientation) const override { return _impl->Owns(cell, orientation); }
};

class ShellTie : public DomainTie<ZYLShell> {
 public:
  using DomainTie<ZYLShell>::DomainTie;
  ZYLCXShell* Shell() const { return static_cast<ZYLCXShell*>(_impl); }
  ZYLShell* SmartDuplication(ZYLBody* body, ZYLListPtrZYLCell& cells, ZYLKRNJournalList* journal,
                             ZYLBody* activation) override {
    return Shell()->SmartDuplication(body, cells, journal, activation);
  }
  ZYLShell* EmptySmartDuplication(ZYLBody* body) override { return Shell()->EmptySmartDuplication(body); }
};

// The binding of ZYLBody to the cell factory: created on first use.
class BodyTie : public ZYLCXTie<ZYLBody, ZYLCXBody> {
 public:
  using ZYLCXTie::ZYLCXTie;
  // The tie owns the factory, so pointers to it taken through ZYLCXGetCellFactory end with the
  // tie. When no call needed a factory the pointer is null and delete does nothing.
  ~BodyTie() override { delete _factory; }

  ZYLCell* CreateCell(short dimension) override { return Factory().CreateCell(dimension); }
  ZYLVertex* CreateVertex() override { return Factory().CreateVertex(); }
  ZYLEdge* CreateEdge() override { return Factory().CreateEdge(); }
  ZYLFace* CreateFace() override { return Factory().CreateFace(); }
  ZYLVolume* CreateVolume() override { return Factory().CreateVolume(); }
  ZYLDomain* CreateDomain(short d, short ld, short l) override { return Factory().CreateDomain(d, ld, l); }
  ZYLLoop* CreateLoop(short location) override { return Factory().CreateLoop(location); }
  ZYLWire* CreateWire() override { return Factory().CreateWire(); }
  ZYLShell* CreateShell(short location) override { return Factory().CreateShell(location); }
  ZYLLump* CreateLump() override { return Factory().CreateLump(); }
  ZYLVertexInFace* CreateVertexInFace() override { return Factory().CreateVertexInFace(); }
  ZYLVertexInVolume* CreateVertexInVolume() override { return Factory().CreateVertexInVolume(); }

  void AddDomain(ZYLDomain* domain) override { _impl->AddDomain(domain); }
  void RemoveDomain(ZYLDomain* domain) override { _impl->RemoveDomain(domain); }
  int GetNbDomains() const override { return _impl->GetNbDomains(); }
  ZYLDomain* GetDomain(int index) const override { return _impl->GetDomain(index); }

  // Factory() may create and store the factory, which a const method cannot do, hence the
  // const_cast. A const query can thus allocate on its first call; IsDeepConfused does the same.
  ZYLGeoFactory* GetFactory() const override { return const_cast<BodyTie*>(this)->Factory().GetImplicitGeoFactory(); }
  void GetCellsHighestDimension(short& dimension, short& homogeneous, ZYLListPtrZYLCell* cells) override {
    Factory().GetCellsHighestDimension(dimension, homogeneous, cells);
  }
  void GetCellsHighestDimension(long& highest, unsigned char& homogeneous, unsigned char* manifold) override {
    Factory().GetCellsHighestDimension(highest, homogeneous, manifold);
  }
  void ApplyTransformation(const ZYLMathTransformation& transformation) override {
    Factory().ApplyTransformation(transformation);
  }
  int IsDeepConfused(const ZYLMathTransformation& transformation, const ZYLGeometry* geometry) const override {
    return const_cast<BodyTie*>(this)->Factory().IsDeepConfused(transformation, geometry);
  }
  ZYLSmartBodyDuplicator* CreateSmartDuplicator(ZYLBody* initialBody, ZYLKRNJournalList* journal) override {
    if (!initialBody) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("Body"), 403);
    // The duplicator works on concrete bodies, so the argument is resolved first and a null or
    // foreign body raises. The initial body goes first and this tie's body second; swapping them
    // would exchange their roles. The tie keeps no pointer to the object it returns.
    auto* initial = dynamic_cast<ZYLCXBody*>(initialBody->GetImpl());
    if (!initial) ZYLTopObjInternalRaise(ZYLTopErrMissingObject, ZYLCX_SOURCE("Body"), 403);
    return new ZYLCXSmartBodyDuplicator(initial, _impl, journal);
  }
  void Freeze() override { _impl->FreezeBelow(); }
  int Check() override {
    ZYLCX_CHECKUP reporter("Check");
    // Generate must run before the count is read. The reporter is local to the call, and what the
    // caller gets is the number of repressive errors, not a yes or no: 0 means that none was
    // counted.
    reporter.Generate(_impl);
    return reporter.NumberOfRepressiveErrors();
  }
  void GetAllLinks(ZYLListPtrZYLIKRNObject& links) override { Factory().GetAllLinks(links); }
  ZYLListPtrZYLCell ZYLEdgePropagate(ZYLListPtr<ZYLEdge>* edges, ZYLPropagationTypePr3 type,
                                     ZYLListPtr<ZYLEdge>* rollingEdges) override {
    return Factory().ZYLEdgePropagate(edges, type, rollingEdges);
  }
  ZYLListPtr<ZYLFace> ZYLFacePropagate(ZYLListPtr<ZYLFace>* faces) override { return Factory().ZYLFacePropagate(faces); }
  ZYLListPtrZYLCell CommonEdges(ZYLListPtr<ZYLFace>* faces1, ZYLListPtr<ZYLFace>* faces2, ZYLList<long>& orientations,
                                ZYLList<long>& groupSizes) override {
    return Factory().CommonEdges(faces1, faces2, orientations, groupSizes);
  }
  ZYLListPtrZYLCell GroupCells(ZYLListPtrZYLCell* cells, ZYLList<long>& groupSizes) override {
    return Factory().GroupCells(cells, groupSizes);
  }
  void GroupCells(ZYLListPtrZYLCell* cells, ZYLListPtr<ZYLConnectedCellsIterator>& groups) override {
    Factory().GroupCells(cells, groups);
  }
  ZYLListPtrZYLCell CellNeighbours(ZYLListPtrZYLCell* cells, ZYLList<long>* limits,
                                   ZYLList<long>& groupSizes) override {
    return Factory().CellNeighbours(cells, limits, groupSizes);
  }
  ZYLListPtrZYLCell SelectEdgesFromFaces(ZYLListPtr<ZYLFace>* faces) override {
    return Factory().SelectEdgesFromFaces(faces);
  }

 public:
  ZYLCellFactoryKRN& Factory() {
    // The factory is bound to the same concrete body as the tie. Later calls return the same
    // object, so what it stores lasts from one operation to the next.
    if (!_factory) _factory = new ZYLCellFactoryKRN(_impl);
    return *_factory;
  }

 private:
  // Null until the first call of Factory(). Methods go through Factory() and do not read this
  // field directly, as it may still be null.
  ZYLCellFactoryKRN* _factory = nullptr;
};

}  // namespace

// The cell must exist, as its low dimension picks the tie. Dimension 1 gives an EdgeTie, whose
// methods then cast the cell to ZYLCXEdge unchecked, so dimension and class must agree. Any value
// other than 0, 1 or 2 gives a volume's tie.
std::unique_ptr<ZYLCell> ZYLCXMakeCellInterface(ZYLCXCell* cell) {
  switch (cell->GetLowDimension()) {
    case 0:
      return std::make_unique<VertexTie>(cell);
    case 1:
      return std::make_unique<EdgeTie>(cell);
    case 2:
      return std::make_unique<FaceTie>(cell);
    default:
      return std::make_unique<VolumeTie>(cell);
  }
}

ZYLCXCell* ZYLCXTiedCell(const ZYLCell* cell, short* dimension) {
  if (!cell) return nullptr;
  // Edges and faces first: the border and neighbour queries name them.
  // Each kind of interface is made for cells of one dimension, which never
  // changes (ZYLCXMakeCellInterface).
  const std::type_info& type = typeid(*cell);
  // Stays null when the interface is none of the four ties, which the test at the end turns into a
  // null answer.
  ZYLCXCell* tied = nullptr;
  short kind = 0;
  // typeid compares the exact class, so a class derived from a tie would not be recognised here. A
  // match makes the static_cast valid without a dynamic_cast. The null test above must come first,
  // since typeid of a dereferenced null pointer throws.
  if (type == typeid(EdgeTie)) {
    tied = static_cast<const EdgeTie*>(cell)->GetConcrete();
    kind = 1;
  } else if (type == typeid(FaceTie)) {
    tied = static_cast<const FaceTie*>(cell)->GetConcrete();
    kind = 2;
  } else if (type == typeid(VertexTie)) {
    tied = static_cast<const VertexTie*>(cell)->GetConcrete();
    kind = 0;
  } else if (type == typeid(VolumeTie)) {
    tied = static_cast<const VolumeTie*>(cell)->GetConcrete();
    kind = 3;
  }
  // No tie answers GetImpl itself: the base object's own binding answers,
  // read without a virtual call.
  if (!tied || cell->ZYLBaseUnknown::GetImpl() != static_cast<ZYLBaseUnknown*>(tied)) return nullptr;
  // Written after both tests have passed, which is how dimension is left alone on a null answer.
  // For example, a FaceTie still bound to its cell gives 2, while one bound elsewhere has already
  // returned.
  if (dimension) *dimension = kind;
  return tied;
}

std::unique_ptr<ZYLDomain> ZYLCXMakeDomainInterface(ZYLCXDomain* domain) {
  // The high dimension tells apart domains that share a low one. With low dimension 1, a high
  // dimension of 2 gives a loop and any other a wire; with low dimension 0, 2 gives a vertex in
  // face and any other a vertex in volume.
  const short kind = domain->GetHighDimension();
  switch (domain->GetLowDimension()) {
    case 0:
      if (kind == 2) return std::make_unique<DomainTie<ZYLVertexInFace>>(domain);
      return std::make_unique<DomainTie<ZYLVertexInVolume>>(domain);
    case 1:
      if (kind == 2) return std::make_unique<DomainTie<ZYLLoop>>(domain);
      return std::make_unique<DomainTie<ZYLWire>>(domain);
    case 2:
      // The low dimension alone decides here. The domain must really be a ZYLCXShell, since
      // ShellTie casts to it unchecked.
      return std::make_unique<ShellTie>(domain);
    default:
      return std::make_unique<DomainTie<ZYLLump>>(domain);
  }
}

std::unique_ptr<ZYLBody> ZYLCXMakeBodyInterface(ZYLCXBody* body) { return std::make_unique<BodyTie>(body); }

ZYLCellFactoryKRN* ZYLCXGetCellFactory(ZYLBody* body) {
  // dynamic_cast of a null pointer gives null, so a null body needs no test of its own. The
  // factory returned stays owned by the tie and must not be deleted by the caller.
  auto* tie = dynamic_cast<BodyTie*>(body);
  return tie ? &tie->Factory() : nullptr;
}
