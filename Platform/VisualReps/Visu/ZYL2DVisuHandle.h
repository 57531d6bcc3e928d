// A manipulator of the 2D layer drawn by a representation: a handle the
// user drags (ZYLManipulator::Drag) to move what it stands for. It keeps
// its index, manipulation style, representation(s) and placement (a 2D axis:
// origin and two directions) as given; the first representation is the one
// the drag needs.
//
// Lifetime: a command (counted); it holds a reference on its representations.
#ifndef ZYL2DVisuHandle_h
#define ZYL2DVisuHandle_h

#include "ZYLMathVector.h"
#include "ZYLViewer.h"

class ZYL2DVisuHandle : public ZYLManipulator {
  ZYLDeclareClass;

 public:
  ZYL2DVisuHandle(ZYLCommand* iFather, const char* iName, int iIndex, int iManipulationStyle, ZYLRep* iRep,
                  int iStyle = 0, ZYLRep* iSecondRep = nullptr);
  ~ZYL2DVisuHandle() override;
  void SetPosition(const ZYLMathPoint2D& iOrigin, const ZYLMathVector2D& iFirst, const ZYLMathVector2D& iSecond);
  const ZYLMathPoint2D& GetOrigin() const { return _origin; }
  int GetIndex() const { return _index; }
  int GetManipulationStyle() const { return _manipulationStyle; }
  int GetStyle() const { return _style; }
  ZYLRep* GetSecondRep() const { return _secondRep.Get(); }

 private:
  int _index;
  int _manipulationStyle;
  int _style;
  ZYLHandler<ZYLRep> _secondRep;
  ZYLMathPoint2D _origin;
  ZYLMathVector2D _first{1.0, 0.0};
  ZYLMathVector2D _second{0.0, 1.0};
};

#endif
