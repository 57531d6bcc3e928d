// Scrolling the strip of scene thumbnails.
//
// ZYLWorkSceneSelectMove2D (ZYLIEditMove2D of a scene): its agent moves the
// strip along x with a handle on the scenes container's 2D representation
// (no handle when the container has none). A drag's start takes the room
// (a quarter of the current viewer's width: upper bound) and the strip's
// extent (-20 per scene after the first: lower bound); each step moves
// SceneStripOffset by 10 per whole unit of displacement sign (x * 10 /
// |int(x)|, nothing for |x| < 1), only when the result stays strictly
// between the bounds, then redraws the container (ZYLModify through its
// model events). A strip that fits resets the offset to 0.
//
// IsSceneSelectMovable: 1 when the current document shows no scene and its
// strip is wider than its room; 0 otherwise (no editor, viewer, scene set or
// scenes container).
//
// Lifetime: an extension of ZYLWorkSceneFeat; the bounds are kept between
// drags. The caller owns the agent it gets.
#ifndef ZYLWorkSceneStrip_h
#define ZYLWorkSceneStrip_h

#include "ZYL2DManipulatorAgent.h"

class ZYLWorkSceneSelectMove2D : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLWorkSceneSelectMove2D();
  ~ZYLWorkSceneSelectMove2D() override;
  ZYL2DManipulatorAgent* GetManipulatorAgent();
  ZYLCommand* GetMoveCommand() { return nullptr; }
  void BeginMove(const ZYLMathTransformation2D* iMove);
  void Move(const ZYLMathTransformation2D* iMove);
  void EndMove(const ZYLMathTransformation2D*) {}

 private:
  float _lower = 0.0f;
  float _upper = 0.0f;
};

int IsSceneSelectMovable();

#endif
