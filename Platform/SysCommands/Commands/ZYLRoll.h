// The roll: the folders where the session writes its recovery copies. The
// stand-in makes one private folder per roll under the temporary directory.
#ifndef ZYLRoll_h
#define ZYLRoll_h

class ZYLRoll {
 public:
  // The main roll; null until one is made with CreateMain.
  static ZYLRoll* GetMain();
  static ZYLRoll* CreateMain();
  // Ends the main roll: its folders and their files are deleted.
  static void DeleteMain();

  // The roll folder of the current session, and the working folder.
  const char* GetRollCS() const;
  const char* GetRollWS() const;
  // The session ended: the roll keeps its folders for the next session.
  void SessionEnd();
  int GetSessionEndCount() const { return _sessionEnds; }

 private:
  ZYLRoll();
  ~ZYLRoll();
  ZYLRoll(const ZYLRoll&) = delete;
  ZYLRoll& operator=(const ZYLRoll&) = delete;
  char* _rollCS = nullptr;
  char* _rollWS = nullptr;
  int _sessionEnds = 0;
};

#endif
