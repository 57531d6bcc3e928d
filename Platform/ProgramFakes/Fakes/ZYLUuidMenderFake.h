// The fake of the "UuidMender" program (it rewrites a link entry of a
// document file; the real program lies outside this system): registered
// with SysBase's program hook, it only records the argument vector of each
// call and answers status 0.
//
// Lifetime: Install registers the fake and clears the record; Uninstall
// removes it (the record stays readable). Single-threaded, like the hook.
#ifndef ZYLUuidMenderFake_h
#define ZYLUuidMenderFake_h

#include <string>
#include <vector>

class ZYLUuidMenderFake {
 public:
  // The program name the fake answers to.
  static constexpr const char* ProgramName = "UuidMender";
  static void Install();
  static void Uninstall();
  // The argument vectors received, element 0 included, in call order.
  static const std::vector<std::vector<std::string>>& Calls();
};

#endif
