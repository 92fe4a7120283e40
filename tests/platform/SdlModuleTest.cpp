/*
 * Checks that moduleLoadFailure adds advice on which package to install when the SDL library
 * itself can't be found, and otherwise passes the loader's words on unchanged.
 */
#include "platform/SdlModule.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

TEST(SdlModule, AMissingSdlLibraryNamesThePackageThatBringsIt) {
    const std::string missing =
        moduleLoadFailure("/usr/lib/x86_64-linux-gnu/orvexvga/orvexvga-sdl.so",
                          "libSDL2-2.0.so.0: cannot open shared object file: No such file or directory");
    EXPECT_NE(missing.find("install the package libsdl2-2.0-0"), std::string::npos) << missing;
    EXPECT_NE(missing.find("orvexvga-sdl.so: libSDL2-2.0.so.0: cannot open"), std::string::npos)
        << "what dlopen said stays in it: " << missing;

    // Anything else is told as dlopen told it.
    for (const char* why : {"libz.so.1: cannot open shared object file: No such file or directory",
                            "libSDL2-2.0.so.0: undefined symbol: SDL_Foo", "invalid ELF header"}) {
        // The near misses each differ in one respect: another library is absent, or SDL is named
        // but for another fault.
        EXPECT_EQ(moduleLoadFailure("/m.so", why), std::string("/m.so: ") + why);
    }
}

} // namespace
} // namespace orvex
