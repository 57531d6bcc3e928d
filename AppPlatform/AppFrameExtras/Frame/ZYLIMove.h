// Moving objects by a transformation (ZYLIMove), as the frame's move
// commands do: Move applies the transformation to what the object keeps of
// its own position; GetMovable lists the objects that a move of this one
// really moves (itself, or the objects its position comes from), a new
// list the caller deletes. An object without a position of its own moves
// nothing.
#ifndef ZYLIMove_h
#define ZYLIMove_h

#include "ZYLBaseUnknown.h"
#include "ZYLDictionary.h"
#include "ZYLMathTransformation.h"

class ZYLIMove : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIMove);

 public:
  virtual void Move(const ZYLMathTransformation& iTransformation) = 0;
  virtual ZYLListValZYLBaseUnknown_var* GetMovable() = 0;
};
ZYLDeclareHandler(ZYLIMove);

template <class T>
class TIEZYLIMove : public ZYLTie<ZYLIMove, T> {
 public:
  using ZYLTie<ZYLIMove, T>::ZYLTie;
  void Move(const ZYLMathTransformation& iTransformation) override { this->Target()->Move(iTransformation); }
  ZYLListValZYLBaseUnknown_var* GetMovable() override { return this->Target()->GetMovable(); }
};

#endif
