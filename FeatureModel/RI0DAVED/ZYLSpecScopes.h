// Scope objects of the feature modeler: state that an operation changes for
// its own duration and gives back on every way out, exceptions included.
//
// ZYLSpecScopedValue<T>: a cell set to a value for the life of the object
// and restored to what it held before. ZYLSpecOnExit: runs an action when
// the scope ends (the action must not throw). Neither can be copied.
#ifndef ZYLSpecScopes_h
#define ZYLSpecScopes_h

#include <utility>

template <class T>
class ZYLSpecScopedValue {
 public:
  ZYLSpecScopedValue(T& ioCell, T iValue) : _cell(ioCell), _was(ioCell) { _cell = std::move(iValue); }
  ~ZYLSpecScopedValue() { _cell = std::move(_was); }
  ZYLSpecScopedValue(const ZYLSpecScopedValue&) = delete;
  ZYLSpecScopedValue& operator=(const ZYLSpecScopedValue&) = delete;

 private:
  T& _cell;
  T _was;
};

template <class Action>
class ZYLSpecOnExit {
 public:
  explicit ZYLSpecOnExit(Action iAction) : _action(std::move(iAction)) {}
  ~ZYLSpecOnExit() { _action(); }
  ZYLSpecOnExit(const ZYLSpecOnExit&) = delete;
  ZYLSpecOnExit& operator=(const ZYLSpecOnExit&) = delete;

 private:
  Action _action;
};

#endif
