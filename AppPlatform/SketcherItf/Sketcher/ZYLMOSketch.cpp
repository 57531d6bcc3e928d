#include "ZYLMOSketch.h"

#include "ZYLMetaClass.h"

ZYLDefineScriptInterface(ZYLMOSketch, "Sketch",
                         {0x5A591205, 0x0001, 0x4000, {0x80, 0x00, 0x5A, 0x59, 0x4C, 0x12, 0x05, 0x01}});

// The sketch's scripting object: the feature's name and parent through the
// scripting bases.
class ZYLMmSketchObject : public ZYLBaseObject {
  ZYLDeclareClass;
};
ZYLImplementClass(ZYLMmSketchObject, ZYLBaseObject, ZYLDataExtension, "Sketch", "SketcherItf");
ZYLBindScriptInterface(ZYLMOSketch, ZYLMmSketchObject);
ZYLBindScriptInterface(ZYLMOBase, ZYLMmSketchObject);
