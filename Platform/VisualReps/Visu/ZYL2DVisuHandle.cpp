/*
 * Builds a draggable 2D handle from its given values and lets its placement be replaced as a
 * whole, without normalising the directions.
 */
#include "ZYL2DVisuHandle.h"

#include "ZYLMetaClass.h"

ZYLImplementClassNoCreate(ZYL2DVisuHandle, ZYLManipulator, ZYLImplementation, "ZYLNull", "VisualReps");

ZYL2DVisuHandle::ZYL2DVisuHandle(ZYLCommand* iFather, const char* iName, int iIndex, int iManipulationStyle,
                                 ZYLRep* iRep, int iStyle, ZYLRep* iSecondRep)
    : ZYLManipulator(iFather, iName),
      _index(iIndex),
      _manipulationStyle(iManipulationStyle),
      _style(iStyle),
      _secondRep(iSecondRep) {
  // The first representation is handed to the manipulator base, while the second stays in this
  // class's own handler.
  AssociateToRep(iRep);
}

ZYL2DVisuHandle::~ZYL2DVisuHandle() = default;

void ZYL2DVisuHandle::SetPosition(const ZYLMathPoint2D& iOrigin, const ZYLMathVector2D& iFirst,
                                  const ZYLMathVector2D& iSecond) {
  _origin = iOrigin;
  _first = iFirst;
  _second = iSecond;
}
