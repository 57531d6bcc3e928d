// Documents living inside another document's storage.
#ifndef ZYLEmbeddedDocument_h
#define ZYLEmbeddedDocument_h

#include "ZYLUnicodeString.h"

class ZYLDocument;

// Names an existing document as embedded in the container: display name
// "<type> In Document <container's display name>", storage name the
// container's followed by "|ZYLEmbed_", "ReadOnly_" when read-only, and a
// component that no other document of the session has
// ("<type>_<n>.<type>"); both get one new modification time.
void ZYLCreateEmbeddedDocument(ZYLDocument* iContainer, ZYLDocument& ioEmbedded, unsigned char iReadOnly);
// Creates and loads the document stored at iPath and embeds it; null when
// it cannot be created.
ZYLDocument* ZYLCreateEmbeddedDocument(ZYLDocument* iContainer, const ZYLUnicodeString& iPath,
                                       unsigned char iReadOnly);

#endif
