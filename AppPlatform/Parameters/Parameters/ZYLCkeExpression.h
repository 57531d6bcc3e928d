// The evaluator of relation texts: read once, evaluated many times.
//
// Grammar (blanks ignored between tokens):
//   comparison := sum [ ("<" | "<=" | ">" | ">=" | "==" | "<>") sum ]
//   sum        := product { ("+" | "-") product }
//   product    := unary { ("*" | "/") unary }
//   unary      := ("-" | "+") unary | primary
//   primary    := number [unit] | name | "(" comparison ")"
// Numbers are C-locale decimals with an optional exponent; a unit right
// after a number scales it to the stored units: "mm" 1, "cm" 10, "m" 1000,
// "in" 25.4 (lengths in mm), "deg" 1, "rad" 180/pi (angles in degrees).
// Names are a1..an, the relation's inputs in order (a1 the first). A
// comparison answers 1.0 or 0.0. A division by zero gives the IEEE result
// (the caller tests it).
//
// Failures: a text that does not read raises ZYLCkeInputError
// "BadExpression"; a name other than a1..an (n the input count given)
// "UnknownName".
#ifndef ZYLCkeExpression_h
#define ZYLCkeExpression_h

#include <string>
#include <vector>

class ZYLCkeExpression {
 public:
  ZYLCkeExpression(const std::string& iText, int iInputCount);
  double Evaluate(const std::vector<double>& iInputs) const;
  const std::string& GetText() const { return _text; }
  // 1 when the text's top operation is a comparison.
  int IsComparison() const;

 private:
  enum class Op { Number, Input, Neg, Add, Sub, Mul, Div, Lt, Le, Gt, Ge, Eq, Ne };
  struct Node {
    Op op;
    double value = 0;
    int index = 0;  // input index (0-based) or first operand node
    int right = -1;
  };
  struct Parser;
  double Eval(int iNode, const std::vector<double>& iInputs) const;

  std::string _text;
  std::vector<Node> _nodes;
  int _root = -1;
};

#endif
