// A save does not follow a link that someone else planted in a folder that
// everybody may write (sticky, as /tmp); elsewhere links are followed.
#include "platform/files/FileReplacement.h"
#include "support/TemporaryDirectory.h"
#include "text/Errors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace orvex {
namespace {

namespace fs = std::filesystem;
using testing::fileBytes;
using testing::TemporaryDirectory;
using testing::writeBytes;

// Plain numeric ids; no accounts need to exist for lchown to accept them.
constexpr uid_t someone = 4242;
constexpr uid_t someoneElse = 4243;

// One combination of folder mode, folder owner and link owner, with whether a save through the
// link should reach its target.
struct Case {
    const char* what;
    mode_t folderMode;
    uid_t folderOwner;
    uid_t linkOwner; // 0 stands for the player
    bool followed;
};

// The mode is set after creation because the umask would otherwise trim it. A failed ASSERT here
// returns from this helper only; the calling test goes on.
void makeFolder(const std::string& path, mode_t mode, uid_t owner) {
    fs::create_directory(path);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    ASSERT_EQ(::lchown(path.c_str(), owner, owner), 0);
}

// The target is stored as given, so a relative one is resolved from the link's own folder. lchown
// changes the owner of the link itself, where chown would follow it and change the target.
void makeLink(const std::string& target, const std::string& link, uid_t owner) {
    fs::create_symlink(target, link);
    ASSERT_EQ(::lchown(link.c_str(), owner == 0 ? ::geteuid() : owner, owner), 0);
}

// Gives each test a file of the player's to aim links at. Skipping in SetUp also keeps the test
// body from running, so the bodies may rely on superuser rights.
class SharedFolderLinks : public ::testing::Test {
  protected:
    void SetUp() override {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "links of another user can only be made by the superuser";
        }
        fs::create_directory(directory_ / "private");
        writeBytes(secret(), "the player's own\n");
        ::chmod(secret().c_str(), 0600);
    }
    std::string secret() const { return directory_ / "private/secret"; }
    std::string path(const std::string& name) const { return directory_ / name; }

    TemporaryDirectory directory_;
};

// A link is refused only if its folder is both sticky and writable by all, and its owner is
// neither the player nor the folder's owner. Mode 01777 with folder owner 0 and link owner 4242 is
// refused; the same link is followed once 4242 owns the folder, or with 01775, which lacks write
// permission for others.
TEST_F(SharedFolderLinks, AnotherUsersLinkInAStickyFolderThatAllMayWriteIsNotFollowed) {
    const Case cases[] = {
        {"someone's link in a shared folder", 01777, 0, someone, false},
        {"the folder owner's link", 01777, someone, someone, true},
        {"the player's link in someone's shared folder", 01777, someoneElse, 0, true},
        {"someone's link in a folder that is not sticky", 0777, 0, someone, true},
        {"someone's link in a sticky folder only its group may write", 01775, 0, someone, true},
    };
    int number = 0;
    for (const Case& test : cases) {
        const std::string folder = path("shared" + std::to_string(++number));
        makeFolder(folder, test.folderMode, test.folderOwner);
        const std::string link = folder + "/hero";
        makeLink(secret(), link, test.linkOwner);
        std::string failure;
        try {
            replaceFileContents(link, "saved\n");
        } catch (const RuntimeError& error) {
            failure = error.what();
        }
        if (test.followed) {
            EXPECT_EQ(failure, "") << test.what;
            EXPECT_EQ(fileBytes(secret()), "saved\n") << test.what;
            // The save must go through the link to its target, not put a regular file in the
            // link's place.
            EXPECT_TRUE(fs::is_symlink(link)) << test.what;
            // Put the old content back, since the next case shares this file.
            writeBytes(secret(), "the player's own\n");
        } else {
            EXPECT_EQ(failure, "'" + link + "' is another user's link in a shared folder") << test.what;
            EXPECT_EQ(fileBytes(secret()), "the player's own\n") << test.what;
        }
    }
}

// A planted link further along the way is refused too, and named.
TEST_F(SharedFolderLinks, APlantedLinkOnTheWayIsNotFollowedEither) {
    const std::string shared = path("shared");
    makeFolder(shared, 01777, 0);
    makeLink(secret(), shared + "/planted", someone);
    // Resolved from inside the shared folder, so this leads to the private folder and
    // "folder/secret" names the secret file.
    makeLink("../private", shared + "/folder", someone);
    // The first hop is the player's own link and is allowed; the refusal must come at the second,
    // shared/planted. The other way tests a planted link as a directory in the middle of the path.
    makeLink("shared/planted", path("hero"), 0);
    struct Way {
        std::string name;
        std::string link;
    };
    for (const Way& test :
         {Way{path("hero"), shared + "/planted"}, Way{shared + "/folder/secret", shared + "/folder"}}) {
        try {
            replaceFileContents(test.name, "saved\n");
            ADD_FAILURE() << "the save of " << test.name << " went through a planted link";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "'" + test.link + "' is another user's link in a shared folder");
        }
        EXPECT_EQ(fileBytes(secret()), "the player's own\n") << test.name;
    }
    // The player's own link to a folder is followed.
    makeLink("private", path("mine"), 0);
    replaceFileContents(path("mine/secret"), "saved\n");
    EXPECT_EQ(fileBytes(secret()), "saved\n");
}

} // namespace
} // namespace orvex
