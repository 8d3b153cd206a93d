#pragma once
// Links planted in a folder that all may write to (sticky, like /tmp) by us or by
// another user: the cases of the kernel's protected_symlinks rule, which every
// reader of a path the user names (the files, the port) must keep. Needs root.

#include <QString>
#include <gtest/gtest.h>
#include <sys/types.h>
#include <vector>

struct SharedLinkCase {
    const char* name;
    mode_t folderMode;
    bool folderIsOthers; // else ours
    bool linkIsOthers;
    bool viaOwnLink; // our link in the folder leads to the link under test
    bool followed;
};
const std::vector<SharedLinkCase>& sharedLinkCases();

// Puts the case into the folder: `name` there leads to target.
::testing::AssertionResult plantLink(const SharedLinkCase& c, const QString& folder,
                                     const QString& name, const QString& target);
