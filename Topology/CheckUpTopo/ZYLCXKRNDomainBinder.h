// ZYLCXKRNDomainBinder: names this library's domain for the modeler, which
// binds the topology domain to the library through it.
//
// Layout: no data; made by its class name (CreateItself) and asked its
// domain's name.
// Lifetime: CreateItself's object belongs to the caller.
// Failures: none.
#ifndef ZYLCXKRNDomainBinder_h
#define ZYLCXKRNDomainBinder_h

#include <memory>

class ZYLCXKRNDomainBinder {
 public:
  ZYLCXKRNDomainBinder() = default;
  virtual ~ZYLCXKRNDomainBinder() = default;
  // A new binder when className is this class's name, else null.
  static std::unique_ptr<ZYLCXKRNDomainBinder> CreateItself(const char* className);
  static const char* ClassName() { return "ZYLCXKRNDomainBinder"; }
  virtual const char* IsA() const { return ClassName(); }
  // "ZYLKRNTopology".
  virtual const char* GetDomainName() const;
};

#endif
