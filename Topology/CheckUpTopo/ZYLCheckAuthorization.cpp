/*
 * Keeps the bodies in one array, built at first use and shared by all the methods; lookups scan it
 * from the front.
 */
#include "ZYLCheckAuthorization.h"

#include <vector>

namespace {
std::vector<const ZYLBody*>& ExemptBodies() {
  static std::vector<const ZYLBody*> bodies;
  return bodies;
}
}  // namespace

int ZYLCheckAuthorization::Add(const ZYLBody* body) {
  if (body) ExemptBodies().push_back(body);
  return 0;
}

int ZYLCheckAuthorization::IsIn(const ZYLBody* body) {
  if (!body) return -1;
  const std::vector<const ZYLBody*>& bodies = ExemptBodies();
  for (size_t i = 0; i < bodies.size(); ++i)
    if (bodies[i] == body) return static_cast<int>(i);
  return -1;
}

int ZYLCheckAuthorization::EraseBody(const ZYLBody* body) {
  const int index = IsIn(body);
  if (index < 0) return -1;
  std::vector<const ZYLBody*>& bodies = ExemptBodies();
  // Only the first match goes: erasing A from A, B, A, C leaves C, B, A, so a body added twice is
  // still listed.
  bodies[static_cast<size_t>(index)] = bodies.back();
  bodies.pop_back();
  return index;
}

int ZYLCheckAuthorization::Count() { return static_cast<int>(ExemptBodies().size()); }
