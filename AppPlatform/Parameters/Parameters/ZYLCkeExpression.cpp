/*
 * Reads a relation text by recursive descent into a flat array of nodes, which is then evaluated
 * as often as asked. Each grammar level is a Parser method calling the next tighter one, so
 * precedence comes from the call chain. Nodes refer to each other by index, which stays good while
 * the vector grows, and the constructor keeps the top node's index as _root.
 */
#include "ZYLCkeExpression.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "ZYLCkeErrors.h"

namespace {
struct Unit {
  const char* name;
  double scale;
};
constexpr Unit Units[] = {{"mm", 1.0}, {"cm", 10.0}, {"m", 1000.0}, {"in", 25.4}, {"deg", 1.0},
                          {"rad", 180.0 / M_PI}};
// Nesting deeper than this is refused rather than read recursively.
constexpr int MaxDepth = 200;
}  // namespace

struct ZYLCkeExpression::Parser {
  ZYLCkeExpression& self;
  int inputs;
  size_t pos = 0;
  int depth = 0;

  const std::string& Text() const { return self._text; }
  [[noreturn]] void Fail(const char* what) const {
    ZYLCkeRaise(ZYLCkeInputError::BadExpression, Text().c_str(), what, __FILE__, __LINE__);
  }
  void Blanks() {
    while (pos < Text().size() && std::isspace(static_cast<unsigned char>(Text()[pos]))) ++pos;
  }
  // Matches a prefix after skipping blanks; on a mismatch only the blanks are consumed. At the end
  // of the text an empty piece is compared, which matches no token.
  bool Accept(const char* token) {
    Blanks();
    const size_t n = std::strlen(token);
    if (Text().compare(pos, n, token) != 0) return false;
    pos += n;
    return true;
  }
  int Add(Node node) {
    self._nodes.push_back(node);
    return static_cast<int>(self._nodes.size()) - 1;
  }
  int Binary(Op op, int left, int right) { return Add(Node{op, 0, left, right}); }
  std::string Word() {
    Blanks();
    const size_t start = pos;
    while (pos < Text().size() && std::isalnum(static_cast<unsigned char>(Text()[pos]))) ++pos;
    return Text().substr(start, pos - start);
  }

  int Comparison() {
    if (++depth > MaxDepth) Fail("nested too deeply");
    int left = Sum();
    // Longer tokens come first because Accept matches prefixes: were "<" tried first, "a1<=5"
    // would stop at the "=".
    static const std::pair<const char*, Op> ops[] = {{"<=", Op::Le}, {">=", Op::Ge}, {"<>", Op::Ne},
                                                     {"==", Op::Eq}, {"<", Op::Lt},  {">", Op::Gt}};
    for (const auto& [token, op] : ops)
      if (Accept(token)) {
        left = Binary(op, left, Sum());
        // One comparison per level: in "1<2<3" the second "<" stays unread and the constructor
        // refuses the text, while "(1<2)<3" reads.
        break;
      }
    --depth;
    return left;
  }
  int Sum() {
    int left = Product();
    // Folding into left makes the operators left associative: "8-3-2" is (8-3)-2 = 3.
    for (;;) {
      if (Accept("+")) left = Binary(Op::Add, left, Product());
      else if (Accept("-")) left = Binary(Op::Sub, left, Product());
      else return left;
    }
  }
  int Product() {
    int left = Unary();
    for (;;) {
      if (Accept("*")) left = Binary(Op::Mul, left, Unary());
      else if (Accept("/")) left = Binary(Op::Div, left, Unary());
      else return left;
    }
  }
  int Unary() {
    // Signs recurse without passing through Comparison, so they need their own depth count; a
    // parenthesis costs two levels, one here and one there.
    if (++depth > MaxDepth) Fail("nested too deeply");
    int node;
    if (Accept("-")) node = Add(Node{Op::Neg, 0, Unary(), -1});
    else if (Accept("+")) node = Unary();
    else node = Primary();
    --depth;
    return node;
  }
  int Primary() {
    Blanks();
    if (pos >= Text().size()) Fail("a value is missing at the end");
    const char c = Text()[pos];
    if (Accept("(")) {
      const int inner = Comparison();
      if (!Accept(")")) Fail("a closing parenthesis is missing");
      return inner;
    }
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
      const char* begin = Text().c_str() + pos;
      char* end = nullptr;
      const double value = std::strtod(begin, &end);
      if (end == begin) Fail("a number does not read");
      pos += static_cast<size_t>(end - begin);
      // The factor brings the number to stored units: "2.5 cm" gives 2.5 * 10 = 25.
      double scale = 1.0;
      const size_t save = pos;
      const std::string unit = Word();
      if (!unit.empty()) {
        bool known = false;
        for (const Unit& u : Units)
          if (unit == u.name) scale = u.scale, known = true;
        // An unknown word is given back unread, so "5 a1" is refused later as text left over.
        if (!known) pos = save;
      }
      return Add(Node{Op::Number, value * scale, 0, -1});
    }
    if (std::isalpha(static_cast<unsigned char>(c))) {
      const std::string name = Word();
      int index = 0;
      // The tests run in this order so that atoi sees digits only, at most nine of them, which fit
      // an int. "a01" and "a0" are refused by the zero test; "a3" passes when there are at least
      // three inputs and becomes index 2.
      if (name.size() < 2 || name[0] != 'a' || name[1] == '0' ||
          name.find_first_not_of("0123456789", 1) != std::string::npos || name.size() > 10 ||
          (index = std::atoi(name.c_str() + 1)) < 1 || index > inputs)
        ZYLCkeRaise(ZYLCkeInputError::UnknownName, name.c_str(), "", __FILE__, __LINE__);
      return Add(Node{Op::Input, 0, index - 1, -1});
    }
    Fail("an unexpected character");
  }
};

ZYLCkeExpression::ZYLCkeExpression(const std::string& iText, int iInputCount) : _text(iText) {
  Parser parser{*this, iInputCount};
  _root = parser.Comparison();
  parser.Blanks();
  if (parser.pos != _text.size()) parser.Fail("text is left after the expression");
}

int ZYLCkeExpression::IsComparison() const {
  // Parentheses leave no node, so "(a1<a2)" counts as a comparison while "(a1<a2)+1" does not.
  const Op op = _nodes[_root].op;
  return op == Op::Lt || op == Op::Le || op == Op::Gt || op == Op::Ge || op == Op::Eq || op == Op::Ne ? 1 : 0;
}

double ZYLCkeExpression::Evaluate(const std::vector<double>& iInputs) const { return Eval(_root, iInputs); }

double ZYLCkeExpression::Eval(int iNode, const std::vector<double>& iInputs) const {
  const Node& n = _nodes[iNode];
  switch (n.op) {
    case Op::Number: return n.value;
    // An input vector shorter than the count given at construction yields NaN instead of a read
    // past its end.
    case Op::Input: return n.index < static_cast<int>(iInputs.size()) ? iInputs[n.index] : std::nan("");
    case Op::Neg: return -Eval(n.index, iInputs);
    default: break;
  }
  // Numbers, inputs and negations have returned by now; they have no right operand, and their -1
  // would index outside the array.
  const double a = Eval(n.index, iInputs), b = Eval(n.right, iInputs);
  switch (n.op) {
    case Op::Add: return a + b;
    case Op::Sub: return a - b;
    case Op::Mul: return a * b;
    case Op::Div: return a / b;
    case Op::Lt: return a < b ? 1.0 : 0.0;
    case Op::Le: return a <= b ? 1.0 : 0.0;
    case Op::Gt: return a > b ? 1.0 : 0.0;
    case Op::Ge: return a >= b ? 1.0 : 0.0;
    case Op::Eq: return a == b ? 1.0 : 0.0;
    // A NaN operand makes "<>" answer 1.0, while the other five comparisons answer 0.0.
    case Op::Ne: return a != b ? 1.0 : 0.0;
    default: return std::nan("");
  }
}
