/*
 * Reports misuse of references: a dead one is logged and trips an assertion where those are
 * compiled in, while a failed dereference aborts in every build.
 */
#include "platform/Ref.hpp"

#include <cassert>
#include <cstdlib>
#include <string>

#include "platform/Log.hpp"

namespace pobbin {

void ReportDeadRef(std::string_view who) {
    Log::Error("ref", std::string(who) + " was used after its target was destroyed");
    assert(false && "a reference was used after its target was destroyed");
}

void FailDereference() {
    Log::Error("ref", "an empty reference, or one whose target was destroyed, was dereferenced");
    std::abort();
}

}  // namespace pobbin
