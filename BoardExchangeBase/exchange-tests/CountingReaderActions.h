// Board reader actions for the tests that drive an import through its
// commands and windows: they build nothing and count the boards and the
// component lines the reader asked for. Beside them the smallest board
// file: its header, a 10 x 5 outline 1.6 thick, and one placement.
#ifndef CountingReaderActions_h
#define CountingReaderActions_h

#include "ZYLIdfParser.h"

#include <string>

class CountingReaderActions : public ZYLIdfActions {
 public:
  int boards = 0;
  int components = 0;
  ZYLIdfBoardHandle* CreatePcbBoard(const char*, const char*, double) override {
    ++boards;
    return reinterpret_cast<ZYLIdfBoardHandle*>(&boards);
  }
  ZYLIdfPointList* CreateList(double, double, double) override { return reinterpret_cast<ZYLIdfPointList*>(&boards); }
  ZYLIdfPointList* AppendList(ZYLIdfPointList* l, double, double, double) override { return l; }
  ZYLIdfBoardHandle* AddBoardRepresentation(ZYLIdfBoardHandle* b, ZYLIdfPointList*) override { return b; }
  ZYLIdfBoardHandle* AddPocket(ZYLIdfBoardHandle* b, ZYLIdfPointList*) override { return b; }
  ZYLIdfBoardHandle* AddHole(ZYLIdfBoardHandle* b, double, double, double, const char*, const char*) override {
    return b;
  }
  ZYLIdfBoardHandle* AddArea(ZYLIdfBoardHandle* b, ZYLIdfPointList*, const char*, const char*, const char*, double,
                             double, double) override {
    return b;
  }
  ZYLIdfComponentList* CreateComponentsList(const char*, const char*, const char*, double, double, double,
                                            const char*, const char*) override {
    ++components;
    return nullptr;
  }
  ZYLIdfComponentList* AppendComponentsList(ZYLIdfComponentList*, const char*, const char*, const char*, double,
                                            double, double, const char*, const char*) override {
    ++components;
    return nullptr;
  }
  void ReleaseList(ZYLIdfPointList*) override {}
  void ReleaseBoard(ZYLIdfBoardHandle*) override {}
  void ReleaseComponentsList(ZYLIdfComponentList*) override {}
};

inline const std::string kIdfHeader = ".HEADER\nBOARD_FILE 2.0 \"gen\" 2000/04/17.19:00:20 1\nMain MM\n.END_HEADER\n";
inline const std::string kIdfOutline = ".BOARD_OUTLINE\n1.6\n0 0 0 0\n0 10 0 0\n0 10 5 0\n0 0 0 0\n.END_BOARD_OUTLINE\n";
inline const std::string kIdfPlacement = ".PLACEMENT\nRES0805 R-10K R1\n1 2 0 TOP PLACED\n.END_PLACEMENT\n";

#endif
