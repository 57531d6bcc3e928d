// The 3D handles of the pattern commands:
//   ZYLPrtPatternAxis: the arrow of one pattern direction, numbered (1, 2);
//     a click on a reversible arrow sends ZYLPrtAxisRevNotification (number
//     1) or ZYLPrtAxisRev2Notification and turns the arrow; a
//     non-reversible arrow only counts the click.
//   ZYLPrtPatternPreview: the instances of the pattern, every position but
//     the item's and those switched off (stored state 0), each a child bag
//     under its instance matrix over one shared bag of the item's edges
//     (all of them up to 20, else the sharp ones; an item that is itself a
//     pattern shows the union down its chain of items, as the pattern
//     copies it). In the commands' mode (0) the root highlights and every
//     instance bag inherits from it.
// Lifetime: agents, counted; the command releases them.
#ifndef ZYLPrtPatternPreview_h
#define ZYLPrtPatternPreview_h

#include "ZYLIPrtPattern.h"
#include "ZYLMathLine.h"
#include "ZYLPrtObjectAgent.h"

class ZYLPrtPatternAxis : public ZYLPrtObjectAgent {
 public:
  ZYLPrtPatternAxis(int iNumber, int iReversible);
  void NoShow();
  void SetDirection(const ZYLMathDirection& iDirection);
  void SetOrigin(const ZYLMathPoint& iOrigin);
  void ActivateMan(ZYLCommand* iSender, ZYLNotification* iNotification, ZYLCommandClientData iData) override;
  // The click without its 3D event.
  void Click();
  // The arrow: one fixed arrow at the origin along the direction, numbered
  // "1" or "2" (no text for another number), bounded by a sphere of radius
  // 0 at the origin.
  ZYL3DRep* BuildSpec3DRep() override;
  const ZYLMathDirection& GetDirection() const { return _direction; }
  const ZYLMathPoint& GetOrigin() const { return _origin; }
  int GetClickFlag() const { return _click; }
  int GetNumber() const { return _number; }

 private:
  int _click = 1;
  int _number;
  int _reversible;
  ZYLMathDirection _direction{1.0, 0.0, 0.0};
  ZYLMathPoint _origin{0.0, 0.0, 0.0};
};

class ZYLPrtPatternPreview : public ZYLPrtObjectAgent {
 public:
  ZYLPrtPatternPreview();
  ~ZYLPrtPatternPreview() override;
  void SetPattern(ZYLIPrtPattern_var iPattern) { _pattern = iPattern; }
  void SetMode(int iMode) { _mode = iMode; }
  ZYL3DRep* BuildSpec3DRep() override;
  // The positions drawn (i, j) of the last representation built.
  int GetDrawnCount() const { return _drawn; }
  // The item's edges drawn in each instance by the last representation.
  int GetShapeEdgeCount() const { return _shapeEdges; }

 private:
  ZYLIPrtPattern_var _pattern;
  int _mode = 0;
  int _drawn = 0;
  int _shapeEdges = 0;
};

#endif
