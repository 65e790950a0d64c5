#pragma once
#include <memory>
#include <string_view>

namespace pobbin {

// Which plural form a count takes in a language: the C-like expression of a message catalogue's
// "Plural-Forms" line ("n != 1", "n > 1", "n%10==1 && n%100!=11 ? 0 : ..."). Read once, then asked
// per message; a line it cannot read leaves the English rule (one, else many).
class PluralRule {
public:
    PluralRule();
    ~PluralRule();
    PluralRule(PluralRule&&) noexcept;
    PluralRule& operator=(PluralRule&&) noexcept;

    // From the expression after "plural="; false (the rule unchanged) when it does not parse.
    bool Parse(std::string_view expression);
    // The form for n: 0 for the first (singular in English).
    unsigned long FormFor(unsigned long n) const;

    struct Node;

private:
    std::unique_ptr<Node> root_;
};

}  // namespace pobbin
