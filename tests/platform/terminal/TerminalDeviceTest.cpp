/*
 * Points standard input at the null device and checks that opening the terminal device throws a
 * runtime_error that mentions a terminal.
 */
#include "platform/terminal/TerminalDevice.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace orvex {
namespace {

TEST(TerminalDevice, RefusesWhenInputIsNotATerminal) {
    const int savedInput = dup(STDIN_FILENO);
    const int null = open("/dev/null", O_RDONLY);
    ASSERT_GE(savedInput, 0);
    ASSERT_GE(null, 0);
    dup2(null, STDIN_FILENO);
    close(null);
    try {
        openTerminalDevice(TerminalOptions{});
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("terminal"), std::string::npos);
    }
    // Standard input belongs to the whole process, so it is put back for later tests.
    dup2(savedInput, STDIN_FILENO);
    close(savedInput);
}

} // namespace
} // namespace orvex
