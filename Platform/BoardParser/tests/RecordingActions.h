// Parse actions that write each call as one line of text and check the
// handles they are given: every point list, board and component list must be
// one they returned and not yet released. Lists are printed when consumed,
// "[x y angle; ...]" in file units.
#ifndef RecordingActions_h
#define RecordingActions_h

#include "ZYLIdfParser.h"

#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

// Turns the parser's callbacks into a text log in calls and a list of handle errors in faults.
// Creating methods make up handle values from one shared counter and register them in one of three
// tables; later methods look a handle up there and releasing methods take it out, so the tables
// hold what is still owed a release. Building a point list logs nothing: its text grows in its
// table entry and reaches the log when a consuming call passes it through List.
class RecordingActions : public ZYLIdfActions {
 public:
  std::vector<std::string> calls;
  std::vector<std::string> faults;      // handles misused
  std::string throwOn;                  // an action name that throws
  bool nullBoard = false;               // CreatePcbBoard answers null
  int nullComponentLists = 0;           // so many CreateComponentsList answer null

  // Handles given out and not yet released, of all three kinds; 0 after a run that released
  // everything.
  size_t Live() const { return _lists.size() + _boards.size() + _components.size(); }

  // %g keeps six significant digits and drops trailing zeros: 25.40 gives "25.4" and 1234567 gives
  // "1.23457e+06", so values that differ only beyond the sixth digit print alike.
  static std::string Num(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
  }

  ZYLIdfBoardHandle* CreatePcbBoard(const char* n, const char* u, double t) override {
    // Logged before a handle exists: a refused creation still shows in the log, and a throw here
    // leaves nothing to release.
    Call("CreatePcbBoard " + std::string(n) + " " + u + " " + Num(t));
    if (nullBoard) return nullptr;
    auto* b = reinterpret_cast<ZYLIdfBoardHandle*>(NewId());
    _boards.insert(b);
    return b;
  }
  ZYLIdfPointList* CreateList(double x, double y, double a) override {
    auto* l = reinterpret_cast<ZYLIdfPointList*>(NewId());
    _lists[l] = Num(x) + " " + Num(y) + " " + Num(a);
    return l;
  }
  ZYLIdfPointList* AppendList(ZYLIdfPointList* l, double x, double y, double a) override {
    // The check comes before operator[], which would otherwise create an entry for the unknown
    // handle.
    if (!_lists.count(l)) return Fault("AppendList on an unknown list"), l;
    _lists[l] += "; " + Num(x) + " " + Num(y) + " " + Num(a);
    return l;
  }
  ZYLIdfBoardHandle* AddBoardRepresentation(ZYLIdfBoardHandle* b, ZYLIdfPointList* l) override {
    CheckBoard(b);
    // Consuming a list only reads it. The entry stays in _lists until ReleaseList, so the caller
    // still owes the release.
    Call("AddBoardRepresentation " + List(l));
    return b;
  }
  ZYLIdfBoardHandle* AddPocket(ZYLIdfBoardHandle* p, ZYLIdfPointList* l) override {
    // A null parent is accepted here and logged as "-"; only a non-null one must be a live board.
    if (p) CheckBoard(p);
    Call(std::string("AddPocket ") + (p ? "board " : "- ") + List(l));
    return p;
  }
  ZYLIdfBoardHandle* AddHole(ZYLIdfBoardHandle* b, double d, double x, double y, const char* t1,
                             const char* t2) override {
    CheckBoard(b);
    Call("AddHole " + Num(d) + " " + Num(x) + " " + Num(y) + " " + t1 + " " + t2);
    return b;
  }
  ZYLIdfBoardHandle* AddArea(ZYLIdfBoardHandle* p, ZYLIdfPointList* l, const char* type, const char* side,
                             const char* group, double h1, double h2, double) override {
    if (p) CheckBoard(p);
    Call("AddArea " + std::string(type) + " '" + side + "' '" + group + "' " + Num(h1) + " " + Num(h2) + " " +
         List(l));
    return p;
  }
  ZYLIdfComponentList* CreateComponentsList(const char* pk, const char* pn, const char* rd, double x, double y,
                                            double a, const char* s, const char* st) override {
    Call("Create " + Placement(pk, pn, rd, x, y, a, s, st));
    // Counts down per refused call: with 2, the first two calls answer null and the third a
    // handle.
    if (nullComponentLists > 0) return --nullComponentLists, nullptr;
    auto* c = reinterpret_cast<ZYLIdfComponentList*>(NewId());
    _components.insert(c);
    return c;
  }
  ZYLIdfComponentList* AppendComponentsList(ZYLIdfComponentList* c, const char* pk, const char* pn, const char* rd,
                                            double x, double y, double a, const char* s, const char* st) override {
    if (!_components.count(c)) Fault("AppendComponentsList on an unknown list");
    Call("Append " + Placement(pk, pn, rd, x, y, a, s, st));
    return c;
  }
  void ReleaseList(ZYLIdfPointList* l) override {
    // erase answers how many entries went, so a second release of the same handle gives 0 and is
    // recorded.
    if (!_lists.erase(l)) Fault("ReleaseList of an unknown list");
  }
  void ReleaseBoard(ZYLIdfBoardHandle* b) override {
    if (!_boards.erase(b)) Fault("ReleaseBoard of an unknown board");
  }
  void ReleaseComponentsList(ZYLIdfComponentList* c) override {
    if (!_components.erase(c)) Fault("ReleaseComponentsList of an unknown list");
  }

 private:
  void Call(const std::string& iText) {
    // The name is the first word logged, so component lists go by "Create" and "Append". The text
    // is stored before the throw, which makes the failing call the last entry.
    const std::string name = iText.substr(0, iText.find(' '));
    calls.push_back(iText);
    if (name == throwOn) throw std::runtime_error("action failed");
  }
  void Fault(const std::string& iText) { faults.push_back(iText); }
  void CheckBoard(ZYLIdfBoardHandle* b) {
    if (!_boards.count(b)) Fault("an unknown board");
  }
  std::string List(ZYLIdfPointList* l) {
    auto it = _lists.find(l);
    if (it == _lists.end()) return Fault("an unknown list"), "?";
    return "[" + it->second + "]";
  }
  static std::string Placement(const char* pk, const char* pn, const char* rd, double x, double y, double a,
                               const char* s, const char* st) {
    return std::string(pk) + "|" + pn + "|" + rd + " " + Num(x) + " " + Num(y) + " " + Num(a) + " " + s + " " + st;
  }
  // Handles are 0x1008, 0x1010 and so on: not null, and not reused, so a released handle cannot
  // match a newer one. They are only compared, not dereferenced.
  uintptr_t NewId() { return _next += 8; }

  uintptr_t _next = 0x1000;
  std::map<ZYLIdfPointList*, std::string> _lists;
  std::set<ZYLIdfBoardHandle*> _boards;
  std::set<ZYLIdfComponentList*> _components;
};

#endif
