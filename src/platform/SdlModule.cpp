#include "platform/SdlModule.h"

#include "platform/SdlModuleEntry.h"

#include <array>
#include <dlfcn.h>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace orvex {

namespace {

constexpr const char* moduleFileName = "orvexvga-sdl.so";

std::filesystem::path programDirectory() {
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    return failed ? std::filesystem::path() : program.parent_path();
}

// Beside the program in a build tree, then where an installation puts it.
std::vector<std::filesystem::path> modulePlaces() {
    const std::filesystem::path directory = programDirectory();
    if (directory.empty()) {
        return {};
    }
    return {directory / moduleFileName, directory / ORVEX_INSTALLED_MODULE_DIR / moduleFileName};
}

constexpr std::string_view sdlLibrary = "libSDL2-2.0.so.0";
constexpr std::string_view sdlPackage = "libsdl2-2.0-0";

} // namespace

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
    for (const std::filesystem::path& place : modulePlaces()) {
        if (!std::filesystem::exists(place)) {
            continue;
        }
        if (void* handle = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            return SdlModule(handle);
        }
        const char* why = dlerror();
        reasons += "; " + moduleLoadFailure(place.string(), why != nullptr ? why : "cannot be opened");
    }
    throw NotLoaded(reasons.empty() ? std::string("its module ") + moduleFileName + " is not installed"
                                    : "its module cannot be loaded" + reasons);
}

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
    std::unique_ptr<Device> device(open(&options, error.data(), error.size()));
    if (!device) {
        throw std::runtime_error(error.data());
    }
    return device;
}

} // namespace orvex
