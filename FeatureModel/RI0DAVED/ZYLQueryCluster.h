// Query clusters: named sets of interface requirements held by the
// process-wide dictionary (GetSupportedInterfaces of the cluster name). Each
// entry of a cluster is one of
//   "father:<cluster>"  every requirement of that cluster is inherited
//                       ("ZYLGNOUFBase", the root cluster, requires nothing
//                       and is never looked up);
//   "!<interface>"      the object must not answer that interface;
//   "<interface>"       the object must answer that interface.
// User features accept an object as the value of a parameter only when it
// satisfies the parameter's cluster.
//
// Statuses: S_OK, the object satisfies the cluster (and, when asked, the
// interface is handed out with one reference for the caller); E_FAIL, it
// does not, the cluster has no entries, the arguments are unusable, or the
// inheritance loops (a cluster inherited again while it is being tested:
// traced "Heritage en boucle"); E_NOINTERFACE, the cluster is satisfied but
// the asked interface was not handed out (the cluster does not require it,
// or the object does not answer it). The caller never gets an interface
// together with a failure. Nothing is raised.
//
// Traces: every step on "SpecError" while that channel is on.
#ifndef ZYLQueryCluster_h
#define ZYLQueryCluster_h

#include "ZYLBaseUnknown.h"

// The cluster that every cluster may inherit without requirement.
inline constexpr const char* ZYLRootClusterName = "ZYLGNOUFBase";

// Tests iObject against the cluster iCluster. With oInterface, also answers
// in it the object's interface named iInterfaceName, provided that the
// cluster (or a cluster it inherits) requires that interface; *oInterface is
// set to null first.
HRESULT ZYLQueryCluster(ZYLBaseUnknown* iObject, const char* iCluster, const char* iInterfaceName,
                        void** oInterface);

#endif
