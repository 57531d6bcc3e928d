// Debug records and attributes of the topology library.
//
// ZYLAttribEdgeRep, ZYLAttribFaceRep, ZYLAttribVertexRep: plain records
// that tie debug representations of a thickness computation to an edge, a
// face or a vertex, with caller functions that dump them (or count and
// give the sides of an edge). Nothing is owned.
//
// ZYLDebugBodyNameAttrSchmurz: a stream attribute holding a body's name,
// kept with the body in its container's stream (one length-prefixed
// UTF-8 string). ZYLBodyPutName / ZYLBodyGetName put and read it.
//
// ZYLKRNInitItem: the replay lines of the log book for lists of faces and
// of edges (a list declared under a new temporary identifier, then one
// Append line per element, named by the log book's item name of one
// object), and the replay text of an edge propagation type.
#ifndef ZYLTopDebugAttributes_h
#define ZYLTopDebugAttributes_h

#include <string>

#include "ZYLBaseUnknown.h"
#include "ZYLBody.h"
#include "ZYLKRNStreamAttribute.h"
#include "ZYLLists.h"
#include "ZYLUnicodeString.h"

class ZYLBaseUnknown;
class ZYLKRNLogBook;
ZYLDeclareListPtr(ZYLEdge);
ZYLDeclareListPtr(ZYLFace);
class ZYLKRNOutput;
class ZYLSurface;
class ZYLVertex;

class ZYLAttribEdgeRep {
 public:
  using DumpFunction = void (*)(void* data, ZYLKRNOutput& output);
  using NbSidesFunction = long (*)(void* data);
  using SideFunction = short (*)(void* data, long index, ZYLSurface*& surface);

  ZYLAttribEdgeRep(ZYLEdge* edge, long number, void* data, DumpFunction dump, NbSidesFunction nbSides,
                   SideFunction side, void* sideGuess)
      : _edge(edge), _number(number), _data(data), _dump(dump), _nbSides(nbSides), _side(side), _sideGuess(sideGuess) {}
  long GetEdgeRepNumber() const { return _number; }
  void* GetSideGuessGraphicData() const { return _sideGuess; }
  // 0 without a number-of-sides function.
  long GetNbSides() const { return _nbSides ? _nbSides(_data) : 0; }
  // 2 without a side function (surface then untouched).
  short GetSide(long index, ZYLSurface*& surface) const { return _side ? _side(_data, index, surface) : 2; }
  void Dump(ZYLKRNOutput& output) const;

 private:
  [[maybe_unused]] ZYLEdge* _edge;  // kept for the callers' dump functions
  long _number;
  void* _data;
  DumpFunction _dump;
  NbSidesFunction _nbSides;
  SideFunction _side;
  void* _sideGuess;
};

class ZYLAttribFaceRep {
 public:
  using DumpFunction = void (*)(const ZYLAttribFaceRep* record, ZYLKRNOutput& output);

  ZYLAttribFaceRep(ZYLFace* face, long number, void* faceRep, void* surfRep, void* ofSurAtt, ZYLSurface* image,
                   const void* touch, double* offset, DumpFunction dump)
      : _face(face), _number(number), _faceRep(faceRep), _surfRep(surfRep), _ofSurAtt(ofSurAtt), _image(image),
        _touch(touch), _offset(offset), _dump(dump) {}
  long GetFaceRepNumber() const { return _number; }
  ZYLFace* GetFace() const { return _face; }
  void* GetFaceRep() const { return _faceRep; }
  void* GetSurfRep() const { return _surfRep; }
  void* GetOfSurAtt() const { return _ofSurAtt; }
  ZYLSurface* GetImageSurf() const { return _image; }
  const void* GetTouch() const { return _touch; }
  double* GetOffset() const { return _offset; }
  void Dump(ZYLKRNOutput& output) const;

 private:
  ZYLFace* _face;
  long _number;
  void* _faceRep;
  void* _surfRep;
  void* _ofSurAtt;
  ZYLSurface* _image;
  const void* _touch;
  double* _offset;
  DumpFunction _dump;
};

class ZYLAttribVertexRep {
 public:
  using DumpFunction = void (*)(void* data, ZYLKRNOutput& output);

  ZYLAttribVertexRep(ZYLVertex* vertex, long number, void* data, DumpFunction dump)
      : _vertex(vertex), _number(number), _data(data), _dump(dump) {}
  long GetVertexRepNumber() const { return _number; }
  void Dump(ZYLKRNOutput& output) const;

 private:
  [[maybe_unused]] ZYLVertex* _vertex;  // kept for the callers' dump functions
  long _number;
  void* _data;
  DumpFunction _dump;
};

class ZYLDebugBodyNameAttrSchmurz : public ZYLKRNStreamAttribute {
 public:
  ZYLDebugBodyNameAttrSchmurz();
  explicit ZYLDebugBodyNameAttrSchmurz(const ZYLUnicodeString& name);
  // The identifier of the definition "ZYLDebugBodyNameAttrSchmurz".
  static int GetDefinitionId();
  const ZYLUnicodeString& GetName() const { return _name; }
  void Stream(ZYLKRNStream& stream) const override;
  void UnStream(ZYLKRNStream& stream) override;

 private:
  ZYLUnicodeString _name;
};

// The code extension registered for the late type "ZYLDebugBodyNameAttrSchmurz":
// it answers the standard metaclass queries, and the dictionary creates it
// empty.
class ZYLDebugBodyNameAttrSchmurzExt : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  ZYLDebugBodyNameAttrSchmurzExt() = default;
};

// Puts a copy of name on body (replacing a name put before).
void ZYLBodyPutName(ZYLBody* body, const ZYLUnicodeString& name);
// The name put on body; name is left as it is when there is none.
void ZYLBodyGetName(ZYLBody* body, ZYLUnicodeString& name);

// Writes the list to the log book and answers its identifier ("var" and a
// number); each statement ends its line.
std::string ZYLKRNInitItem(ZYLKRNLogBook& book, const ZYLListPtrZYLFace& faces, ZYLBaseUnknown* context);
std::string ZYLKRNInitItem(ZYLKRNLogBook& book, const ZYLListPtrZYLEdge& edges, ZYLBaseUnknown* context);
// "ZYLBody::ZYLEdgePropagManual", "...Auto", "...Unknown" for 0, 1, 666;
// any other value as a cast of its number to the type.
std::string ZYLKRNInitItem(ZYLBody::ZYLPropagationTypePr3 type);

#endif
