// Vertex references among the B-rep accesses (ZYLMfBRepAccess.h): an access
// whose cells are vertices (dimension 0) answers ZYLIFVertex, as one whose
// cells are edges answers ZYLIREdge.
//
// GetPosition: the point of its first vertex (E_FAIL when it has none or
// the vertex has no point). GetEdges: the edges of the access's body that
// the first vertex bounds, each once, in the order the body's topology
// gives them (the vertex's own order); none outside a part or without
// vertex.
//
// Lifetime: a forwarder of the access, made by the dictionary. Failures:
// none raised.
#ifndef ZYLIFVertex_h
#define ZYLIFVertex_h

#include "ZYLDictionary.h"
#include "ZYLLists.h"
#include "ZYLMathVector.h"
#include "ZYLTopology.h"

class ZYLBaseUnknown;

class ZYLIFVertex : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIFVertex);

 public:
  virtual HRESULT GetPosition(ZYLMathPoint& oPoint) = 0;
  virtual void GetEdges(ZYLListPtrZYLCell& oEdges) = 0;
  // The vertex itself (null when none).
  virtual ZYLCell* GetVertex() = 0;
};
ZYLDeclareHandler(ZYLIFVertex);

// What an access answers (its implementation: the access as an unknown).
HRESULT ZYLMfVertexPosition(ZYLBaseUnknown* iAccess, ZYLMathPoint& oPoint);
void ZYLMfVertexEdges(ZYLBaseUnknown* iAccess, ZYLListPtrZYLCell& oEdges);
ZYLCell* ZYLMfVertexOf(ZYLBaseUnknown* iAccess);

template <class T>
class TIEZYLIFVertex : public ZYLTie<ZYLIFVertex, T> {
 public:
  using ZYLTie<ZYLIFVertex, T>::ZYLTie;
  HRESULT GetPosition(ZYLMathPoint& oPoint) override {
    return ZYLMfVertexPosition(static_cast<ZYLBaseUnknown*>(this->Target()), oPoint);
  }
  void GetEdges(ZYLListPtrZYLCell& oEdges) override {
    ZYLMfVertexEdges(static_cast<ZYLBaseUnknown*>(this->Target()), oEdges);
  }
  ZYLCell* GetVertex() override { return ZYLMfVertexOf(static_cast<ZYLBaseUnknown*>(this->Target())); }
};

#endif
