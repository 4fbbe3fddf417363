/*
 * Checks a named lock that lets one holder claim a name and lets others ask that holder, through a
 * local socket, to raise itself. Both the lock file and the socket are in the runtime folder,
 * which the fixture moves to a temporary folder by setting ORCHAVEL_HOME. The order for an owner
 * is create, then startListening; a raise request succeeds only while the owner listens and has a
 * callback. The tests use several NamedMutex objects in one process to play the owner and the
 * caller.
 */
#include "Platform/NamedMutex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Points the runtime folder at a fresh folder of our own for each test.
class NamedMutexTest : public ::testing::Test
{
protected:
    // Copies the old value, because the pointer from getenv need not stay valid once setenv
    // changes the variable. hadHome_ tells an unset variable from one set to an empty string.
    void SetUp() override
    {
        const char* old = std::getenv("ORCHAVEL_HOME");
        hadHome_ = old != nullptr;
        if (old)
            oldHome_ = old;
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/nmtXXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        home_ = pattern;
        ::setenv("ORCHAVEL_HOME", home_.c_str(), 1);
    }
    // The mutexes are local to the test bodies and already destroyed here, so their files are
    // closed before the folder is removed.
    void TearDown() override
    {
        if (hadHome_)
            ::setenv("ORCHAVEL_HOME", oldHome_.c_str(), 1);
        else
            ::unsetenv("ORCHAVEL_HOME");
        // Selects the overload that reports errors instead of throwing, so a failed removal does
        // not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
    }

    // Uses lstat, which looks at the entry itself, so even a link that leads nowhere counts as
    // existing.
    static bool exists(const std::string& path)
    {
        struct stat info;
        return ::lstat(path.c_str(), &info) == 0;
    }

    std::string home_;
    std::string oldHome_;
    bool hadHome_ = false;
};

TEST(NamedMutexStem, SanitisesNamesWithoutMergingThem)
{
    const std::string plain = "Vevez-3ED026B7-84BC-4799-97D1-B50FA53F8393";
    EXPECT_EQ(Platform::NamedMutex::fileStem(plain), plain);

    struct Case { const char* name; const char* prefix; };
    // A changed name becomes the cleaned text, a '-' and 8 more characters. A dot is replaced only
    // at the front, so ".." becomes "_.", and an empty name leaves just the '-' and the 8
    // characters.
    const Case cases[] = {
        {"a/b", "a_b-"},
        {"Global\\Game", "Global_Game-"},
        {"..", "_.-"},
        {".hidden", "_hidden-"},
        {"", "-"},
        {"sp ace", "sp_ace-"},
    };
    std::set<std::string> stems;
    for (const Case& c : cases) {
        const std::string stem = Platform::NamedMutex::fileStem(c.name);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(stem.rfind(c.prefix, 0), 0u) << stem;
        // For "a/b" this is 4 characters of "a_b-" plus 8, so 12.
        EXPECT_EQ(stem.size(), std::strlen(c.prefix) + 8);
        EXPECT_EQ(stem.find('/'), std::string::npos);
        stems.insert(stem);
    }
    // Changed names carry a hash, so "a/b" and "a_b" get different locks.
    EXPECT_NE(Platform::NamedMutex::fileStem("a/b"), Platform::NamedMutex::fileStem("a_b"));
    // A set drops duplicates, so equal sizes mean that no two cases ended up with the same stem.
    EXPECT_EQ(stems.size(), std::size(cases));

    const std::string longA(200, 'a');
    std::string longB = longA;
    // The names differ only in character 200, which is lost when the stem is cut to 60 at most.
    // They can stay distinct only if the hash covers the whole name.
    longB.back() = 'b';
    EXPECT_LE(Platform::NamedMutex::fileStem(longA).size(), 60u);
    EXPECT_NE(Platform::NamedMutex::fileStem(longA), Platform::NamedMutex::fileStem(longB));
}

TEST_F(NamedMutexTest, SecondHolderSeesItUntilTheFirstEnds)
{
    // Held by pointer so that the test can end its life at a chosen point.
    auto first = std::make_unique<Platform::NamedMutex>("Game");
    EXPECT_EQ(first->lockPath(), home_ + "/Game.lock");
    EXPECT_EQ(first->socketPath(), home_ + "/Game.sock");
    ASSERT_EQ(first->create(), Platform::NamedMutex::Result::Created);
    EXPECT_TRUE(first->owned());
    // Taking it again through the same object is harmless.
    EXPECT_EQ(first->create(), Platform::NamedMutex::Result::Created);

    Platform::NamedMutex second("Game");
    // The lock must also exclude another object in the same process. POSIX fcntl record locks
    // belong to the process and would let this second one in.
    EXPECT_EQ(second.create(), Platform::NamedMutex::Result::AlreadyExists);
    EXPECT_FALSE(second.owned());
    // Only the owner may listen.
    EXPECT_FALSE(second.startListening());

    Platform::NamedMutex other("OtherGame");
    EXPECT_EQ(other.create(), Platform::NamedMutex::Result::Created);

    first.reset();
    // A refused object can be tried again: the same one succeeds once the first holder is gone.
    EXPECT_EQ(second.create(), Platform::NamedMutex::Result::Created);
}

TEST_F(NamedMutexTest, RaiseRequestRunsTheOwnersCallback)
{
    Platform::NamedMutex owner("Game");
    Platform::NamedMutex caller("Game");
    // Nobody listens yet.
    EXPECT_FALSE(caller.requestRaise());

    ASSERT_EQ(owner.create(), Platform::NamedMutex::Result::Created);
    ASSERT_TRUE(owner.startListening()) << owner.lastError();
    EXPECT_TRUE(exists(owner.socketPath()));
    // Listening but no window yet: not ready.
    EXPECT_FALSE(caller.requestRaise());

    // Atomic because this thread is waiting inside requestRaise while the owner answers, so the
    // callback runs on another thread.
    std::atomic<int> raised{0};
    owner.setRaiseCallback([&] { ++raised; });
    EXPECT_TRUE(caller.requestRaise());
    EXPECT_TRUE(caller.requestRaise());
    // Read without any wait: a true answer means that the callback has already run.
    EXPECT_EQ(raised.load(), 2);

    // Removing the callback takes the owner back to not ready, though it is still listening.
    owner.setRaiseCallback(nullptr);
    EXPECT_FALSE(caller.requestRaise());
    EXPECT_EQ(raised.load(), 2);
}

TEST_F(NamedMutexTest, ListenerIgnoresOtherTrafficAndKeepsServing)
{
    Platform::NamedMutex owner("Game");
    ASSERT_EQ(owner.create(), Platform::NamedMutex::Result::Created);
    std::atomic<int> raised{0};
    // Set before listening starts here and after it in the previous test; either order has to
    // work.
    owner.setRaiseCallback([&] { ++raised; });
    ASSERT_TRUE(owner.startListening());

    // A complete line that is no request, a piece of text that breaks off, and a connection that
    // sends nothing.
    const char* junk[] = {"hello\n", "rai", ""};
    for (const char* text : junk) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(fd, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // Fits easily: the folder has 14 characters and "/Game.sock" 10, so 25 bytes with the
        // terminator.
        std::strcpy(address.sun_path, owner.socketPath().c_str());
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(::send(fd, text, std::strlen(text), MSG_NOSIGNAL), ssize_t(std::strlen(text)));
        ::shutdown(fd, SHUT_WR);
        // Sending was shut down above, so the listener sees the end of the input and need not wait
        // for more. recv then returns 0 when the other side closes without having sent a byte.
        char reply = 0;
        EXPECT_EQ(::recv(fd, &reply, 1, 0), 0) << text; // closed without an answer
        ::close(fd);
    }
    EXPECT_EQ(raised.load(), 0);
    Platform::NamedMutex caller("Game");
    // None of the bad connections may have stopped the listener.
    EXPECT_TRUE(caller.requestRaise());
    EXPECT_EQ(raised.load(), 1);
}

TEST_F(NamedMutexTest, StaleSocketIsReplacedAndOwnerCleansUp)
{
    // Kept outside the block, as the path is still needed after the owner is destroyed.
    std::string socketPath;
    {
        Platform::NamedMutex owner("Game");
        socketPath = owner.socketPath();
        // Binding a socket fails when anything already exists at the path, even an ordinary file,
        // so the owner has to remove this first.
        std::ofstream(socketPath) << "left by a dead owner";
        ASSERT_EQ(owner.create(), Platform::NamedMutex::Result::Created);
        ASSERT_TRUE(owner.startListening()) << owner.lastError();
        owner.setRaiseCallback([] {});
        EXPECT_TRUE(Platform::NamedMutex("Game").requestRaise());
    }
    // The owner's destructor must take the socket file away, after which a new request finds
    // nobody.
    EXPECT_FALSE(exists(socketPath));
    EXPECT_FALSE(Platform::NamedMutex("Game").requestRaise());
}

TEST_F(NamedMutexTest, PlantedLinkOrMissingFolderIsHandled)
{
    // A symbolic link where the lock file goes is refused, not followed.
    ASSERT_EQ(::symlink("/dev/null", (home_ + "/Game.lock").c_str()), 0);
    Platform::NamedMutex planted("Game");
    EXPECT_EQ(planted.create(), Platform::NamedMutex::Result::Failed);
    // The message has to name the file, so that a user can find what is in the way.
    EXPECT_NE(planted.lastError().find("Game.lock"), std::string::npos) << planted.lastError();

    // A runtime folder that does not exist yet is made.
    ::setenv("ORCHAVEL_HOME", (home_ + "/sub/dir").c_str(), 1);
    // Neither "sub" nor "dir" exists, so both levels have to be made.
    Platform::NamedMutex fresh("Game");
    EXPECT_EQ(fresh.create(), Platform::NamedMutex::Result::Created) << fresh.lastError();
    EXPECT_TRUE(exists(home_ + "/sub/dir/Game.lock"));
}

TEST_F(NamedMutexTest, OverlongSocketPathFailsCleanly)
{
    // A Unix socket address on Linux holds 108 bytes. The folder comes to 14 + 1 + 100 = 115
    // characters and "/Game.sock" brings it to 125.
    const std::string deep = home_ + "/" + std::string(100, 'd');
    ::setenv("ORCHAVEL_HOME", deep.c_str(), 1);
    Platform::NamedMutex owner("Game");
    // The lock is an ordinary file and has no such limit, so ownership still works where listening
    // cannot.
    ASSERT_EQ(owner.create(), Platform::NamedMutex::Result::Created) << owner.lastError();
    EXPECT_FALSE(owner.startListening());
    EXPECT_NE(owner.lastError().find("too long"), std::string::npos) << owner.lastError();
    EXPECT_FALSE(owner.requestRaise());
}

} // namespace
