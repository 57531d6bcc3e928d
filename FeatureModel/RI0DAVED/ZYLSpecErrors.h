// Errors of the feature modeler.
//   ZYLSpecInputError    misuse by the caller (wrong value kind, second father...)
//   ZYLSpecInternalError broken data
//   ZYLSpecCycleError    an update that reached a feature whose update runs
// Raise with ZYLSpecRaise(new ZYLSpecInputError(ZYLSpecInputError::TypeMismatch)).
#ifndef ZYLSpecErrors_h
#define ZYLSpecErrors_h

#include "ZYLError.h"
#include "ZYLISpecObject.h"

using ZYLListValZYLISpecObject_var = ZYLListVal<ZYLISpecObject_var>;

class ZYLSpecInputError : public ZYLInputError {
  ZYLDeclareError(ZYLSpecInputError, ZYLInputError);

 public:
  enum : uint32_t {
    NullZYLSpecObject = 0x20001,
    NullParameter = 0x20002,
    LinkForbiden = 0x20003,
    FatherNotGenerated = 0x20004,
    MultiFatherForbiden = 0x20005,
    TypeMismatch = 0x20006,
    DuplicateName = 0x20007
  };
};

class ZYLSpecInternalError : public ZYLInternalError {
  ZYLDeclareError(ZYLSpecInternalError, ZYLInternalError);

 public:
  enum : uint32_t { BindFailed = 0x20001, Unbound = 0x20002, DataNotSet = 0x20003 };
};

class ZYLSpecCycleError : public ZYLInputError {
  ZYLDeclareError(ZYLSpecCycleError, ZYLInputError);

 public:
  enum : uint32_t { Detected = 0x20001 };
  // The error with iFeature as the first (innermost) element of the cycle.
  ZYLSpecCycleError(uint32_t iId, const ZYLISpecObject_var& iFeature);
  ZYLSpecCycleError(const ZYLSpecCycleError& iOther);
  ZYLSpecCycleError& operator=(const ZYLSpecCycleError&) = delete;
  ~ZYLSpecCycleError() override;

  // The features met by the failing update, the innermost first.
  ZYLListValZYLISpecObject_var& GetCycle() { return *_cycle; }
  // 1 once a feature already in the cycle was offered again.
  uint8_t IsLooped() const { return _looped; }
  // Appends iFeature unless the cycle is closed; a feature already listed
  // closes it.
  void AddCycleElement(const ZYLISpecObject_var& iFeature);

 private:
  ZYLListValZYLISpecObject_var* _cycle = new ZYLListValZYLISpecObject_var;
  uint8_t _looped = 0;
};

// Raises a feature modeler error from the current source position.
#define ZYLSpecRaise(iError) ZYLRaise((iError), __FILE__, __LINE__)
// Raises it from a fixed position, named as the module names its sources
// ("VuzuzeDadarOrurivi\RI0DAVED.m\src\<File>"), for errors whose position
// callers rely on.
#define ZYLSpecRaiseFrom(iError, iFile, iLine) ZYLRaise((iError), "VuzuzeDadarOrurivi\\RI0DAVED.m\\src\\" iFile, (iLine))

#endif
