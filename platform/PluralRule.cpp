/*
 * Turns a plural expression into a tree once, then evaluates that tree for each count. Parse runs
 * a recursive descent parser over the text, each precedence level calling the next tighter one,
 * and a null node travels back up as the sign of failure. FormFor walks the finished tree with n
 * in place of the count. For "n%10==1 && n%100!=11 ? 0 : 1", 21 gives form 0, while 11 fails the
 * second test and gives 1.
 */
#include "platform/PluralRule.hpp"

#include <cctype>
#include <string>

namespace pobbin {

// One operation of the expression tree; leaves are the count or a number.
struct PluralRule::Node {
    std::string op;  // "n", "#", a unary "!", a binary operator, or "?"
    unsigned long value = 0;
    // Leaves have no children, "!" uses a, binary operators use a and b, and "?" uses all three.
    std::unique_ptr<Node> a, b, c;

    unsigned long Eval(unsigned long n) const {
        if (op == "n") return n;
        if (op == "#") return value;
        if (op == "!") return !a->Eval(n);
        if (op == "?") return a->Eval(n) ? b->Eval(n) : c->Eval(n);
        const unsigned long x = a->Eval(n);
        // The right side is evaluated only when the left does not settle the result, as in C; the
        // value is 0 or 1.
        if (op == "||") return x || b->Eval(n);
        if (op == "&&") return x && b->Eval(n);
        const unsigned long y = b->Eval(n);
        if (op == "==") return x == y;
        if (op == "!=") return x != y;
        if (op == "<") return x < y;
        if (op == ">") return x > y;
        if (op == "<=") return x <= y;
        if (op == ">=") return x >= y;
        if (op == "+") return x + y;
        // Unsigned arithmetic: a result below zero wraps to a very large number.
        if (op == "-") return x - y;
        if (op == "*") return x * y;
        if (op == "/") return y ? x / y : 0;  // a catalogue's division by zero picks the first form
        if (op == "%") return y ? x % y : 0;
        return 0;
    }
};

namespace {
using NodePtr = std::unique_ptr<PluralRule::Node>;

// Recursive descent with C's precedence, over the small grammar catalogues use.
class Parser {
public:
    // Keeps only a view, so the text must outlive the parser. The nodes own their operator
    // strings, so the tree does not depend on it.
    explicit Parser(std::string_view text) : text_(text) {}

    NodePtr Whole() {
        NodePtr e = Ternary();
        Skip();
        // Leftover text fails the whole parse, except that a semicolon ends the expression and
        // what follows it is ignored.
        if (pos_ != text_.size() && text_[pos_] != ';') return nullptr;
        return e;
    }

private:
    void Skip() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }
    // Moves past the token only on a match; otherwise just leading spaces are consumed, so the
    // caller can try another token.
    bool Take(std::string_view token) {
        Skip();
        if (text_.substr(pos_, token.size()) != token) return false;
        // "<" must not swallow the start of "<=", nor "!" that of "!=".
        if (token.size() == 1 && pos_ + 1 < text_.size() && text_[pos_ + 1] == '=' && std::string_view("<>!=").find(token[0]) != std::string_view::npos)
            return false;
        pos_ += token.size();
        return true;
    }
    static NodePtr Make(std::string op, NodePtr a = nullptr, NodePtr b = nullptr, NodePtr c = nullptr) {
        auto node = std::make_unique<PluralRule::Node>();
        node->op = std::move(op);
        node->a = std::move(a);
        node->b = std::move(b);
        node->c = std::move(c);
        return node;
    }
    NodePtr Ternary() {
        NodePtr cond = Binary(0);
        if (!cond || !Take("?")) return cond;
        NodePtr yes = Ternary();
        if (!yes || !Take(":")) return nullptr;
        // Recursing here makes chains group to the right: "a ? 0 : b ? 1 : 2" reads as "a ? 0 : (b
        // ? 1 : 2)".
        NodePtr no = Ternary();
        if (!no) return nullptr;
        return Make("?", std::move(cond), std::move(yes), std::move(no));
    }
    // Levels from loosest to tightest.
    NodePtr Binary(int level) {
        static constexpr std::string_view LEVELS[][4] = {
            {"||"}, {"&&"}, {"==", "!="}, {"<=", ">=", "<", ">"}, {"+", "-"}, {"*", "/", "%"}};
        if (level == 6) return Unary();
        NodePtr left = Binary(level + 1);
        while (left) {
            std::string_view found;
            // Shorter rows are padded with empty views, which must be skipped because Take would
            // match an empty token without advancing.
            for (std::string_view op : LEVELS[level])
                if (!op.empty() && Take(op)) {
                    found = op;
                    break;
                }
            if (found.empty()) break;
            NodePtr right = Binary(level + 1);
            if (!right) return nullptr;
            // The result becomes the left operand of the next round, so "n - 1 - 1" groups as "(n
            // - 1) - 1".
            left = Make(std::string(found), std::move(left), std::move(right));
        }
        return left;
    }
    NodePtr Unary() {
        if (Take("!")) {
            // The operand is a Unary, so "!n == 1" means "(!n) == 1".
            NodePtr inner = Unary();
            return inner ? Make("!", std::move(inner)) : nullptr;
        }
        if (Take("(")) {
            NodePtr inner = Ternary();
            return inner && Take(")") ? std::move(inner) : nullptr;
        }
        if (Take("n")) return Make("n");
        Skip();
        if (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
            NodePtr number = Make("#");
            while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])))
                number->value = number->value * 10 + static_cast<unsigned long>(text_[pos_++] - '0');
            return number;
        }
        return nullptr;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};
}  // namespace

PluralRule::PluralRule() { Parse("n != 1"); }
// Defaulted here, where Node is complete, because unique_ptr needs the full type to delete it.
PluralRule::~PluralRule() = default;
PluralRule::PluralRule(PluralRule&&) noexcept = default;
PluralRule& PluralRule::operator=(PluralRule&&) noexcept = default;

bool PluralRule::Parse(std::string_view expression) {
    NodePtr parsed = Parser(expression).Whole();
    if (!parsed) return false;
    // Replaced only after a full parse, which keeps the previous rule on failure.
    root_ = std::move(parsed);
    return true;
}

// A moved-from rule has no tree and answers as English does: 0 for n = 1, otherwise 1.
unsigned long PluralRule::FormFor(unsigned long n) const { return root_ ? root_->Eval(n) : (n != 1); }

}  // namespace pobbin
