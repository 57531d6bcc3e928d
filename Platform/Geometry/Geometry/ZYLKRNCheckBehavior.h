// The check behaviour of a caller of the geometric modeler: made with a
// check definition (ZYLKRNCheckDefinition; the caller's choice of checks)
// and asked, through CancelError, whether a check error of a category met
// on an object is to be cancelled (answer 1) or kept (0, the base's answer
// for every category). Callers derive their own behaviours; copies keep the
// definition.
#ifndef ZYLKRNCheckBehavior_h
#define ZYLKRNCheckBehavior_h

#include <cstdint>

class ZYLKRNObject;

enum ZYLKRNCheckDefinition : int32_t { ZYLKRNNoCheck = 0, ZYLKRNStandardCheck = 1, ZYLKRNFullCheck = 2 };

class ZYLKRNCheckBehavior {
 public:
  explicit ZYLKRNCheckBehavior(int32_t definition) : _definition(definition) {}
  ZYLKRNCheckBehavior(const ZYLKRNCheckBehavior&) = default;
  ZYLKRNCheckBehavior& operator=(const ZYLKRNCheckBehavior&) = default;
  virtual ~ZYLKRNCheckBehavior() = default;

  virtual unsigned char CancelError(int32_t /*category*/, const ZYLKRNObject* /*object*/) const { return 0; }
  int32_t GetCheckDefinition() const { return _definition; }

 private:
  int32_t _definition;
};

#endif
