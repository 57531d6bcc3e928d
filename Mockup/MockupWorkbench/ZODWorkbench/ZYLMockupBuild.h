// What the mock-up's workshops and workbenches build with: headers made with
// new and left to the frame's list, and access entries, containers and
// toolbars of persistence 1 whose children are chained in order.
#ifndef ZYLMockupBuild_h
#define ZYLMockupBuild_h

#include "ZYLCmdAccess.h"
#include "ZYLString.h"

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <new>
#include <type_traits>

namespace ZYLMockupBuild {

inline constexpr int kState = 1;
inline constexpr int kPersistence = 1;
inline constexpr int kPriority = 100;
inline constexpr int kViewStyle = 0;
inline constexpr int kStarterMode = 0;

// A starter bound to a header (by id), or a separator when _header is null.
struct Entry {
  const char* _name;
  const char* _header;
};

std::unique_ptr<ZYLCmdAccess> Access(const Entry& iEntry);
// A container with its entries chained in order, each anchored at iAnchor
// when one is given.
std::unique_ptr<ZYLCmdContainer> Container(const char* iName, std::initializer_list<Entry> iEntries,
                                           const char* iAnchor = nullptr);
// A container shown as a toolbar at the view position.
std::unique_ptr<ZYLCmdContainer> Toolbar(const char* iName, int iPosition, std::initializer_list<Entry> iEntries);
// A new workshop or workbench access of that name.
template <class T>
std::unique_ptr<T> Root(const char* iName) {
  auto root = std::make_unique<T>(ZYLString(iName));
  root->SetAccessPersistence(kPersistence);
  return root;
}

// A header made with new: iSet applied, then the builder's reference goes
// (the frame's list keeps the header). A null header (no memory) is skipped.
template <class H, class F = std::nullptr_t>
void Keep(H* iHeader, F iSet = nullptr) {
  if (!iHeader) return;
  if constexpr (!std::is_null_pointer_v<F>) iSet(iHeader);
  iHeader->Release();
}

// A header of class H made with (id, library, class, null, state 1).
template <class H, class F = std::nullptr_t>
void Header(const char* iId, const char* iLibrary, const char* iClass, F iSet = nullptr) {
  Keep(new (std::nothrow) H(ZYLString(iId), ZYLString(iLibrary), ZYLString(iClass), nullptr, kState), iSet);
}

}  // namespace ZYLMockupBuild

#endif
