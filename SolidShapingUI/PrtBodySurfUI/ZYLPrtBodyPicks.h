// The readings and steps the commands between bodies share (the boolean,
// trim and remove-lump commands): a part's bodies and which body consumes
// each, the climb from a consumed body to its top-level body, whether a
// body refers to another through the bodies its boolean operations
// consume, the current feature's change, and the warning box's texts
// (the catalog's "WarningTitle"; the name, then the message of the key,
// then the second name, joined without separators).
// Stateless; nothing raised of their own (the modeler's errors pass).
#ifndef ZYLPrtBodyPicks_h
#define ZYLPrtBodyPicks_h

#include <unordered_map>
#include <vector>

#include "ZYLFrmNotify.h"
#include "ZYLIPrtBooleanFeatures.h"
#include "ZYLIPrtContainer.h"
#include "ZYLISpecObject.h"
#include "ZYLPathElementAgent.h"

// The object a handler stands for (its implementation), for comparisons.
const void* ZYLPrtIdentity(ZYLBaseUnknown* iObject);
ZYLISpecObject_var ZYLPrtSpecOf(ZYLSpecObject* iFeature);
// The name shown for a feature: its alias, else its display name.
ZYLUnicodeString ZYLPrtNameOf(const ZYLISpecObject_var& iFeature);
ZYLISpecObject_var ZYLPrtLastFeature(const ZYLISpecObject_var& iBody);
// The part's main body (empty when none).
ZYLISpecObject_var ZYLPrtMainBody(const ZYLIPrtPart_var& iPart);
// The boolean operations a body holds, in its order.
std::vector<ZYLIPrtBooleanOperation_var> ZYLPrtOperationsOf(const ZYLISpecObject_var& iBody);
// The part's bodies, each once (the part's descendants list a body under
// each of its two links, and the tools' startup among its instances).
ZYLListVal<ZYLISpecObject_var> ZYLPrtBodiesOf(const ZYLIPrtPart_var& iPart);
// Which body consumes each consumed body (by identity): the body holding
// the operation that takes it as its tool; one walk over the bodies.
using ZYLPrtConsumers = std::unordered_map<const void*, ZYLISpecObject_var>;
ZYLPrtConsumers ZYLPrtConsumersOf(const ZYLIPrtPart_var& iPart);
// How many of the part's bodies nothing consumes.
int ZYLPrtTopLevelBodyCount(const ZYLIPrtPart_var& iPart);
// The part of a feature, through its feature container (null when none).
const void* ZYLPrtPartIdentityOf(const ZYLISpecObject_var& iFeature);
// The part of the current editor's UI-active path (empty when none).
ZYLISpecObject_var ZYLPrtActivePart();
// The element an agent holds (empty when it holds none).
ZYLISpecObject_var ZYLPrtElementOf(ZYLPathElementAgent* iAgent);
// The path of a body under the part (the part alone for an empty body).
ZYLHandler<ZYLPathElement> ZYLPrtBodyPath(const ZYLIPrtPart_var& iPart, const ZYLISpecObject_var& iBody);
// An agent holding a consumed body is given the top-level body it went
// into (the first body up the consumers that nothing consumes; a cycle
// stops the climb), its former value leaving the highlighted set; true
// when it was moved. An agent without a value, or whose body nothing
// consumes, is left as it is.
bool ZYLPrtClimbToTopLevel(const ZYLIPrtPart_var& iPart, ZYLPathElementAgent* iAgent);
// True when B refers to A: B's reference is A, or the tool of one of its
// boolean operations refers to A, in order. The walk is an explicit stack
// with each body met once, so a long chain of consumed bodies costs its
// length and a cycle ends it.
bool ZYLPrtCheckReference(const ZYLISpecObject_var& iA, const ZYLISpecObject_var& iB);
// Makes the feature the part's current feature (the next feature goes
// after it); no model event is sent.
void ZYLPrtChangeCurrentFeature(const ZYLIPrtPart_var& iPart, const ZYLISpecObject_var& iFeature);
// Makes the feature held (the current feature when a command began) the
// part's current feature again; true when the current feature had moved.
bool ZYLPrtSetBackCurrentFeature(const ZYLIPrtPart_var& iPart, const ZYLISpecObject_var& iHeld);
// Tells the part's listeners (the display) that the part changed.
void ZYLPrtTellPartChanged(const ZYLIPrtPart_var& iPart);
// Shows the warning box with the catalog's title and text name1 + message
// of the key + name2.
void ZYLPrtShowBodyWarning(ZYLFrmNotify* iBox, const char* iCatalog, const ZYLUnicodeString& iName1,
                           const char* iKey, const ZYLUnicodeString& iName2 = ZYLUnicodeString(""));

// Shows "PrtInt3" of the part errors' catalog in a message box titled by
// the command catalog's "WarningTitle": a command that found no part.
void ZYLPrtShowNoPart(const char* iCatalog);

#endif
