// The interactive 3D move of an object: the frame's move command asks the
// object's ZYLISelectMove3D to record where the drag begins (BeginMove) and
// to follow each drag step (Move, with the whole displacement since the
// drag began), then ends it (EndMove). Init and End bracket a whole move
// session. Every operation answers a status.
#ifndef ZYLISelectMove3D_h
#define ZYLISelectMove3D_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"
#include "ZYLMathTransformation.h"

class ZYLISelectMove3D : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLISelectMove3D);

 public:
  virtual HRESULT Init(ZYLBaseUnknown** iObjects) = 0;
  virtual HRESULT End() = 0;
  virtual HRESULT BeginMove(const ZYLMathTransformation* iMove) = 0;
  virtual HRESULT Move(const ZYLMathTransformation* iMove) = 0;
  virtual HRESULT EndMove(const ZYLMathTransformation* iMove) = 0;
};
ZYLDeclareHandler(ZYLISelectMove3D);
template <class T>
class TIEZYLISelectMove3D : public ZYLTie<ZYLISelectMove3D, T> {
 public:
  using ZYLTie<ZYLISelectMove3D, T>::ZYLTie;
  HRESULT Init(ZYLBaseUnknown** i) override { return this->Target()->Init(i); }
  HRESULT End() override { return this->Target()->End(); }
  HRESULT BeginMove(const ZYLMathTransformation* i) override { return this->Target()->BeginMove(i); }
  HRESULT Move(const ZYLMathTransformation* i) override { return this->Target()->Move(i); }
  HRESULT EndMove(const ZYLMathTransformation* i) override { return this->Target()->EndMove(i); }
};

// Which object a select-move of a picked path moves: the selector of the
// path's context answers it (a new reference in oObject) with S_OK, or a
// failure when the path holds nothing to move (oObject then unwritten).
class ZYLPathElement;
class ZYLISelectMoveSelector : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLISelectMoveSelector);

 public:
  virtual HRESULT GetObjectToMove(ZYLPathElement* iPath, ZYLBaseUnknown** oObject) = 0;
};
ZYLDeclareHandler(ZYLISelectMoveSelector);
template <class T>
class TIEZYLISelectMoveSelector : public ZYLTie<ZYLISelectMoveSelector, T> {
 public:
  using ZYLTie<ZYLISelectMoveSelector, T>::ZYLTie;
  HRESULT GetObjectToMove(ZYLPathElement* iPath, ZYLBaseUnknown** oObject) override {
    return this->Target()->GetObjectToMove(iPath, oObject);
  }
};

#endif
