// Moving an object of the 2D layer by dragging its manipulators.
//
// ZYLIEditMove2D is what such an object answers: the agent that moves it,
// then the start of a drag, each drag step and the end, each with the move
// since the drag began as a 2D transformation.
//
// ZYL2DManipulatorAgent is that agent: it holds the object and translation
// manipulators; a drag of one of them (begin, manipulate, end) reaches the
// object's ZYLIEditMove2D as BeginMove, Move, EndMove. The drag's
// translation is taken in the 2D plane (x, y); once the agent has an axis
// (SetAxis) it is projected on the axis's direction, so the object moves
// along that line only. Manipulators added are followed from the next
// UpdateManipulators on.
//
// Lifetime: the agent holds one reference on the object and on each
// manipulator, and stops following them when it dies. The caller owns the
// agent that GetManipulatorAgent answers.
//
// Failures: a null object or manipulator, or a direction of length 0, is
// refused with E_INVALIDARG; a drag reaches nothing when the object does not
// answer ZYLIEditMove2D.
#ifndef ZYL2DManipulatorAgent_h
#define ZYL2DManipulatorAgent_h

#include "ZYLCommand.h"
#include "ZYLDictionary.h"
#include "ZYLMathTransformation2D.h"
#include "ZYLMathVector.h"

#include <vector>

class ZYL2DManipulatorAgent;
class ZYLManipulator;

class ZYLIEditMove2D : public ZYLBaseUnknown {
  ZYLDeclareInterface(ZYLIEditMove2D);

 public:
  virtual ZYL2DManipulatorAgent* GetManipulatorAgent() = 0;
  virtual ZYLCommand* GetMoveCommand() = 0;
  virtual void BeginMove(const ZYLMathTransformation2D* iMove) = 0;
  virtual void Move(const ZYLMathTransformation2D* iMove) = 0;
  virtual void EndMove(const ZYLMathTransformation2D* iMove) = 0;
};
ZYLDeclareHandler(ZYLIEditMove2D);

template <class T>
class TIEZYLIEditMove2D : public ZYLTie<ZYLIEditMove2D, T> {
 public:
  using ZYLTie<ZYLIEditMove2D, T>::ZYLTie;
  ZYL2DManipulatorAgent* GetManipulatorAgent() override { return this->Target()->GetManipulatorAgent(); }
  ZYLCommand* GetMoveCommand() override { return this->Target()->GetMoveCommand(); }
  void BeginMove(const ZYLMathTransformation2D* iMove) override { this->Target()->BeginMove(iMove); }
  void Move(const ZYLMathTransformation2D* iMove) override { this->Target()->Move(iMove); }
  void EndMove(const ZYLMathTransformation2D* iMove) override { this->Target()->EndMove(iMove); }
};

class ZYL2DManipulatorAgent : public ZYLCommand {
  ZYLDeclareClass;

 public:
  explicit ZYL2DManipulatorAgent(ZYLBaseUnknown* iObject = nullptr, ZYLCommand* iFather = nullptr,
                                 const char* iName = "ZYL2DManipulatorAgent");
  ~ZYL2DManipulatorAgent() override;

  ZYLBaseUnknown* GetObject() const { return _object.Get(); }
  // Constrains the moves to the line through iOrigin along iDirection.
  HRESULT SetAxis(const ZYLMathPoint2D& iOrigin, const ZYLMathVector2D& iDirection);
  // 1 once the moves are constrained to an axis, 2 before.
  int GetDimension() const { return _onAxis ? 1 : 2; }
  const ZYLMathPoint2D& GetOrigin() const { return _origin; }
  const ZYLMathVector2D& GetDirection() const { return _direction; }
  // S_OK when added, S_FALSE when it is already there.
  HRESULT AddTranslationManipulator(ZYLManipulator* iManipulator);
  int GetManipulatorCount() const { return static_cast<int>(_manipulators.size()); }
  // Follows the drags of every manipulator added so far.
  void UpdateManipulators();

 private:
  struct Held {
    ZYLHandler<ZYLManipulator> _manipulator;
    std::vector<ZYLCallback> _callbacks;  // empty until followed
  };
  void OnDrag(ZYLCommand* iPublisher, ZYLNotification* iNotification, ZYLCommandClientData iData);
  ZYLMathTransformation2D MoveOf(ZYLManipulator* iManipulator, ZYLNotification* iNotification) const;
  ZYLBaseUnknown_var _object;
  bool _onAxis = false;
  ZYLMathPoint2D _origin;
  ZYLMathVector2D _direction{1.0, 0.0};
  std::vector<Held> _manipulators;
};

#endif
