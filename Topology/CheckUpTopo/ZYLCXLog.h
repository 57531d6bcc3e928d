// ZYLCXLog: check-up entry points for a developer or a debug switch: the
// check-up of a modeler object, a body or a subdivision occurrence with a
// fresh reporter, the findings printed on the modeler's debug output.
//
// Layout: static operations only; each makes its reporter on the stack.
// Failures: the answer is the number of blocking (repressive) findings; a
// null argument, a body without implementation or an occurrence without
// class answers 0 and prints nothing. Errors raised by a check-up pass.
#ifndef ZYLCXLog_h
#define ZYLCXLog_h

class ZYLBody;
class ZYLKRNObject;
class ZYLSubdOccurence;

class ZYLCXLog {
 public:
  static int check(ZYLKRNObject* object);
  static int check(ZYLBody* body);
  // The check-up of the occurrence's concrete cell (its class), reported
  // under "ZYLCXLog::check Occurence".
  static int check(ZYLSubdOccurence* occurrence);
};

#endif
