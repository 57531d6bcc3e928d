// The class that gives the document path services their name. It holds no
// behaviour and is never made by name (CreateItself answers null).
#ifndef WQXDocPathServices_h
#define WQXDocPathServices_h

#include "ZYLBaseUnknown.h"

class WQXDocPathServices : public ZYLBaseUnknown {
  ZYLDeclareClass;

 public:
  WQXDocPathServices();
  ~WQXDocPathServices() override;
  WQXDocPathServices(const WQXDocPathServices&) = delete;
  WQXDocPathServices& operator=(const WQXDocPathServices&) = delete;

 private:
  [[maybe_unused]] int _value;
};

#endif
