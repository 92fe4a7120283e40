/*
 * Carries the program's calls to the page's script and the script's questions back. Pictures,
 * keys, tones and prints go through EM_JS functions to Module.orvexPage; waits and storage calls
 * go through asynchronous ones, which suspend the program until the script's promise settles. Data
 * goes out as pointers into the program's memory, and texts and file bytes come back as malloc
 * blocks that ScriptText frees. Constructing a ScriptPage gives the script two callbacks, which
 * answer through the exported functions at the end. Storage failures come back as text and are
 * thrown as errors.
 */
#include "platform/browser/page/ScriptPage.h"

#include "character/FileNames.h"
#include "picture/PictureLayout.h"
#include "platform/browser/BrowserFiles.h"
#include "text/CodePage437.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

// clang-format off
namespace {

// The calls into the page's script, Module.orvexPage. Texts and bytes that
// come back were allocated with malloc on the script's side.

EM_JS(void, pageShow,
      (const std::uint8_t* rgba, int width, int height, std::uint32_t border, int cursorX, int cursorY,
       int cursorWidth, int cursorHeight, std::uint32_t cursorColour, const char* text, int graphics),
      {
          Module.orvexPage.show(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height, border,
                                [ cursorX, cursorY, cursorWidth, cursorHeight, cursorColour ],
                                UTF8ToString(text), graphics !== 0);
      });
// What the script asks of the program: where the picture goes (orvex_layout_picture below).
EM_JS(void, pageAttach, (), {
    Module.orvexPage.attach({
        layout: (width, height, pictureWidth, pictureHeight) => {
            const placed = _malloc(16);
            _orvex_layout_picture(width, height, pictureWidth, pictureHeight, placed);
            const layout = Array.from(HEAP32.subarray(placed >> 2, (placed >> 2) + 4));
            _free(placed);
            return layout;
        },
        typable: (name) => {
            const size = lengthBytesUTF8(name) + 1;
            const pointer = _malloc(size);
            stringToUTF8(name, pointer, size);
            const typable = _orvex_typable_name(pointer) !== 0;
            _free(pointer);
            return typable;
        }
    });
});
EM_JS(int, pageTakeKey, (), { return Module.orvexPage.takeKey(); });
// The program stands still here while the promise is pending, and the browser goes on handling its
// events, among them the key press that ends the wait.
EM_ASYNC_JS(void, pageWaitForKey, (), { await Module.orvexPage.waitForKey(); });
EM_ASYNC_JS(void, pageSleepUntil, (double time), { await Module.orvexPage.sleepUntil(time); });
EM_JS(double, pageNow, (), { return Module.orvexPage.now(); });
// parts is a byte address while HEAP32 counts in four-byte steps, hence the shift by 2. The script
// must give no more than four numbers, since ScriptPage::timeOfDay has room for just that many.
EM_JS(void, pageTimeOfDay, (int* parts), { HEAP32.set(Module.orvexPage.timeOfDay(), parts >> 2); });
EM_JS(void, pageStartTone, (double frequency, double startTime, double duration),
      { Module.orvexPage.startTone(frequency, startTime, duration); });
EM_JS(void, pageSilenceTones, (), { Module.orvexPage.silenceTones(); });
// The length goes along because the text comes from a string_view, which need not end in a zero
// byte.
EM_JS(void, pageLogFailure, (const char* reason, int length),
      { Module.orvexPage.logFailure(UTF8ToString(reason, length)); });
// slice copies the bytes, so the script may keep them after the call, when the program reuses that
// memory. They go as they are for the printer, with the same sheet beside them as readable text.
EM_JS(void, pagePrintSheet, (const char* bytes, int length, const char* text, const char* name),
      { Module.orvexPage.printSheet(HEAPU8.slice(bytes, bytes + length), UTF8ToString(text), UTF8ToString(name)); });
EM_JS(void, pageUnsavedWork, (int unsaved), { Module.orvexPage.unsavedWork(unsaved !== 0); });
EM_JS(void, pageProgramEnded, (const char* failure), { Module.orvexPage.programEnded(UTF8ToString(failure)); });

// Every call asks the browser's storage, which other tabs change too.
EM_ASYNC_JS(char*, storeNames, (), {
    const text = (await Module.orvexPage.store.names()).join("\n");
    const size = lengthBytesUTF8(text) + 1;
    const pointer = _malloc(size);
    stringToUTF8(text, pointer, size);
    return pointer;
});
// A null pointer means that there is no such file. The block is one byte longer than the file, so
// that an empty file does not ask malloc for zero bytes: that may give null, and the file would be
// taken for a missing one.
EM_ASYNC_JS(char*, storeRead, (const char* name, int* length), {
    const bytes = await Module.orvexPage.store.read(UTF8ToString(name));
    if (!bytes) {
        return 0;
    }
    const pointer = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, pointer);
    HEAP32[length >> 2] = bytes.length;
    return pointer;
});
// These give back an empty text, or what went wrong.
EM_ASYNC_JS(char*, storeWrite, (const char* name, const char* bytes, int length), {
    const failure = await Module.orvexPage.store.write(UTF8ToString(name), HEAPU8.slice(bytes, bytes + length));
    const size = lengthBytesUTF8(failure) + 1;
    const pointer = _malloc(size);
    stringToUTF8(failure, pointer, size);
    return pointer;
});
EM_ASYNC_JS(char*, storeErase, (const char* name), {
    const failure = await Module.orvexPage.store.erase(UTF8ToString(name));
    const size = lengthBytesUTF8(failure) + 1;
    const pointer = _malloc(size);
    stringToUTF8(failure, pointer, size);
    return pointer;
});
// The failure, or "" with `erased` set to whether the file still held those bytes.
EM_ASYNC_JS(char*, storeEraseVersion, (const char* name, const char* bytes, int length, int* erased), {
    const [failure, done] = await Module.orvexPage.store.eraseVersion(UTF8ToString(name),
                                                                      HEAPU8.slice(bytes, bytes + length));
    HEAP32[erased >> 2] = done ? 1 : 0;
    const size = lengthBytesUTF8(failure) + 1;
    const pointer = _malloc(size);
    stringToUTF8(failure, pointer, size);
    return pointer;
});

using ScriptText = std::unique_ptr<char, decltype(&std::free)>;

// Takes ownership of a block the script allocated, so that it is freed on every way out, also when
// a failure is thrown.
ScriptText taken(char* text) { return ScriptText(text, &std::free); }

// A key's code from the script: a Unicode character, or one past the last
// character and on for the named keys.
constexpr int firstNamedKey = 0x110000;

} // namespace
// clang-format on

namespace orvex {

// Has to come before the script lays out the picture or checks an uploaded name, as it gets the
// callbacks for both here.
ScriptPage::ScriptPage() {
    pageAttach();
}

void ScriptPage::show(const PagePicture& picture) {
    const CursorBlock cursor = picture.cursor.value_or(CursorBlock{});
    // The script sees the pixels as a view into rgba, not as a copy, so it must take what it needs
    // before this call returns.
    pageShow(picture.rgba.data(), picture.width, picture.height, picture.border, cursor.x, cursor.y,
             cursor.width, cursor.height, cursor.colour, picture.text.c_str(), picture.graphics ? 1 : 0);
}

std::optional<PageKey> ScriptPage::takeKey() {
    const int code = pageTakeKey();
    // A negative code says that no key is waiting.
    if (code < 0) {
        return std::nullopt;
    }
    if (code < firstNamedKey) {
        return PageKey{PageKey::Name::Character, static_cast<char32_t>(code)};
    }
    // The order is that of the script's codes and must change together with it: 0x110000 is Enter
    // at index 0 and 0x110003 is Break at index 3. A code past the table becomes Other instead of
    // reading beyond its end.
    static constexpr PageKey::Name named[] = {PageKey::Name::Enter, PageKey::Name::Backspace,
                                              PageKey::Name::Escape, PageKey::Name::Break,
                                              PageKey::Name::Other};
    const int index = code - firstNamedKey;
    return PageKey{index < 5 ? named[index] : PageKey::Name::Other, 0};
}

void ScriptPage::waitForKey() {
    pageWaitForKey();
}

void ScriptPage::sleepUntil(double time) {
    pageSleepUntil(time);
}

double ScriptPage::now() {
    return pageNow();
}

TimeOfDay ScriptPage::timeOfDay() {
    int parts[4] = {};
    pageTimeOfDay(parts);
    return TimeOfDay{parts[0], parts[1], parts[2], parts[3]};
}

void ScriptPage::startTone(double frequency, double startTime, double duration) {
    pageStartTone(frequency, startTime, duration);
}

void ScriptPage::silenceTones() {
    pageSilenceTones();
}

namespace {

std::string utf8Of(std::string_view codePage437) {
    std::string text;
    for (const char byte : codePage437) {
        // Without the cast a signed char of 0x82 would be -126, pass the test below as ASCII and
        // go out as a lone byte, which is not valid UTF-8. As 130 it is looked up and becomes "é".
        const auto code = static_cast<std::uint8_t>(byte);
        // Line ends and the ASCII half are the same in both; only the upper half differs.
        text += code < 0x80 ? std::string(1, byte) : utf8OfCodePage437(code);
    }
    return text;
}

} // namespace

void ScriptPage::printSheet(std::string_view bytes, std::string_view characterName) {
    // The converted texts are temporaries that live until the call is over, which is enough
    // because the script makes its own strings of them.
    pagePrintSheet(bytes.data(), static_cast<int>(bytes.size()), utf8Of(bytes).c_str(),
                   utf8Of(characterName).c_str());
}

void ScriptPage::unsavedWork(bool unsaved) {
    pageUnsavedWork(unsaved ? 1 : 0);
}

void ScriptPage::logFailure(std::string_view reason) {
    pageLogFailure(reason.data(), static_cast<int>(reason.size()));
}

void ScriptPage::programEnded(const std::string& failure) {
    pageProgramEnded(failure.c_str());
}

std::vector<std::string> ScriptFileStore::names() {
    const ScriptText text = taken(storeNames());
    std::vector<std::string> names;
    std::string_view rest = text.get();
    // "ada\nbob" gives "ada" and then "bob", where no newline is left and substr takes the rest;
    // an empty text gives no names. Each piece is copied into a string, as the text itself is
    // freed on return.
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        names.emplace_back(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return names;
}

std::optional<std::string> ScriptFileStore::read(const std::string& name) {
    int length = 0;
    const ScriptText bytes = taken(storeRead(name.c_str(), &length));
    if (!bytes) {
        return std::nullopt;
    }
    // Built from the length, because the file's bytes may contain zeros and the block has no zero
    // set at its end.
    return std::string(bytes.get(), static_cast<std::size_t>(length));
}

void ScriptFileStore::write(const std::string& name, std::string_view bytes) {
    const ScriptText failure = taken(storeWrite(name.c_str(), bytes.data(), static_cast<int>(bytes.size())));
    // An empty text means success; any other is the reason, and throwing it keeps the caller from
    // going on as if the file were saved.
    if (*failure != '\0') {
        throwFileProblem("cannot save", name, failure.get());
    }
}

void ScriptFileStore::erase(const std::string& name) {
    const ScriptText failure = taken(storeErase(name.c_str()));
    if (*failure != '\0') {
        throwFileProblem("cannot delete", name, failure.get());
    }
}

bool ScriptFileStore::eraseVersion(const std::string& name, std::string_view bytes) {
    int erased = 0;
    const ScriptText failure =
        taken(storeEraseVersion(name.c_str(), bytes.data(), static_cast<int>(bytes.size()), &erased));
    if (*failure != '\0') {
        throwFileProblem("cannot delete", name, failure.get());
    }
    // A file that no longer holds those bytes is told by false and not by an error, so that a
    // caller deleting several files can go on with the next.
    return erased != 0;
}

} // namespace orvex

// Where the page's script places the canvas: the window's 4:3 area in the
// border band, at a whole-pixel scale where one fits. Sizes in screen pixels;
// `placed` gets x, y, width and height.
extern "C" EMSCRIPTEN_KEEPALIVE void orvex_layout_picture(int width, int height, int pictureWidth,
                                                          int pictureHeight, int* placed) {
    const orvex::PictureLayout layout =
        orvex::wholePixelLayout(orvex::layoutPicture(width, height), pictureWidth, pictureHeight);
    // The layout callback in pageAttach reads the numbers back in this order from a block of 16
    // bytes, four ints of four bytes each; a change here needs the same change there.
    placed[0] = layout.x;
    placed[1] = layout.y;
    placed[2] = layout.width;
    placed[3] = layout.height;
}

// Whether the player can type the name of a file that is uploaded (UTF-8).
extern "C" EMSCRIPTEN_KEEPALIVE int orvex_typable_name(const char* name) {
    // Uploads are judged by the rule that typed names follow, so the script needs no copy of it.
    return orvex::canBeTyped(name) ? 1 : 0;
}
