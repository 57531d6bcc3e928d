// Removal watches: a callback told when one given object of a container is
// removed, where a container's deletion callbacks are told of every
// removal. An owner that needs to hear of one object only (a result body
// that takes what its operation made with it) watches that object: a
// removal then costs one lookup however many objects are watched, where a
// deletion callback per owner made each removal cost one call per owner.
//
// Rules: a watched object's watchers are told after the container's
// deletion callbacks, by the same rule on implicit objects (told only
// while implicit events are on), in the order they came; the watch is
// over before they are told (one watch, one call). Watching twice keeps
// one watch; a watcher unwatched by an earlier one of the same removal is
// not called. A watch ends untold when its object is freed without
// removal (the container cleared or destroyed, a discard).
// Lifetime: the watchers are not owned. Failures: a null container,
// object or callback, or an object of another container, raises
// ZYLKRNError InvalidInput in ZYLKRNWatchRemoval.
#ifndef ZYLKRNRemovalWatch_h
#define ZYLKRNRemovalWatch_h

#include <cstddef>

class ZYLKRNContainer;
class ZYLKRNDeletionCallback;
class ZYLKRNObject;

void ZYLKRNWatchRemoval(ZYLKRNContainer* iContainer, ZYLKRNObject* iObject, ZYLKRNDeletionCallback* iCallback);
// 1 when the watch was there.
int ZYLKRNUnwatchRemoval(ZYLKRNContainer* iContainer, ZYLKRNObject* iObject, ZYLKRNDeletionCallback* iCallback);
// The watches running on the container's objects.
size_t ZYLKRNRemovalWatchCount(const ZYLKRNContainer* iContainer);

#endif
