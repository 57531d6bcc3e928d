// ZYLCXDumpOneLine: what an operation says of itself in one line of a dump
// log (ZYLCX_NKRN's saves append it to the save's line).
//
// Layout: an interface of one operation; an operation that dumps its
// inputs makes one on the stack and passes it to the save.
// Lifetime: the caller's; the save only calls it.
// Failures: none of its own; what Dump raises passes to the save, which
// drops it.
#ifndef ZYLCXDumpOneLine_h
#define ZYLCXDumpOneLine_h

#include <ostream>

class ZYLCXDumpOneLine {
 public:
  ZYLCXDumpOneLine() = default;
  virtual ~ZYLCXDumpOneLine() = default;
  ZYLCXDumpOneLine(const ZYLCXDumpOneLine&) = delete;
  ZYLCXDumpOneLine& operator=(const ZYLCXDumpOneLine&) = delete;
  // Writes the line, without its end, to out.
  virtual void Dump(std::ostream& out) const = 0;
};

#endif
