/*
 * Finds and opens the window module at run time and makes the window device through it.
 * SdlModule::open tries the possible places in order and collects a reason for each file that
 * fails to load. openWindowDevice then looks up the entry point by name and calls it. Trouble with
 * the module itself is thrown as NotLoaded, while a window that cannot be opened is a plain
 * runtime_error, so a caller can tell the two apart.
 */
#include "platform/SdlModule.h"

#include "platform/SdlModuleEntry.h"

#include <array>
#include <cerrno>
#include <dlfcn.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace orvex {

namespace {

constexpr const char* moduleFileName = "orvexvga-sdl.so";

// The folder of the program's file, with a slash at its end. Plain POSIX calls, not
// std::filesystem: that would link the C++ library's locales and streams into the program,
// which the loader then has to map and relocate at every start.
std::string programDirectory() {
    std::array<char, 4096> program{};
    const ssize_t length = readlink("/proc/self/exe", program.data(), program.size());
    // readlink cuts a long path without an error, so a completely filled buffer is treated as a
    // failure.
    if (length <= 0 || static_cast<std::size_t>(length) >= program.size()) {
        return {};
    }
    const std::string_view path(program.data(), static_cast<std::size_t>(length));
    const std::size_t slash = path.rfind('/');
    // The slash is kept: "/opt/app/run" gives "/opt/app/", to which a file name can be added
    // directly.
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

// Beside the program in a build tree, then where an installation puts it.
std::vector<std::string> modulePlaces() {
    // With the program's folder unknown there are no places to try, and open() reports the module
    // as not installed.
    const std::string directory = programDirectory();
    if (directory.empty()) {
        return {};
    }
    return {directory + moduleFileName, directory + ORVEX_INSTALLED_MODULE_DIR + "/" + moduleFileName};
}

// Other errors, such as a folder that may not be searched, do not count as missing; dlopen is then
// tried and its reason reaches the user.
bool isMissing(const std::string& place) {
    struct stat status {};
    return stat(place.c_str(), &status) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

constexpr std::string_view sdlLibrary = "libSDL2-2.0.so.0";
constexpr std::string_view sdlPackage = "libsdl2-2.0-0";

} // namespace

// Both the library's name and the loader's phrase must occur in `why`; the name alone could also
// come from another fault, such as a missing symbol. The full reason stays in parentheses.
std::string moduleLoadFailure(std::string_view place, std::string_view why) {
    std::string failure = std::string(place) + ": " + std::string(why);
    if (why.find(sdlLibrary) != std::string_view::npos &&
        why.find("cannot open shared object file") != std::string_view::npos) {
        return "the SDL2 library it needs is not installed: install the package " + std::string(sdlPackage) +
               " (" + failure + ")";
    }
    return failure;
}

SdlModule SdlModule::open() {
    std::string reasons;
    for (const std::string& place : modulePlaces()) {
        if (isMissing(place)) {
            continue;
        }
        // RTLD_NOW resolves the module's functions here, so an unresolved one becomes a load
        // failure with a reason instead of ending the program at its first call.
        if (void* handle = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            return SdlModule(handle);
        }
        const char* why = dlerror();
        reasons += "; " + moduleLoadFailure(place, why != nullptr ? why : "cannot be opened");
    }
    // Each reason starts with "; ", so the message reads on from "cannot be loaded" through every
    // place that failed.
    throw NotLoaded(reasons.empty() ? std::string("its module ") + moduleFileName + " is not installed"
                                    : "its module cannot be loaded" + reasons);
}

// A null address counts as a missing entry, so callers can use the result without a check.
void* SdlModule::entry(const char* name) const {
    void* found = dlsym(handle_, name);
    if (found == nullptr) {
        throw NotLoaded(std::string("its module lacks ") + name);
    }
    return found;
}

std::unique_ptr<Device> SdlModule::openWindowDevice(const WindowOptions& options) const {
    const auto open = reinterpret_cast<OpenWindowDevice>(entry(openWindowDeviceEntry));
    std::array<char, 512> error{};
    // The entry point is noexcept and reports failure through the buffer. The buffer starts
    // zeroed, so it is a valid string even if nothing is written to it.
    std::unique_ptr<Device> device(open(&options, error.data(), error.size()));
    if (!device) {
        throw std::runtime_error(error.data());
    }
    return device;
}

} // namespace orvex
