// The scripting-call journal: while a macro is recorded, commands describe
// each change they make as the scripting call that would make it, in a call
// record (ZYLICallTrac2) appended to the journal.
//
// Protocol: QueryActiveLog2 answers a new, empty record (count 1, the
// caller's) only while the journal records and is not forbidden, null
// otherwise. The caller fills it and hands it to InsertLogItem, which takes
// the caller's reference over. A record held in a handle is handed over with
// the handle form, which empties the handle; a record never inserted (the
// call threw) is released by its holder's scope.
//
// LogForbidden / LogAuthorized nest: journaling is suspended while more
// forbids than authorizations were made; an authorization without a forbid
// leaves the depth at 0.
//
// Positions of arguments are 1-based; direction 1 is an argument passed in,
// 0 the returned object. Tests start and stop recording and read the
// records (ZYLExecLogJournal).
#ifndef ZYLExecLog_h
#define ZYLExecLog_h

#include "ZYLBaseUnknown.h"

#include <cstdint>
#include <string>
#include <vector>

// One argument or the result of a call.
struct ZYLCallArgument {
  enum Kind { Object = 0, Integer = 1, Real = 2, Boolean = 3 };
  Kind _kind = Object;
  ZYLBaseUnknown_var _object;
  int64_t _integer = 0;
  double _real = 0.0;
  bool _boolean = false;
  int _direction = 1;
  int _position = 0;
};

class ZYLICallTrac2 : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLICallTrac2();
  ~ZYLICallTrac2() override;

  // The called method and the position, among the call's arguments, of the
  // value it returns (0 when it returns none).
  void SetMethod(const char* iName, int iCount);
  // The class name of the called object's scripting interface.
  void SetInterfaceName(const char* iName);
  // The scripting object the recorded call is made on.
  void SetCalledObject(ZYLBaseUnknown* iDispatch);
  // Values passed in, at a 1-based position.
  void SetIntegerArgument(int64_t iValue, int iPosition);
  void SetDoubleArgument(double iValue, int iPosition);
  void SetBooleanArgument(bool iValue, int iPosition);
  // An object passed in (flag 1) at a 1-based position.
  void SetInputObject(ZYLBaseUnknown* iDispatch, int iFlag, int iPosition);
  // The object the call returns (flag 0) at its position; a second call
  // replaces the first.
  void SetOutputObject(ZYLBaseUnknown* iDispatch, int iFlag, int iPosition);

  const std::string& GetMethodName() const { return _method; }
  int GetCount() const { return _count; }
  const std::string& GetInterfaceName() const { return _interface; }
  ZYLBaseUnknown* GetObject() const { return _object.Get(); }
  int GetArgumentCount() const { return static_cast<int>(_arguments.size()); }
  // The argument added iIndex-th (1-based); null out of range.
  const ZYLCallArgument* GetArgument(int iIndex) const;
  int HasResult() const { return _hasResult ? 1 : 0; }
  const ZYLCallArgument& GetResult() const { return _result; }

 private:
  std::string _method;
  int _count = 0;
  std::string _interface;
  ZYLBaseUnknown_var _object;
  std::vector<ZYLCallArgument> _arguments;
  ZYLCallArgument _result;
  bool _hasResult = false;
};
using ZYLICallTrac2_var = ZYLHandler<ZYLICallTrac2>;

class ZYLIExecLogEnv {
 public:
  static ZYLICallTrac2* QueryActiveLog2();
  // Takes the caller's reference over; appended while recording, released
  // otherwise. Null is ignored.
  static void InsertLogItem(ZYLICallTrac2* iRecord);
  static void InsertLogItem(ZYLICallTrac2_var& ioRecord);
  static void LogForbidden();
  static void LogAuthorized();
};

// The journal as tests drive and read it.
class ZYLExecLogJournal {
 public:
  static void StartRecording();
  // Stops recording; the records stay readable until Reset.
  static void StopRecording();
  static int IsRecording();
  static int GetForbiddenDepth();
  static const std::vector<ZYLICallTrac2_var>& GetRecords();
  // Drops the records, stops recording and clears the forbid depth.
  static void Reset();
};

#endif
