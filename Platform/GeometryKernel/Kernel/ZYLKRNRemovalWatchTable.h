// The container's side of the removal watches (ZYLKRNRemovalWatch.h): the
// table of each container that has watches, read by the container as it
// removes and frees objects. Internal to the kernel.
#ifndef ZYLKRNRemovalWatchTable_h
#define ZYLKRNRemovalWatchTable_h

class ZYLKRNContainer;
class ZYLKRNObject;

// True when some object of the container is watched (cheap when no
// container has watches).
bool RemovalWatchesOn(const ZYLKRNContainer* iContainer);
// Ends the watches of the removed object and tells its watchers.
void TellRemovalWatchers(ZYLKRNContainer* iContainer, ZYLKRNObject* iObject);
// Ends the object's watches untold (it is being freed); a null object ends
// every watch of the container (it is going).
void ForgetRemovalWatches(const ZYLKRNContainer* iContainer, const ZYLKRNObject* iObject);

#endif
