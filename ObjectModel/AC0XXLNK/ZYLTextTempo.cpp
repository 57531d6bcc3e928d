/*
 * Keeps one text, set by SetText and handed out by value by Text, and binds the class to its two
 * interfaces.
 */
#include "ZYLTextTempo.h"

#include "ZYLIDocumentInterfaces.h"
#include "ZYLMetaClass.h"

ZYLDefineInterface(ZYLIText, {0x6c1a1010, 0x31d2, 0x11e9, {0x9a, 0x10, 0x00, 0x10, 0x4b, 0x22, 0x05, 0x10}});

ZYLImplementClassNoCreate(ZYLTextTempo, ZYLImplementationAdapter, ZYLImplementation, "ZYLNull",
                          "ObjectModelerBase");
ZYLBindInterface(ZYLIText, ZYLTextTempo);
ZYLBindInterface(LifeCycleObject, ZYLTextTempo);

ZYLTextTempo::ZYLTextTempo() = default;
ZYLTextTempo::~ZYLTextTempo() = default;

ZYLUnicodeString ZYLTextTempo::Text() { return _text; }
// Release may destroy the object, so nothing may touch it afterwards; the argument has no effect.
void ZYLTextTempo::remove(int) { Release(); }
void ZYLTextTempo::remove() { remove(0); }
void ZYLTextTempo::SetText(ZYLUnicodeString& iText) { _text = iText; }
