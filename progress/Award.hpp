#pragma once

namespace pobbin {

class ScriptableAward;

// A run-time award: the authored award it stands for and whether it was won.
struct Award {
    const ScriptableAward* info = nullptr;
    bool acquired = false;

    // The award's identity within this run, as written in the save file: a small number handed out in
    // order of first use (0 for none). It is never read back; awards are rebuilt every run.
    static int ReferenceId(const ScriptableAward* info);
    static void ResetReferenceIdsForTests();
};

}  // namespace pobbin
