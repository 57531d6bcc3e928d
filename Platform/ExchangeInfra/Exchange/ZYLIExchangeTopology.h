// The exchange interfaces of topology and of the elements that gather
// others, in slot order. Every Enum... and list operation answers a new
// list that the caller owns and frees (possibly empty; null where an
// operation says so).
#ifndef ZYLIExchangeTopology_h
#define ZYLIExchangeTopology_h

#include "ZYLIExchangeSurfaces.h"

// Every interface is declared here, with its handler and list types, before any class body,
// because the signatures below name handlers of other interfaces. The curve, parameter curve and
// surface handlers come in through the included header.
class ZYLIExchangeVertex;
using ZYLIExchangeVertex_var = ZYLHandler<ZYLIExchangeVertex>;
// The list macro is given the handler alias and not the class, since that token becomes part of
// the list's name: this line yields ZYLListValZYLIExchangeVertex_var, the spelling the Enum
// operations use.
ZYLDeclareListVal(ZYLIExchangeVertex_var);
class ZYLIExchangeEdge;
using ZYLIExchangeEdge_var = ZYLHandler<ZYLIExchangeEdge>;
ZYLDeclareListVal(ZYLIExchangeEdge_var);
class ZYLIExchangeEdgeUse;
using ZYLIExchangeEdgeUse_var = ZYLHandler<ZYLIExchangeEdgeUse>;
ZYLDeclareListVal(ZYLIExchangeEdgeUse_var);
class ZYLIExchangeLoop;
using ZYLIExchangeLoop_var = ZYLHandler<ZYLIExchangeLoop>;
ZYLDeclareListVal(ZYLIExchangeLoop_var);
class ZYLIExchangeFace;
using ZYLIExchangeFace_var = ZYLHandler<ZYLIExchangeFace>;
ZYLDeclareListVal(ZYLIExchangeFace_var);
class ZYLIExchangeShell;
using ZYLIExchangeShell_var = ZYLHandler<ZYLIExchangeShell>;
ZYLDeclareListVal(ZYLIExchangeShell_var);
class ZYLIExchangeVolume;
using ZYLIExchangeVolume_var = ZYLHandler<ZYLIExchangeVolume>;
ZYLDeclareListVal(ZYLIExchangeVolume_var);

// As in every interface here, the order of the pure virtual operations fixes their slots.
// Inserting or moving one shifts those after it, so callers and implementations have to be rebuilt
// together.
class ZYLIExchangeVertex : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExchangeVertex);

 public:
  // The array parameter is only a pointer to the compiler, so the caller must supply room for
  // three doubles itself.
  virtual HRESULT GetPoint(double oPoint[3]) = 0;
};
ZYLDeclareHandler(ZYLIExchangeVertex);
// A tie implements the interface by passing each call to the T that Target() answers. T need not
// derive from the interface: it only needs members with matching names and arguments, and a
// missing one fails to compile when the tie is instantiated.
template <class T>
class TIEZYLIExchangeVertex : public ZYLTie<ZYLIExchangeVertex, T> {
 public:
  using ZYLTie<ZYLIExchangeVertex, T>::ZYLTie;
  HRESULT GetPoint(double oPoint[3]) override { return this->Target()->GetPoint(oPoint); }
};

class ZYLIExchangeEdge : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExchangeEdge);

 public:
  virtual ZYLIExchangeCurve_var GetCurve() = 0;
  virtual ZYLIExchangeVertex_var GetStartVertex() = 0;
  virtual ZYLIExchangeVertex_var GetEndVertex() = 0;
  // The flag is the return value itself, so there is no separate status through which an
  // implementation could report a failure.
  virtual int IsParamReversed() = 0;
};
ZYLDeclareHandler(ZYLIExchangeEdge);
template <class T>
class TIEZYLIExchangeEdge : public ZYLTie<ZYLIExchangeEdge, T> {
 public:
  using ZYLTie<ZYLIExchangeEdge, T>::ZYLTie;
  ZYLIExchangeCurve_var GetCurve() override { return this->Target()->GetCurve(); }
  ZYLIExchangeVertex_var GetStartVertex() override { return this->Target()->GetStartVertex(); }
  ZYLIExchangeVertex_var GetEndVertex() override { return this->Target()->GetEndVertex(); }
  int IsParamReversed() override { return this->Target()->IsParamReversed(); }
};

// A loop refers to its edges through uses. The use adds what the edge alone does not carry: a
// parameter curve and two separate flags, one relative to the edge and one relative to that
// parameter curve.
class ZYLIExchangeEdgeUse : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExchangeEdgeUse);

 public:
  virtual ZYLIExchangeEdge_var GetEdge() = 0;
  virtual int IsOpposedToEdge() = 0;
  virtual ZYLIExchangePCurve_var GetPCurve() = 0;
  // Unlike IsOpposedToEdge, this operation answers a status and puts the flag in oFlag, so check
  // the HRESULT before reading it.
  virtual HRESULT IsOpposedToPCurve(int& oFlag) = 0;
};
ZYLDeclareHandler(ZYLIExchangeEdgeUse);
template <class T>
class TIEZYLIExchangeEdgeUse : public ZYLTie<ZYLIExchangeEdgeUse, T> {
 public:
  using ZYLTie<ZYLIExchangeEdgeUse, T>::ZYLTie;
  ZYLIExchangeEdge_var GetEdge() override { return this->Target()->GetEdge(); }
  int IsOpposedToEdge() override { return this->Target()->IsOpposedToEdge(); }
  ZYLIExchangePCurve_var GetPCurve() override { return this->Target()->GetPCurve(); }
  HRESULT IsOpposedToPCurve(int& oFlag) override { return this->Target()->IsOpposedToPCurve(oFlag); }
};

class ZYLIExchangeLoop : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExchangeLoop);

 public:
  // The flag is a short, where the other flags here are int. A non-const reference needs an exact
  // type, so the caller must pass a short variable.
  virtual HRESULT IsOuterLoop(short& oOuter) = 0;
  virtual ZYLListValZYLIExchangeEdgeUse_var* EnumEdgeUses() = 0;
  // This is the shorter way to the edges when orientation does not matter; the flags and parameter
  // curves are reached only through EnumEdgeUses. Each of the two calls gives a list to free.
  virtual ZYLListValZYLIExchangeEdge_var* EnumEdges() = 0;
};
ZYLDeclareHandler(ZYLIExchangeLoop);
template <class T>
class TIEZYLIExchangeLoop : public ZYLTie<ZYLIExchangeLoop, T> {
 public:
  using ZYLTie<ZYLIExchangeLoop, T>::ZYLTie;
  HRESULT IsOuterLoop(short& oOuter) override { return this->Target()->IsOuterLoop(oOuter); }
  ZYLListValZYLIExchangeEdgeUse_var* EnumEdgeUses() override { return this->Target()->EnumEdgeUses(); }
  ZYLListValZYLIExchangeEdge_var* EnumEdges() override { return this->Target()->EnumEdges(); }
};

class ZYLIExchangeFace : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExchangeFace);

 public:
  virtual ZYLListValZYLIExchangeLoop_var* EnumLoops() = 0;
  virtual ZYLIExchangeSurface_var GetSurface() = 0;
  virtual int IsParamReversed() = 0;
};
ZYLDeclareHandler(ZYLIExchangeFace);
template <class T>
class TIEZYLIExchangeFace : public ZYLTie<ZYLIExchangeFace, T> {
 public:
  using ZYLTie<ZYLIExchangeFace, T>::ZYLTie;
  ZYLListValZYLIExchangeLoop_var* EnumLoops() override { return this->Target()->EnumLoops(); }
  ZYLIExchangeSurface_var GetSurface() override { return this->Target()->GetSurface(); }
  int IsParamReversed() override { return this->Target()->IsParamReversed(); }
};

// The operations and their order equal those of ZYLIExchangeFace, yet the two are unrelated types
// and a handler of one is not a handler of the other. As the ties match by name, one class can
// serve both with a single set of methods.
class ZYLIExchangeTrimmedSurface : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExchangeTrimmedSurface);

 public:
  virtual ZYLListValZYLIExchangeLoop_var* EnumLoops() = 0;
  virtual ZYLIExchangeSurface_var GetSurface() = 0;
  virtual int IsParamReversed() = 0;
};
ZYLDeclareHandler(ZYLIExchangeTrimmedSurface);
template <class T>
class TIEZYLIExchangeTrimmedSurface : public ZYLTie<ZYLIExchangeTrimmedSurface, T> {
 public:
  using ZYLTie<ZYLIExchangeTrimmedSurface, T>::ZYLTie;
  ZYLListValZYLIExchangeLoop_var* EnumLoops() override { return this->Target()->EnumLoops(); }
  ZYLIExchangeSurface_var GetSurface() override { return this->Target()->GetSurface(); }
  int IsParamReversed() override { return this->Target()->IsParamReversed(); }
};

class ZYLIExchangeShell : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExchangeShell);

 public:
  virtual ZYLListValZYLIExchangeFace_var* EnumFaces() = 0;
};
ZYLDeclareHandler(ZYLIExchangeShell);
template <class T>
class TIEZYLIExchangeShell : public ZYLTie<ZYLIExchangeShell, T> {
 public:
  using ZYLTie<ZYLIExchangeShell, T>::ZYLTie;
  ZYLListValZYLIExchangeFace_var* EnumFaces() override { return this->Target()->EnumFaces(); }
};

// Going down from here, a caller takes shells, then faces, loops, edge uses, edges and finally
// vertices, and frees the list received at each level that answers one.
class ZYLIExchangeVolume : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExchangeVolume);

 public:
  virtual ZYLListValZYLIExchangeShell_var* EnumShells() = 0;
};
ZYLDeclareHandler(ZYLIExchangeVolume);
template <class T>
class TIEZYLIExchangeVolume : public ZYLTie<ZYLIExchangeVolume, T> {
 public:
  using ZYLTie<ZYLIExchangeVolume, T>::ZYLTie;
  ZYLListValZYLIExchangeShell_var* EnumShells() override { return this->Target()->EnumShells(); }
};

// A body answers its parts of several levels side by side, not only the topmost one. The run test
// shows the use: a body with volume 11, shell 12 and wire 13 is imported as these three parts, in
// that order.
class ZYLIExchangeSurfaceBody : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExchangeSurfaceBody);

 public:
  virtual ZYLListValZYLIExchangeVolume_var* EnumVolumes() = 0;
  virtual ZYLListValZYLIExchangeShell_var* EnumShells() = 0;
  virtual ZYLListValZYLIExchangeFace_var* EnumFaces() = 0;
  virtual ZYLListValZYLIExchangeEdge_var* EnumEdges() = 0;
  virtual ZYLListValZYLIExchangeVertex_var* EnumVertices() = 0;
  // Wires come as curve handlers and not as edges, so a caller treats each one through
  // ZYLIExchangeCurve.
  virtual ZYLListValZYLIExchangeCurve_var* EnumWires() = 0;
};
ZYLDeclareHandler(ZYLIExchangeSurfaceBody);
template <class T>
class TIEZYLIExchangeSurfaceBody : public ZYLTie<ZYLIExchangeSurfaceBody, T> {
 public:
  using ZYLTie<ZYLIExchangeSurfaceBody, T>::ZYLTie;
  ZYLListValZYLIExchangeVolume_var* EnumVolumes() override { return this->Target()->EnumVolumes(); }
  ZYLListValZYLIExchangeShell_var* EnumShells() override { return this->Target()->EnumShells(); }
  ZYLListValZYLIExchangeFace_var* EnumFaces() override { return this->Target()->EnumFaces(); }
  ZYLListValZYLIExchangeEdge_var* EnumEdges() override { return this->Target()->EnumEdges(); }
  ZYLListValZYLIExchangeVertex_var* EnumVertices() override { return this->Target()->EnumVertices(); }
  ZYLListValZYLIExchangeCurve_var* EnumWires() override { return this->Target()->EnumWires(); }
};

// The elements are answered as plain base handlers because they share no narrower type, so the
// caller asks each one for the interface it needs.
class ZYLIExchangeDitto : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExchangeDitto);

 public:
  virtual ZYLListValZYLBaseUnknown_var* GetListOfElements() = 0;
  // One status covers all three outputs. The caller provides nine doubles for the rotation and
  // three for the translation; the scale is kept apart from the matrix.
  virtual HRESULT GetTransformation(double oRotation[9], double oTranslation[3], double& oScale) = 0;
};
ZYLDeclareHandler(ZYLIExchangeDitto);
template <class T>
class TIEZYLIExchangeDitto : public ZYLTie<ZYLIExchangeDitto, T> {
 public:
  using ZYLTie<ZYLIExchangeDitto, T>::ZYLTie;
  ZYLListValZYLBaseUnknown_var* GetListOfElements() override { return this->Target()->GetListOfElements(); }
  HRESULT GetTransformation(double oRotation[9], double oTranslation[3], double& oScale) override { return this->Target()->GetTransformation(oRotation, oTranslation, oScale); }
};

// This has the same list operation as ZYLIExchangeDitto but no transformation, and the two remain
// separate types.
class ZYLIExchangeGroup : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIExchangeGroup);

 public:
  virtual ZYLListValZYLBaseUnknown_var* GetListOfElements() = 0;
};
ZYLDeclareHandler(ZYLIExchangeGroup);
template <class T>
class TIEZYLIExchangeGroup : public ZYLTie<ZYLIExchangeGroup, T> {
 public:
  using ZYLTie<ZYLIExchangeGroup, T>::ZYLTie;
  ZYLListValZYLBaseUnknown_var* GetListOfElements() override { return this->Target()->GetListOfElements(); }
};

#endif
